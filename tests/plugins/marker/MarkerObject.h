// One "Marker": a small cross of three arms along the axes, each `size` long either side of
// the object's origin. Its one numeric field is the size.
#pragma once

#include <cstdint>

#include "MFCPluginObject.h"

namespace marker {

enum : int32_t { SizeField = 2001 };
constexpr double kMinimumSize = 0.1, kMaximumSize = 100.0, kDefaultSize = 1.0;

class MarkerObject : public MFCPluginObject {
public:
    explicit MarkerObject(ObjectHostContext* hostContext) : MFCPluginObject(hostContext) {}

    void setDefaults() override { size = kDefaultSize; }
    void getWireFrameCounts(int32_t* vectorCount, int32_t* edgeCount) override;
    void buildWireFrame(void* hostTarget, AddVectorFn addVector, AddEdgeFn addEdge) override;
    void queryPair(void*, void*) override {}
    void queryValue(int32_t, int32_t, int32_t, int32_t* out, int32_t) override;
    int32_t applyField(int32_t controlId, double value) override;
    bool describeField(int32_t controlId, NumericFieldInfo* info) override;
    int32_t readData() override;
    int32_t writeData() override;
    int32_t exportObject(const char* name) override;
    void exportHookA() override {}
    int32_t exportHookB(int32_t) override { return 0; }
    void exportHookC() override {}

    void copyFrom(const MarkerObject& source) { size = source.size; }

private:
    double size = kDefaultSize;
};

}  // namespace marker
