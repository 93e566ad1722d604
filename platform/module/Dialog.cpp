// The dialog object over the platform's dialogs: the dialog procedure finds the object from the
// initialisation parameter, takes the window over there, and answers "not handled" for every
// later message, so that the system's dialog handling runs behind windowProc.
#include "platform/module/Dialog.h"

#include <map>

namespace platform {
namespace {
// The dialog object of each dialog window, from its initialisation to its last message.
std::map<WindowHandle, Dialog*>& dialogObjects() {
    static std::map<WindowHandle, Dialog*> table;
    return table;
}
}  // namespace

struct DialogDispatch {
    static intptr_t OLV_WINDOW_PROC_CALL procedure(WindowHandle window, uint32_t message, WParam, LParam l) {
        if (message == MsgInitDialog) {
            Dialog* dialog = reinterpret_cast<Dialog*>(l);
            if (dialog == nullptr) return 0;
            // Nothing may unwind into the system's dialog handling. A dialog that could not be
            // taken over or initialised (no memory) is not shown half made: a modal one ends at
            // once with -1, a modeless one goes.
            try {
                dialogObjects()[window] = dialog;
                if (dialog->subclassWindow(window)) return dialog->onInitDialog() ? 1 : 0;
            } catch (...) {
            }
            if (dialog->modal)
                platform::endDialog(window, -1);
            else
                platform::destroyWindow(window);
            return 0;
        }
        if (message == MsgNcDestroy) dialogObjects().erase(window);
        return 0;
    }
};

void DataExchange::text(int id, std::string& value) {
    WindowHandle control = dialog.item(id);
    if (control == nullptr) return;
    if (saving)
        value = getWindowText(control);
    else
        setWindowText(control, value.c_str());
}

void DataExchange::check(int id, int& value) {
    WindowHandle control = dialog.item(id);
    if (control == nullptr) return;
    if (saving)
        value = static_cast<int>(sendMessage(control, MsgButtonGetCheck, 0, 0));
    else
        sendMessage(control, MsgButtonSetCheck, static_cast<WParam>(value), 0);
}

void DataExchange::control(int id, Window& control) {
    if (control.handle() != nullptr) return;
    WindowHandle window = dialog.item(id);
    if (window != nullptr) control.subclassWindow(window);
}

Dialog::Dialog(int templateId, WindowHandle parent) : templateNumber(templateId), parent(parent) {}

Dialog::~Dialog() {
    for (auto it = dialogObjects().begin(); it != dialogObjects().end();)
        it = it->second == this ? dialogObjects().erase(it) : std::next(it);
    if (handle() == nullptr) return;
    platform::destroyWindow(handle());
    // Only a window of another thread outlives that (no thread may destroy another's): it keeps
    // the system's dialog handling alone, for this object's procedures may leave with the module.
    if (handle() != nullptr) clearDialogProcedure(handle());
}

intptr_t Dialog::doModal() {
    if (handle() != nullptr) return -1;
    modal = true;
    const intptr_t result = dialogBox(templateNumber, parent, DialogDispatch::procedure, reinterpret_cast<LParam>(this));
    modal = false;
    return result;
}

bool Dialog::create(WindowHandle parentWindow) {
    if (handle() != nullptr) return false;
    modal = false;
    WindowHandle owner = parentWindow != nullptr ? parentWindow : parent;
    WindowHandle made = createDialog(templateNumber, owner, DialogDispatch::procedure, reinterpret_cast<LParam>(this));
    if (made == nullptr) return false;
    // A dialog this object could not take over at its initialisation is not left behind.
    if (handle() != made) {
        platform::destroyWindow(made);
        return false;
    }
    return true;
}

void Dialog::endDialog(intptr_t result) {
    if (handle() != nullptr) platform::endDialog(handle(), result);
}

bool Dialog::updateData(bool saving) {
    if (handle() == nullptr) return false;
    DataExchange exchange(*this, saving);
    doDataExchange(exchange);
    return true;
}

WindowHandle Dialog::item(int id) const { return handle() != nullptr ? getDialogItem(handle(), id) : nullptr; }

void Dialog::setItemText(int id, const std::string& text) {
    if (WindowHandle control = item(id)) setWindowText(control, text.c_str());
}

std::string Dialog::itemText(int id) const {
    WindowHandle control = item(id);
    return control != nullptr ? getWindowText(control) : std::string();
}

bool Dialog::onInitDialog() {
    updateData(false);
    return true;
}

void Dialog::doDataExchange(DataExchange&) {}

void Dialog::onOK() {
    if (updateData(true)) endDialog(ResultOk);
}

void Dialog::onCancel() { endDialog(ResultCancel); }

bool Dialog::onCommand(WParam w, LParam) {
    if (commandCode(w) != NotifyButtonClicked) return false;
    switch (commandId(w)) {
    case ResultOk:
        onOK();
        return true;
    case ResultCancel:
        onCancel();
        return true;
    default:
        return false;
    }
}

LResult Dialog::windowProc(uint32_t message, WParam w, LParam l) {
    if (message == MsgCommand && onCommand(w, l)) return 0;
    return defaultProc(message, w, l);
}

}  // namespace platform
