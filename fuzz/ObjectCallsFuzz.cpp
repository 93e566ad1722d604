// libFuzzer target: every entry of the object-type descriptor, in any order, on up to three
// objects, as hosts of different habits call them.
//  - Stored forms of up to kLargestPoints points are read through streams that answer in each
//    host's convention (bytes moved, 1 for success, 0 for success, or one value whatever
//    happens) and deliver the whole form or stop short. A whole form loads exactly under every
//    convention; a refused one leaves the object as it was; an accepted short one holds what
//    the stream delivered.
//  - Forms are written through streams that keep everything, keep part of each write, or fail
//    from some byte on: the plug-in asks to write the same bytes whatever the stream answers.
//  - copyObject takes the source's points, radii, primitive, mode and markers and leaves the
//    target's divisions, resolution and rotation; a copy onto itself changes nothing.
//  - The export hooks write no text; the first and the third make the next export a one-line
//    reference. queryObjectPair writes nothing; queryObjectValue answers 0.
//  - The framework's own object operations that no descriptor entry uses: callHost reaches the
//    host's hostCallback with its arguments and answers its answer (ErrNoHostFunction with
//    none), readBlock and writeBlock move their bytes through the stream entered last, the
//    reserved operation answers ErrNotSupported.
//  - exportObject takes any name (none, empty, long, with line breaks or format directives) and
//    an ObjectInfo answered in any way, also by a host that writes or exports another object
//    while it answers: every piece reaches the export's own text function and fits the host's
//    buffer, and the header is one line.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "MFCPluginObject.h"
#include "Olvenar/OlvenarObject.h"
#include "fuzz/FieldValues.h"
#include "fuzz/InProcessPlugin.h"
#include "tests/support/ByteStream.h"

