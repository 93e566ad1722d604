// libFuzzer target: an object with any field values (NaN, infinities, huge, negative, zero and
// one radial divisions, resolution 0 and huge, up to a few points) through countWireFrame,
// buildWireFrame and exportObject. The calls agree with the counts, every edge names a vector
// that exists, no text piece is longer than the host's buffer allows, and export closes its
// block.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "MFCPluginObject.h"
#include "fuzz/FieldValues.h"
#include "fuzz/InProcessPlugin.h"
#include "tests/support/ByteStream.h"
#include "tests/support/TextRecord.h"

namespace {

// Work per input stays small: more ring points than this are refused by the target (the
// plug-in itself takes them).
constexpr int64_t kLargestRingPoints = 160;
constexpr int kLargestPointCount = 6;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

template <typename T>
void put(std::vector<uint8_t>& out, const T& value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof value);
}

struct Frame {
    int32_t vectors = 0, edges = 0;
    bool edgeOutside = false;
    static void OLV_CALL addVector(void* target, double, double, double) { ++static_cast<Frame*>(target)->vectors; }
    static void OLV_CALL addEdge(void* target, int32_t from, int32_t to) {
        auto* frame = static_cast<Frame*>(target);
        ++frame->edges;
        if (from < 0 || to < 0) frame->edgeOutside = true;
        frame->highest = from > frame->highest ? from : frame->highest;
        frame->highest = to > frame->highest ? to : frame->highest;
    }
    int32_t highest = -1;  // the highest vector number an edge named
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int32_t pointCount = in.ConsumeIntegralInRange<int32_t>(0, kLargestPointCount);
    std::vector<uint8_t> form;
    put(form, uint8_t{1});
    put(form, pointCount);
    for (int32_t i = 0; i < 3 * pointCount; ++i) put(form, fuzzing::pickDouble(in));
    put(form, fuzzing::pickDouble(in));  // radiusX
    put(form, fuzzing::pickDouble(in));  // radiusY
    const int32_t divisions = fuzzing::pickInt(in);
    put(form, divisions);
    put(form, in.ConsumeIntegralInRange<int32_t>(-1, 4));  // primitive
    put(form, in.ConsumeIntegralInRange<int32_t>(-1, 3));  // wire-frame mode
    put(form, in.ConsumeIntegralInRange<int32_t>(0, 1));   // show control points
    put(form, fuzzing::pickInt(in));                       // cross-section rotation
    const int32_t resolution = fuzzing::pickInt(in);
    put(form, resolution);
    const uint32_t flags = in.ConsumeIntegral<uint32_t>();

    const int64_t samples = int64_t{pointCount + 1} * resolution;
    const bool hasCurve = pointCount > 0 && resolution >= 1 && samples <= INT32_MAX;
    if (hasCurve && samples * (divisions > 1 ? divisions : 1) > kLargestRingPoints) return -1;

    ObjectTypeDescriptor& d = fuzzing::objectType();
    ObjectHostContext context{};
    void* object = d.createObject(&context);
    check(object != nullptr);
    testsupport::ByteStream stream(form.data(), form.size());
    check(d.readObject(object, testsupport::ByteStream::read, &stream, 0) != 0);
    d.setObjectFlags(object, 0, flags & (ObjectFlagDeclare | ObjectFlagReference));

    int32_t vectors = -1, edges = -1;
    d.countWireFrame(object, &vectors, &edges);
    check(vectors >= 0 && edges >= 0);
    Frame frame;
    d.buildWireFrame(object, &frame, Frame::addVector, Frame::addEdge);
    check(frame.vectors == vectors && frame.edges == edges);
    check(!frame.edgeOutside && frame.highest < vectors);

    testsupport::TextRecord text(false);
    d.exportObject(object, &text, "fuzz", testsupport::TextRecord::take);
    check(text.longest <= TextPieceBufferBytes - 1 && text.count > 0);
    if ((flags & ObjectFlagReference) == 0) check(std::strcmp(text.last, "// object OlvenarObject exported\n") == 0);
#ifdef OLVENAR_FUZZ_FINITE_EXPORT
    check(!text.nonFinite);
#endif
    d.deleteObject(object);
    return 0;
}
