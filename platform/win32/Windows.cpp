// Win32 windows: the platform API over user32. Host windows are plain pop-up windows of one
// class registered by the module that creates them; after creation their procedure is the one
// the creator gave, so that subclassing, chaining and handing back act on it as on any window.
#include <windows.h>

#include "platform/Platform.h"
#include "platform/WindowBackend.h"

namespace platform {
namespace {

const char kHostWindowClass[] = "OlvenarHostWindow";

// The module holding this code: a DLL and a program each link their own copy of the backend.
HINSTANCE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}

bool registerHostWindowClass() {
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        // The system's default behaviour until createWindow installs the creator's procedure.
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = thisModule();
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        windowClass.lpszClassName = kHostWindowClass;
        return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

HWND asHwnd(WindowHandle window) { return static_cast<HWND>(window); }

}  // namespace

WindowHandle createWindow(const char* title, WindowProc procedure, const Rect& r) {
    if (procedure == nullptr || !registerHostWindowClass()) return nullptr;
    HWND window = CreateWindowExA(0, kHostWindowClass, title != nullptr ? title : "", WS_POPUP, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, thisModule(), nullptr);
    if (window == nullptr) return nullptr;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    return window;
}

void destroyWindow(WindowHandle window) {
    if (window != nullptr && IsWindow(asHwnd(window))) DestroyWindow(asHwnd(window));
}

bool isWindow(WindowHandle window) { return window != nullptr && IsWindow(asHwnd(window)) != FALSE; }

bool getWindowRect(WindowHandle window, Rect* out) {
    RECT r;
    if (out == nullptr || window == nullptr || !GetWindowRect(asHwnd(window), &r)) return false;
    *out = {static_cast<int32_t>(r.left), static_cast<int32_t>(r.top), static_cast<int32_t>(r.right),
            static_cast<int32_t>(r.bottom)};
    return true;
}

WindowProc getWindowProc(WindowHandle window) {
    if (!isWindow(window)) return nullptr;
    return reinterpret_cast<WindowProc>(GetWindowLongPtrA(asHwnd(window), GWLP_WNDPROC));
}

WindowProc setWindowProc(WindowHandle window, WindowProc procedure) {
    if (!isWindow(window) || procedure == nullptr) return nullptr;
    SetLastError(0);
    LONG_PTR previous = SetWindowLongPtrA(asHwnd(window), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    if (previous == 0 && GetLastError() != 0) return nullptr;
    return reinterpret_cast<WindowProc>(previous);
}

LResult callWindowProc(WindowProc procedure, WindowHandle window, uint32_t message, WParam w, LParam l) {
    if (procedure == nullptr) return 0;
    return CallWindowProcA(reinterpret_cast<WNDPROC>(procedure), asHwnd(window), message, w, l);
}

LResult sendMessage(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return SendMessageA(asHwnd(window), message, w, l);
}

namespace backend {
void keepWindowCodeLoaded() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&keepWindowCodeLoaded), &module);
}
}  // namespace backend

}  // namespace platform