namespace {

constexpr int kLargestSteps = 24;
constexpr int kLargestObjects = 3;
constexpr int32_t kLargestPoints = 300;
// Export and wire-frame only for objects this small in ring points: the work per input.
constexpr int64_t kLargestRingPoints = 64;
constexpr size_t kFixedBytes = 45, kPointBytes = 24;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// ---- streams --------------------------------------------------------------------------------
using testsupport::ByteStream;

// What a host's transfer answers, in one of the conventions hosts use: the bytes moved; 1 for a
// full transfer, else 0; 0 for a full one, else -1; or `fixed` whatever happens.
constexpr int kConventions = 4;
void answerAs(ByteStream& stream, int convention, int32_t fixed) {
    using Answer = ByteStream::Answer;
    const struct {
        Answer full;
        std::optional<int32_t> partial;
    } conventions[kConventions] = {{Answer::bytesMoved(), std::nullopt},
                                   {Answer::code(1), 0},
                                   {Answer::code(0), -1},
                                   {Answer::code(fixed), std::nullopt}};
    stream.answer = conventions[convention].full;
    stream.shortAnswer = conventions[convention].partial;
}

// What a host keeps of each write: all of it, at most `part` bytes of it, or bytes until it
// holds `part`.
constexpr ByteStream::Writes kHabits[] = {ByteStream::Writes::AllOrNothing, ByteStream::Writes::PartOfEach,
                                          ByteStream::Writes::UntilPart};
constexpr int kHabitCount = static_cast<int>(std::size(kHabits));

// ---- text -------------------------------------------------------------------------------------
const char kTrailer[] = "// object OlvenarObject exported\n";

// What the checks need of a text: its first and last pieces, how many, and whether a piece
// followed the trailer.
struct Text {
    size_t pieces = 0;
    bool afterTrailer = false;
    std::string first, last;
    void clear() { *this = Text{}; }
    static void OLV_CALL take(void* context, const char* piece) {
        auto* text = static_cast<Text*>(context);
        check(std::strlen(piece) < TextPieceBufferBytes);
        if (text->pieces > 0 && text->last == kTrailer) text->afterTrailer = true;
        if (text->pieces++ == 0) text->first = piece;
        text->last = piece;
    }
};

// ---- the scene ------------------------------------------------------------------------------
struct Scene {
    ObjectTypeDescriptor* type = nullptr;
    std::vector<void*> objects;
    FuzzedDataProvider* in = nullptr;
    // What the host does while it answers fillObjectInfo.
    int nested = 0;
    int32_t infoAnswer = 0;
    Text nestedText;
} scene;

// A stream that keeps all it is handed, in room for `room` bytes, and records what it was asked.
ByteStream recordingStream(size_t room) {
    ByteStream stream(room);
    stream.recordsAsked = true;
    return stream;
}

std::vector<uint8_t> formOf(void* object) {
    // Its room made once, for any form of this target's objects (at most kLargestPoints + 3 points).
    static_assert(kFixedBytes + kPointBytes * (kLargestPoints + 3) <= ByteStream::kDefaultCapacity);
    static ByteStream out = recordingStream(ByteStream::kDefaultCapacity);
    out.clear();
    scene.type->writeObject(object, ByteStream::write, &out);
    check(out.asked() == out.bytes());
    check(static_cast<int32_t>(out.size()) == scene.type->storedSize(object));
    return out.bytes();
}

bool small(void* object);

struct HostCall {
    void* object = nullptr;
    int32_t a = 0, b = 0;
} lastHostCall;
int32_t OLV_CALL hostCallback(void* object, int32_t a, int32_t b) {
    lastHostCall = {object, a, b};
    return a ^ b;
}
int32_t OLV_CALL objectChanged(void*, int32_t) { return 0; }
int32_t OLV_CALL fillObjectInfo(void* object, ObjectInfo* info) {
    FuzzedDataProvider& in = *scene.in;
    if (info != nullptr && in.ConsumeBool()) {
        // Any bytes of the host's, in any field.
        const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(in.ConsumeIntegralInRange<size_t>(0, 64));
        const size_t at = in.ConsumeIntegralInRange<size_t>(0, sizeof(ObjectInfo) - bytes.size());
        if (!bytes.empty()) std::memcpy(reinterpret_cast<uint8_t*>(info) + at, bytes.data(), bytes.size());
    }
    // Another object written or exported meanwhile, once.
    void* other = scene.objects.empty() ? nullptr : scene.objects[in.ConsumeIntegralInRange<size_t>(0, scene.objects.size() - 1)];
    const int nested = scene.nested;
    scene.nested = 0;
    if (other != nullptr && other != object && nested == 1) formOf(other);
    if (other != nullptr && other != object && nested == 2) {
        if (!small(other)) scene.type->exportHookC(other, nullptr, Text::take);
        scene.type->exportObject(other, &scene.nestedText, "nested", Text::take);
    }
    return scene.infoAnswer;
}

ObjectHostContext contexts[2];

// A stored form: the count, the points, the parameters; with `declared` in the count field.
std::vector<uint8_t> makeForm(FuzzedDataProvider& in, int32_t points, int32_t declared) {
    std::vector<uint8_t> form;
    auto put = [&form](const auto& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        form.insert(form.end(), p, p + sizeof value);
    };
    put(in.ConsumeBool() ? uint8_t{1} : in.ConsumeIntegral<uint8_t>());
    put(declared);
    for (int32_t i = 0; i < 3 * points; ++i)
        put(in.ConsumeBool() ? fuzzing::pickDouble(in) : static_cast<double>(in.ConsumeIntegralInRange<int8_t>(-40, 40)));
    put(fuzzing::pickDouble(in));
    put(fuzzing::pickDouble(in));
    put(in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(1, 8) : fuzzing::pickInt(in));  // divisions
    put(in.ConsumeIntegralInRange<int32_t>(-1, 4));                                            // primitive
    put(in.ConsumeIntegralInRange<int32_t>(-1, 3));                                            // mode
    put(in.ConsumeIntegralInRange<int32_t>(0, 1));                                             // markers
    put(fuzzing::pickInt(in));                                                                 // rotation
    put(in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(1, 4) : fuzzing::pickInt(in));  // resolution
    return form;
}

int32_t countOf(const std::vector<uint8_t>& form) {
    int32_t count = 0;
    std::memcpy(&count, form.data() + 1, 4);
    return count;
}

// Whether a field of the form, of `points` points, reads as unread (see readsAsUnread).
bool holdsUnreadField(const std::vector<uint8_t>& form, int32_t points) {
    const size_t doubles = 3 * static_cast<size_t>(points) + 2;
    for (size_t i = 0; i < doubles; ++i) {
        double d;
        std::memcpy(&d, form.data() + 5 + 8 * i, 8);
        if (olvenar::readsAsUnread(d)) return true;
    }
    for (size_t i = 0; i < 6; ++i) {
        int32_t v;
        std::memcpy(&v, form.data() + 5 + 8 * doubles + 4 * i, 4);
        if (olvenar::readsAsUnread(v)) return true;
    }
    return false;
}

void readForm(FuzzedDataProvider& in, void* object) {
    const int32_t points = in.ConsumeIntegralInRange<int32_t>(0, in.ConsumeIntegralInRange<int>(0, 3) == 0 ? kLargestPoints : 6);
    int32_t declared = points;
    // A count that does not match the points that follow. An accepted count stays small: under a
    // convention that cannot tell the end of the data, every declared point is read.
    if (in.ConsumeBool()) {
        static const int32_t refused[] = {-1, INT32_MIN, INT32_MAX, olvenar::kMaxStoredPoints + 1};
        declared = in.ConsumeBool() ? refused[in.ConsumeIntegralInRange<int>(0, 3)] : points + in.ConsumeIntegralInRange<int32_t>(-3, 3);
    }
    const std::vector<uint8_t> form = makeForm(in, points, declared);
    size_t delivered = in.ConsumeBool() ? form.size() : in.ConsumeIntegralInRange<size_t>(0, form.size());
    const int convention = in.ConsumeIntegralInRange<int>(0, kConventions - 1);
    const int32_t fixed = in.ConsumeBool() ? 1 : in.ConsumeIntegral<int32_t>();
    const int32_t readArg = in.ConsumeIntegral<int32_t>();

    const std::vector<uint8_t> before = formOf(object);
    ByteStream stream(form.data(), delivered);
    answerAs(stream, convention, fixed);
    const int32_t result = scene.type->readObject(object, ByteStream::read, &stream, readArg);
    const std::vector<uint8_t> after = formOf(object);
    const bool whole = delivered == form.size() && declared == points;
    // A host whose answers fit no convention ends the data at a field that reads as unread.
    const bool noConvention = convention == kConventions - 1 && fixed != 0 && fixed != 1;
    const bool loads = whole && !(noConvention && holdsUnreadField(form, points));
    if (result == ErrDamagedData) {
        check(!loads);
        check(after == before);
        return;
    }
    check(loads || !whole);
    // A form that ends before its count has arrived is refused, whatever the host answers.
    check(delivered >= 5);
    const int32_t count = countOf(form);
    check(count >= 0 && count <= olvenar::kMaxStoredPoints);
    check(countOf(after) == count);
    check(after.size() == kFixedBytes + kPointBytes * static_cast<size_t>(count));
    if (whole) {
        // Exactly the form, its version byte the current one.
        check(after[0] == 1);
        check(std::equal(after.begin() + 1, after.end(), form.begin() + 1));
    } else {
        // What the stream delivered, as far as the form goes.
        const size_t same = std::min({delivered, after.size(), form.size()});
        if (same > 1) check(std::equal(after.begin() + 1, after.begin() + static_cast<long>(same), form.begin() + 1));
    }
}

void writeForm(FuzzedDataProvider& in, void* object) {
    const std::vector<uint8_t> form = formOf(object);
    // Room for the form: a write that does not fit has asked for more than the form already.
    ByteStream out = recordingStream(form.size());
    out.writes = kHabits[in.ConsumeIntegralInRange<int>(0, kHabitCount - 1)];
    const int convention = in.ConsumeIntegralInRange<int>(0, kConventions - 1);
    answerAs(out, convention, in.ConsumeIntegral<int32_t>());
    out.part = in.ConsumeIntegralInRange<size_t>(0, out.writes == ByteStream::Writes::UntilPart ? form.size() : 8);
    scene.type->writeObject(object, ByteStream::write, &out);
    check(out.asked() == form);
    check(formOf(object) == form);
}

void copy(void* target, void* source) {
    const std::vector<uint8_t> from = formOf(source), own = formOf(target);
    scene.type->copyObject(target, source);
    const std::vector<uint8_t> after = formOf(target);
    std::vector<uint8_t> expected = from;
    if (target == source) expected = own;
    // The target's own divisions, rotation and resolution: bytes 24..20 and 8..0 from the end.
    auto keep = [&](size_t fromEnd, size_t length) {
        std::memcpy(expected.data() + expected.size() - fromEnd, own.data() + own.size() - fromEnd, length);
    };
    keep(24, 4);
    keep(8, 8);
    expected[0] = 1;
    check(after == expected);
}

bool small(void* object) {
    const std::vector<uint8_t> form = formOf(object);
    int32_t divisions = 0, resolution = 0;
    std::memcpy(&divisions, form.data() + form.size() - 24, 4);
    std::memcpy(&resolution, form.data() + form.size() - 4, 4);
    const int64_t rings = (int64_t{countOf(form)} + 1) * (resolution > 0 ? resolution : 0);
    return rings <= kLargestRingPoints && rings * (divisions > 1 ? divisions : 1) <= kLargestRingPoints;
}

std::string pickName(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0: return "fuzz";
        case 1: return "";
        case 2: return std::string(in.ConsumeIntegralInRange<size_t>(2000, 3000), 'n');
        case 3: return "%s%n%d\r\n%%";
        default: return in.ConsumeRandomLengthString(64);
    }
}

