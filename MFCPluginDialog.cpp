/*
 * Routes a property panel's messages between its controls, the host's window and the base dialog.
 * windowProc sends mouse messages to the parent window and leaves commands to routeCommand; the
 * base dialog handles the rest.
 */
#include "MFCPluginDialog.h"

MFCPluginDialog::MFCPluginDialog(int templateId, platform::WindowHandle parent) : platform::Dialog(templateId, parent) {}

void MFCPluginDialog::setObject(MFCPluginObject* newObject) {
    object = newObject;
    // Null is remembered too, but the controls are left as they were.
    if (newObject == nullptr) return;
    // Loading comes first, since updateData(false) then shows what was loaded.
    loadFromObject();
    updateData(false);
}

platform::LResult MFCPluginDialog::windowProc(uint32_t message, platform::WParam w, platform::LParam l) {
    switch (message) {
    case platform::MsgMouseMove:
    case platform::MsgLButtonDown:
    case platform::MsgLButtonUp: {
        // The point stays in the panel's client coordinates: the host reads it as such.
        platform::WindowHandle hostWindow = platform::getParent(handle());
        // Without a parent even a mouse move gets the default handling.
        if (hostWindow == nullptr) break;
        const platform::LResult answer = platform::sendMessage(hostWindow, message, w, l);
        if (message == platform::MsgMouseMove) return answer;
        break;
    }
    case platform::MsgCommand:
        return routeCommand(w, l);
    default:
        break;
    }
    return platform::Dialog::windowProc(message, w, l);
}

platform::LResult MFCPluginDialog::routeCommand(platform::WParam w, platform::LParam l) {
    const platform::LResult result = platform::Dialog::windowProc(platform::MsgCommand, w, l);
    // An edit control that lost the focus hears of it again, from the panel.
    const int id = platform::commandId(w);
    // The control is looked up after the base handling, so one that is gone by then gets no echo.
    if (platform::commandCode(w) == platform::NotifyEditKillFocus && item(id) != nullptr) {
        auto* control = reinterpret_cast<platform::WindowHandle>(l);
        platform::sendMessage(control, platform::MsgCommand, platform::packCommand(id, platform::NotifyEditKillFocus),
                              l);
    }
    return result;
}
