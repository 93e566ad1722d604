// Acting as the user on the headless backend: each action sends what the same action of a user
// makes the controls send, synchronously.
#include <utility>

#include "platform/Input.h"
#include "platform/headless/DialogTemplate.h"

namespace platform {
namespace headless {
namespace {
std::function<void(WindowHandle)>& pendingScript() {
    static std::function<void(WindowHandle)> script;
    return script;
}
}  // namespace

std::function<void(WindowHandle)> takeModalScript() {
    std::function<void(WindowHandle)> script = std::move(pendingScript());
    pendingScript() = nullptr;
    return script;
}
}  // namespace headless

namespace input {

void typeText(WindowHandle control, const std::string& text) {
    if (!isWindow(control)) return;
    setFocus(control);
    setWindowText(control, text.c_str());
}

void clickButton(WindowHandle button) {
    // A user cannot click a disabled button.
    if (!isWindow(button) || !isWindowEnabled(button)) return;
    sendMessage(button, MsgButtonClick, 0, 0);
}

void selectListItem(WindowHandle list, int index) {
    if (!isWindow(list)) return;
    WindowHandle parent = getParent(list);
    const WParam id = static_cast<WParam>(getDialogControlId(list));
    // Setting the selection from code notifies nobody; a user's choice in the open list does.
    const LResult before = sendMessage(list, MsgComboGetCurSel, 0, 0);
    sendMessage(list, MsgComboSetCurSel, static_cast<WParam>(index), 0);
    const LResult after = sendMessage(list, MsgComboGetCurSel, 0, 0);
    if (after != before)
        sendMessage(parent, MsgCommand, packCommand(static_cast<int>(id), NotifyComboSelChange),
                    reinterpret_cast<LParam>(list));
    sendMessage(parent, MsgCommand, packCommand(static_cast<int>(id), NotifyComboCloseUp), reinterpret_cast<LParam>(list));
}

void moveFocus(WindowHandle window) { setFocus(window); }

void mouse(WindowHandle window, uint32_t message, int x, int y, WParam keys) {
    if (!isWindow(window)) return;
    sendMessage(window, message, keys, packPoint(x, y));
    processPendingPaints();
}

void whenNextModalLoopRuns(std::function<void(WindowHandle dialog)> script) {
    headless::pendingScript() = std::move(script);
}

}  // namespace input
}  // namespace platform