void exportIt(FuzzedDataProvider& in, void* object) {
    const bool named = in.ConsumeBool();
    const std::string name = pickName(in);
    scene.nested = in.ConsumeIntegralInRange<int>(0, 2);
    scene.infoAnswer = fuzzing::pickInt(in);
    scene.nestedText.clear();
    if (!small(object)) scene.type->exportHookC(object, nullptr, Text::take);
    Text text;
    scene.type->exportObject(object, &text, named ? name.c_str() : nullptr, Text::take);
    check(text.pieces > 0);
    // One header line, ended by its line feed.
    const std::string& header = text.first;
    check(header.find_first_of("\r\n") == header.size() - 1);
    check(text.pieces == 1 || (text.last == kTrailer && !text.afterTrailer));
    // The other object's export kept to its own text function, and the rest of this one's came
    // back to this one's.
    const Text& nested = scene.nestedText;
    if (nested.pieces > 0) check(nested.first.find("nested") != std::string::npos && !nested.afterTrailer);
}

void hooks(FuzzedDataProvider& in, void* object) {
    Text text;
    const int hook = in.ConsumeIntegralInRange<int>(0, 2);
    if (hook == 0) scene.type->exportHookA(object, &text, Text::take);
    if (hook == 1) check(scene.type->exportHookB(object, &text, in.ConsumeIntegral<int32_t>(), Text::take) == 0);
    if (hook == 2) scene.type->exportHookC(object, &text, Text::take);
    check(text.pieces == 0);
    if (hook == 1) return;
    scene.type->exportObject(object, &text, "r", Text::take);
    check(text.pieces == 1 && text.first == "  object { r }\n");
}

