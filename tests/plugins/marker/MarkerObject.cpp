// The marker's stored form (a version byte, then the size as a little-endian double: 9 bytes),
// its wire-frame (six ends, three edges) and its export (three cylinders in an open merge).
#include "tests/plugins/marker/MarkerObject.h"

#include <initializer_list>

namespace marker {

void MarkerObject::getWireFrameCounts(int32_t* vectorCount, int32_t* edgeCount) {
    if (vectorCount != nullptr) *vectorCount = 6;
    if (edgeCount != nullptr) *edgeCount = 3;
}

void MarkerObject::buildWireFrame(void* hostTarget, AddVectorFn addVector, AddEdgeFn addEdge) {
    if (addVector == nullptr || addEdge == nullptr) return;
    for (int axis = 0; axis < 3; ++axis)
        for (double end : {-size, size})
            addVector(hostTarget, axis == 0 ? end : 0.0, axis == 1 ? end : 0.0, axis == 2 ? end : 0.0);
    for (int32_t arm = 0; arm < 3; ++arm) addEdge(hostTarget, 2 * arm, 2 * arm + 1);
}

void MarkerObject::queryValue(int32_t, int32_t, int32_t, int32_t* out, int32_t) {
    if (out != nullptr) *out = 0;
}

bool MarkerObject::describeField(int32_t controlId, NumericFieldInfo* info) {
    if (controlId != SizeField || info == nullptr) return false;
    *info = NumericFieldInfo{};
    info->header = 100;
    info->style = 1;
    info->value = size;
    info->minimum = kMinimumSize;
    info->maximum = kMaximumSize;
    info->digits = 2;
    return true;
}

int32_t MarkerObject::applyField(int32_t controlId, double value) {
    // A value outside the field's range is the host's to refuse; the object keeps only sizes
    // it can draw.
    if (controlId != SizeField || !(value >= kMinimumSize && value <= kMaximumSize)) return 0;
    size = value;
    return ApplyFieldAnswer;
}

int32_t MarkerObject::writeData() {
    const uint8_t formatVersion = 1;
    write1(&formatVersion);
    return write8(&size);
}

int32_t MarkerObject::readData() {
    uint8_t formatVersion = 0;
    double newSize = 0.0;
    const int32_t versionAnswer = read1(&formatVersion);
    const int32_t sizeAnswer = read8(&newSize);
    // Only bytes-moved answers are taken for success; a form of another version, or a size it
    // cannot draw, is refused and leaves the object as it was.
    if (versionAnswer != 1 || sizeAnswer != 8 || formatVersion != 1) return ErrDamagedData;
    if (!(newSize >= kMinimumSize && newSize <= kMaximumSize)) return ErrDamagedData;
    size = newSize;
    return sizeAnswer;
}

int32_t MarkerObject::exportObject(const char* name) {
    // A line break in the name would end the comment early.
    char shown[64] = {};
    for (size_t i = 0; name != nullptr && name[i] != '\0' && i + 1 < sizeof shown; ++i)
        shown[i] = (name[i] == '\n' || name[i] == '\r') ? ' ' : name[i];
    if ((flags & ObjectFlagReference) != 0) {
        writeText("  object { %s }\n", shown);
        return 0;
    }
    if ((flags & ObjectFlagDeclare) != 0) writeText("#declare %s = merge {\n", shown);
    else writeText("merge {  // %s\n", shown);
    const double width = size / 10.0;
    writeText("  cylinder { <%0.4f, 0, 0>, <%0.4f, 0, 0>, %0.4f }\n", -size, size, width);
    writeText("  cylinder { <0, %0.4f, 0>, <0, %0.4f, 0>, %0.4f }\n", -size, size, width);
    writeText("  cylinder { <0, 0, %0.4f>, <0, 0, %0.4f>, %0.4f }\n", -size, size, width);
    return 1;
}

}  // namespace marker
