// How a modal dialog of one module meets a script that another module (the host program, a
// test) wants run inside that dialog's loop. Each module links its own copy of the backend, so
// they meet through the system: a hidden window of a known class, owned by the module that
// holds the script, and a registered message that the dialog posts to it when it starts.
#pragma once

#include <windows.h>

#include <cstdint>

namespace platform {
namespace win32 {

// Class and window name of the window that waits for the next modal loop.
constexpr const char kModalScriptClass[] = "OlvenarModalScript";
// Window property of a modal dialog: running its loop, or ended (the loop is about to stop).
constexpr const char kModalDialogProperty[] = "OlvenarModalDialog";
enum ModalState : uintptr_t { ModalRunning = 1, ModalEnded = 2 };
inline uintptr_t modalState(HWND dialog) {
    return reinterpret_cast<uintptr_t>(GetPropA(dialog, kModalDialogProperty));
}
inline void setModalState(HWND dialog, ModalState state) {
    SetPropA(dialog, kModalDialogProperty, reinterpret_cast<HANDLE>(static_cast<uintptr_t>(state)));
}

// Posted to the waiting window with the dialog's window as lParam; the dialog's loop delivers
// it, so the receiver runs inside that loop.
inline UINT modalLoopRunsMessage() {
    static const UINT message = RegisterWindowMessageA("OlvenarModalLoopRuns");
    return message;
}

// The window of this thread that waits for the next modal loop (of module `owner` only, when
// given), or null.
inline HWND waitingModalScript(HINSTANCE owner = nullptr) {
    HWND found = nullptr;
    while ((found = FindWindowExA(HWND_MESSAGE, found, kModalScriptClass, nullptr)) != nullptr) {
        if (GetWindowThreadProcessId(found, nullptr) != GetCurrentThreadId()) continue;
        if (owner == nullptr || reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(found, GWLP_HINSTANCE)) == owner)
            return found;
    }
    return nullptr;
}

}  // namespace win32
}  // namespace platform
