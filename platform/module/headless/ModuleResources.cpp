// The resources of a plug-in module on Linux, read from the table that the build generates from
// its resource script, and the dialogs made from its templates.
#include "platform/ModuleEntry.h"
#include "platform/Platform.h"
#include "platform/headless/DialogTemplate.h"

namespace platform {

extern const StringResource moduleStringTable[];
namespace headless {
extern const DialogTemplate moduleDialogTable[];
}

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

WindowHandle createDialog(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam) {
    const headless::DialogTemplate* t = headless::findTemplate(headless::moduleDialogTable, templateId);
    if (t == nullptr) return nullptr;
    return headless::createDialogFromTemplate(*t, parent, procedure, initParam, false);
}

intptr_t dialogBox(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam) {
    const headless::DialogTemplate* t = headless::findTemplate(headless::moduleDialogTable, templateId);
    if (t == nullptr) return -1;
    WindowHandle dialog = headless::createDialogFromTemplate(*t, parent, procedure, initParam, true);
    if (dialog == nullptr) return -1;
    return headless::runModalLoop(dialog, parent);
}

}  // namespace platform
