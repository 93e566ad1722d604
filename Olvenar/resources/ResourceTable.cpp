// The module's string table for the headless backend (Windows reads Olvenar.rc instead).
#include "Olvenar/resources/resource.h"
#include "platform/ModuleEntry.h"

namespace platform {
extern const StringResource moduleStringTable[];
const StringResource moduleStringTable[] = {
    {IDS_VERSION, OLVENAR_VERSION_TEXT},
    {0, nullptr},
};
}  // namespace platform
