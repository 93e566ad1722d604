// The resources of a plug-in module on Linux, read from the table beside its resource script.
#include "platform/ModuleEntry.h"
#include "platform/Platform.h"

namespace platform {

extern const StringResource moduleStringTable[];

std::string moduleString(int id) {
    for (const StringResource* s = moduleStringTable; s->text != nullptr; ++s)
        if (s->id == id) return s->text;
    return {};
}

void* moduleIcon(int id) {
    // Headless icons are never drawn; a stable non-null handle per id stands for them.
    static char icons[1024];
    return (id > 0 && id < 1024) ? &icons[id] : nullptr;
}

}  // namespace platform
