// Acting as the user on Win32: each action goes through the real controls' own messages, so
// that the controls send their notifications as they do for a user.
#include <windows.h>

#include <utility>

#include "platform/Input.h"
#include "platform/win32/ModalLoop.h"
#include "platform/win32/Win32Handles.h"

namespace platform {
namespace input {

using win32::asHwnd;

void typeText(WindowHandle control, const std::string& text) {
    if (!isWindow(control)) return;
    HWND edit = asHwnd(control);
    SetFocus(edit);
    // Select everything and type over it: the edit control tells its parent of the change.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void clickButton(WindowHandle button) {
    // A user cannot click a disabled button.
    HWND control = asHwnd(button);
    if (!isWindow(button) || !IsWindowEnabled(control)) return;
    // What the press and release do, step by step. The control's own click (BM_CLICK) goes
    // through the mouse capture, which another program's window can take away in between, and
    // the click would be lost.
    SetFocus(control);
    // An automatic check box toggles first.
    if ((GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
        const LRESULT state = SendMessageA(control, BM_GETCHECK, 0, 0);
        SendMessageA(control, BM_SETCHECK, state == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
    }
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                 reinterpret_cast<LPARAM>(control));
}

void selectListItem(WindowHandle list, int index) {
    if (!isWindow(list)) return;
    HWND combo = asHwnd(list);
    HWND parent = GetParent(combo);
    const int id = GetDlgCtrlID(combo);
    // Setting the selection from code notifies nobody; a user's choice in the open list does.
    const LRESULT before = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    const LRESULT after = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    if (after != before)
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo));
}

void moveFocus(WindowHandle window) { SetFocus(asHwnd(window)); }

void mouse(WindowHandle window, uint32_t message, int x, int y, WParam keys) {
    if (!isWindow(window)) return;
    SendMessageA(asHwnd(window), message, keys, packPoint(x, y));
    processPendingPaints();
}

namespace {

// The script waiting for the next modal loop (one at a time, held by this module).
std::function<void(WindowHandle)>& pendingScript() {
    static std::function<void(WindowHandle)> script;
    return script;
}

// Runs the script inside the dialog's loop, once the dialog shows, then makes sure the loop
// ends: a dialog left open has no user to close it.
void runScript(HWND dialog) {
    std::function<void(WindowHandle)> script = std::move(pendingScript());
    pendingScript() = nullptr;
    if (!IsWindow(dialog)) return;
    if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    if (script) script(dialog);
    if (IsWindow(dialog) && win32::modalState(dialog) == win32::ModalRunning) {
        // As the window's close box would: Cancel; and the loop ends whatever the dialog does.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        if (IsWindow(dialog) && win32::modalState(dialog) == win32::ModalRunning) endDialog(dialog, IDCANCEL);
    }
}

LRESULT CALLBACK waitingProcedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == win32::modalLoopRunsMessage()) {
        // One loop only: the next script needs a new call.
        DestroyWindow(window);
        runScript(reinterpret_cast<HWND>(l));
        return 0;
    }
    return DefWindowProcA(window, message, w, l);
}

}  // namespace

void whenNextModalLoopRuns(std::function<void(WindowHandle dialog)> script) {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = waitingProcedure;
        windowClass.hInstance = win32::thisModule();
        windowClass.lpszClassName = win32::kModalScriptClass;
        return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    if (!registered) return;
    pendingScript() = std::move(script);
    if (win32::waitingModalScript(win32::thisModule()) == nullptr)
        CreateWindowExA(0, win32::kModalScriptClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, win32::thisModule(),
                        nullptr);
}

}  // namespace input
}  // namespace platform
