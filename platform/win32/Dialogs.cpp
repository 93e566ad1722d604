// Win32 dialogs: ending them, their controls by id and their dialog units. The dialogs
// themselves are made beside each module's resources (platform/module/win32/ModuleResources.cpp).
#include <windows.h>

#include "platform/Platform.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/Win32Handles.h"

namespace platform {

using win32::asHwnd;

bool endDialog(WindowHandle dialog, intptr_t result) {
    if (!isWindow(dialog)) return false;
    HWND window = asHwnd(dialog);
    if (win32::modalState(window) == 0) return DestroyWindow(window) != FALSE;
    // The modal loop destroys the window once it sees the end; the mark goes with the window.
    win32::setModalState(window, win32::ModalEnded);
    return EndDialog(window, result) != FALSE;
}

void clearDialogProcedure(WindowHandle dialog) {
    if (isWindow(dialog)) SetWindowLongPtrA(asHwnd(dialog), DWLP_DLGPROC, 0);
}

WindowHandle getDialogItem(WindowHandle dialog, int id) {
    return isWindow(dialog) ? GetDlgItem(asHwnd(dialog), id) : nullptr;
}

int getDialogControlId(WindowHandle control) { return isWindow(control) ? GetDlgCtrlID(asHwnd(control)) : 0; }

bool mapDialogRect(WindowHandle dialog, Rect* rect) {
    if (rect == nullptr || !isWindow(dialog)) return false;
    RECT r = win32::toRECT(*rect);
    if (!MapDialogRect(asHwnd(dialog), &r)) return false;
    *rect = win32::fromRECT(r);
    return true;
}

}  // namespace platform
