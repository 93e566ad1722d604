// Placeholder until the export lands.
#include "Olvenar/OlvenarObject.h"

namespace olvenar {
int32_t OlvenarObject::exportObject(const char*) { return 1; }
}  // namespace olvenar