void queries(FuzzedDataProvider& in, void* object) {
    uint8_t pair[2][64];
    std::memset(pair, 0x5A, sizeof pair);
    scene.type->queryObjectPair(object, in.ConsumeBool() ? pair[0] : nullptr, in.ConsumeBool() ? pair[1] : nullptr);
    for (const auto& block : pair)
        for (uint8_t byte : block) check(byte == 0x5A);
    int32_t out = -1;
    scene.type->queryObjectValue(object, in.ConsumeIntegral<int32_t>(), in.ConsumeIntegral<int32_t>(),
                                 in.ConsumeIntegral<int32_t>(), in.ConsumeBool() ? &out : nullptr, in.ConsumeIntegral<int32_t>());
    check(out == -1 || out == 0);
    check(scene.type->objectQuery(object, in.ConsumeIntegral<int32_t>()) == 0);
}

void framework(FuzzedDataProvider& in, void* object) {
    auto* base = static_cast<MFCPluginObject*>(object);
    const int32_t a = in.ConsumeIntegral<int32_t>(), b = in.ConsumeIntegral<int32_t>();
    lastHostCall = {};
    const int32_t answer = base->callHost(a, b);
    if (base->hostContext == &contexts[0]) {
        check(answer == (a ^ b) && lastHostCall.object == object && lastHostCall.a == a && lastHostCall.b == b);
    } else {
        check(answer == ErrNoHostFunction && lastHostCall.object == nullptr);
    }
    check(base->reservedOperation3(a, b) == ErrNotSupported);

    uint8_t block[16] = {};
    const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(sizeof block);
    ByteStream source(bytes);
    base->enterStreamOperation(ByteStream::read, &source, 0);
    check(MFCPluginObject::sharedChannelContext() == &source);
    // The object's own reads of 8 bytes, twice: a short stream answers what it moved.
    const size_t first = std::min<size_t>(8, bytes.size());
    check(base->read8(block) == static_cast<int32_t>(first));
    check(base->read8(block + 8) == static_cast<int32_t>(bytes.size() - first));
    check(std::equal(bytes.begin(), bytes.end(), block));
    ByteStream sink(sizeof block);
    base->enterStreamOperation(ByteStream::write, &sink, 0);
    check(base->writeBlock(block, static_cast<int32_t>(bytes.size())) == static_cast<int32_t>(bytes.size()));
    check(sink.bytes() == bytes);
}

