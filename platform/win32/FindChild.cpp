// Finding a child window by class and name: FindWindowEx below the parent.
#include <windows.h>

#include "platform/Platform.h"

namespace platform {

WindowHandle findChildWindow(WindowHandle parent, const char* className, const char* windowName) {
    if (parent == nullptr) return nullptr;
    return FindWindowExA(static_cast<HWND>(parent), nullptr, className, windowName);
}

}  // namespace platform
