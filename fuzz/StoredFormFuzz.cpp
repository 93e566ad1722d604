// libFuzzer target: any bytes as a stored object form. Loading must never crash; whatever an
// object accepts, its stored form, wire-frame and export must work.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Olvenar/OlvenarObject.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size, at;
};

int32_t OLV_CALL readInput(void* context, void* buffer, int32_t n) {
    auto* in = static_cast<Input*>(context);
    const size_t left = in->size - in->at;
    const size_t count = static_cast<size_t>(n) < left ? static_cast<size_t>(n) : left;
    std::memcpy(buffer, in->data + in->at, count);
    in->at += count;
    return static_cast<int32_t>(count);
}

int32_t OLV_CALL discard(void*, void*, int32_t n) { return n; }
void OLV_CALL ignoreText(void*, const char*) {}
void OLV_CALL ignoreVector(void*, double, double, double) {}
void OLV_CALL ignoreEdge(void*, int32_t, int32_t) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    olvenar::OlvenarObject object(nullptr);
    object.setDefaults();
    Input in{data, size, 0};
    object.enterStreamOperation(readInput, &in, 0);
    object.readData();
    // Keep the work bounded: the record takes huge values as they stand.
    if (static_cast<int64_t>(object.sampleCount()) * (object.getRadialDivisions() > 0 ? object.getRadialDivisions() : 1) >
        200000)
        return 0;
    object.storedSize();
    object.enterStreamOperation(discard, nullptr, 0);
    object.writeData();
    int32_t vectors = 0, edges = 0;
    object.getWireFrameCounts(&vectors, &edges);
    object.buildWireFrame(nullptr, ignoreVector, ignoreEdge);
    MFCPluginObject::enterTextOperation(ignoreText, nullptr);
    object.exportObject("fuzz");
    return 0;
}