struct Frame {
    int32_t vectors = 0, edges = 0;
    static void OLV_CALL addVector(void* f, double, double, double) { ++static_cast<Frame*>(f)->vectors; }
    static void OLV_CALL addEdge(void* f, int32_t, int32_t) { ++static_cast<Frame*>(f)->edges; }
};

void wireFrame(void* object) {
    if (!small(object)) return;
    int32_t vectors = -1, edges = -1;
    scene.type->countWireFrame(object, &vectors, &edges);
    Frame frame;
    scene.type->buildWireFrame(object, &frame, Frame::addVector, Frame::addEdge);
    check(frame.vectors == vectors && frame.edges == edges);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    scene.type = &fuzzing::objectType();
    ObjectTypeDescriptor& d = *scene.type;
    FuzzedDataProvider in(data, size);
    scene.in = &in;
    contexts[0] = ObjectHostContext{};
    contexts[0].hostCallback = hostCallback;
    contexts[0].fillObjectInfo = fillObjectInfo;
    contexts[0].objectChanged = objectChanged;
    contexts[1] = ObjectHostContext{};  // a host that offers no functions

    for (int step = 0; step < kLargestSteps && in.remaining_bytes() > 0; ++step) {
        const int operation = in.ConsumeIntegralInRange<int>(0, 10);
        if (operation == 0 || scene.objects.empty()) {
            if (scene.objects.size() >= kLargestObjects) continue;
            const int context = in.ConsumeIntegralInRange<int>(0, 2);
            void* object = d.createObject(context == 2 ? nullptr : &contexts[context]);
            check(object != nullptr);
            if (in.ConsumeBool()) d.resetObject(object);
            scene.objects.push_back(object);
            continue;
        }
        const size_t at = in.ConsumeIntegralInRange<size_t>(0, scene.objects.size() - 1);
        void* object = scene.objects[at];
        switch (operation) {
            case 1:
                d.deleteObject(object);
                scene.objects.erase(scene.objects.begin() + static_cast<long>(at));
                break;
            case 2: d.resetObject(object); break;
            case 3: readForm(in, object); break;
            case 4: writeForm(in, object); break;
            case 5: copy(object, scene.objects[in.ConsumeIntegralInRange<size_t>(0, scene.objects.size() - 1)]); break;
            case 6: hooks(in, object); break;
            case 7: queries(in, object); break;
            case 8:
                d.setObjectFlags(object, in.ConsumeIntegral<uint32_t>(), in.ConsumeIntegral<uint32_t>() & (ObjectFlagDeclare | ObjectFlagReference));
                wireFrame(object);
                break;
            case 9: exportIt(in, object); break;
            case 10: framework(in, object); break;
        }
    }
    for (void* object : scene.objects) d.deleteObject(object);
    scene.objects.clear();
    return 0;
}
