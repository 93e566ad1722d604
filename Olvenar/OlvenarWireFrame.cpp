// Placeholder until the wire-frame lands.
#include "Olvenar/OlvenarObject.h"

namespace olvenar {
void OlvenarObject::getWireFrameCounts(int32_t* vectorCount, int32_t* edgeCount) {
    if (vectorCount) *vectorCount = 0;
    if (edgeCount) *edgeCount = 0;
}
void OlvenarObject::buildWireFrame(void*, AddVectorFn, AddEdgeFn) {}
}  // namespace olvenar
