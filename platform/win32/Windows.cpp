// Win32 windows: the platform API over user32. Host windows are plain pop-up windows of one
// class registered by the module that creates them; after creation their procedure is the one
// the creator gave, so that subclassing, chaining and handing back act on it as on any window.
#include <windows.h>

#include "platform/Platform.h"
#include "platform/WindowBackend.h"
#include "platform/win32/Win32Handles.h"

namespace platform {

using win32::asHwnd;
using win32::thisModule;

namespace {

const char kHostWindowClass[] = "OlvenarHostWindow";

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
    *out = win32::fromRECT(r);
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

// ---- windows of registered classes ---------------------------------------------------------

bool registerWindowClass(const char* className, uint32_t classStyle, WindowProc procedure) {
    if (className == nullptr || *className == '\0' || procedure == nullptr) return false;
    // A class of that name that this module already sees (its own, or a global one) stays as
    // it is: Windows would otherwise register a local class beside a global one.
    WNDCLASSA existing{};
    if (GetClassInfoA(thisModule(), className, &existing)) return true;
    WNDCLASSA windowClass{};
    windowClass.style = classStyle;
    windowClass.lpfnWndProc = reinterpret_cast<WNDPROC>(procedure);
    windowClass.hInstance = thisModule();
    // No cursor, no background brush, no icon: the class's windows answer for all three.
    windowClass.lpszClassName = className;
    return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool unregisterWindowClass(const char* className) {
    return className != nullptr && UnregisterClassA(className, thisModule()) != FALSE;
}

WindowHandle createWindowEx(uint32_t exStyle, const char* className, const char* windowName, uint32_t style,
                            const Rect& r, WindowHandle parent, int id) {
    if (className == nullptr) return nullptr;
    // A child's menu argument is its id; other windows get no menu.
    HMENU menu = (style & WS_CHILD) != 0 ? reinterpret_cast<HMENU>(static_cast<intptr_t>(id)) : nullptr;
    return CreateWindowExA(exStyle, className, windowName != nullptr ? windowName : "", style, r.left, r.top,
                           r.right - r.left, r.bottom - r.top, asHwnd(parent), menu, thisModule(), nullptr);
}

LResult defaultWindowProc(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return DefWindowProcA(asHwnd(window), message, w, l);
}

WindowHandle getParent(WindowHandle window) { return isWindow(window) ? GetParent(asHwnd(window)) : nullptr; }

uint32_t getWindowStyle(WindowHandle window) {
    return isWindow(window) ? static_cast<uint32_t>(GetWindowLongA(asHwnd(window), GWL_STYLE)) : 0;
}

bool getClientRect(WindowHandle window, Rect* out) {
    RECT r;
    if (out == nullptr || !isWindow(window) || !GetClientRect(asHwnd(window), &r)) return false;
    *out = win32::fromRECT(r);
    return true;
}

bool moveWindow(WindowHandle window, const Rect& r) {
    return isWindow(window) &&
           MoveWindow(asHwnd(window), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE) != FALSE;
}

bool showWindow(WindowHandle window, int command) {
    return isWindow(window) && ShowWindow(asHwnd(window), command) != FALSE;
}

bool isWindowVisible(WindowHandle window) { return isWindow(window) && IsWindowVisible(asHwnd(window)) != FALSE; }

bool enableWindow(WindowHandle window, bool enable) {
    // EnableWindow's own answer says whether the window was disabled before; the call cannot
    // fail for a window that exists.
    if (!isWindow(window)) return false;
    EnableWindow(asHwnd(window), enable ? TRUE : FALSE);
    return true;
}

bool isWindowEnabled(WindowHandle window) { return isWindow(window) && IsWindowEnabled(asHwnd(window)) != FALSE; }

bool setWindowText(WindowHandle window, const char* text) {
    return isWindow(window) && SetWindowTextA(asHwnd(window), text != nullptr ? text : "") != FALSE;
}

std::string getWindowText(WindowHandle window) {
    if (!isWindow(window)) return {};
    int length = GetWindowTextLengthA(asHwnd(window));
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    int copied = GetWindowTextA(asHwnd(window), &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

WindowHandle setFocus(WindowHandle window) { return SetFocus(asHwnd(window)); }

WindowHandle getFocus() { return GetFocus(); }

// ---- repainting ----------------------------------------------------------------------------

bool invalidateRect(WindowHandle window, const Rect* rect, bool erase) {
    if (!isWindow(window)) return false;
    RECT r{};
    if (rect != nullptr) r = win32::toRECT(*rect);
    return InvalidateRect(asHwnd(window), rect != nullptr ? &r : nullptr, erase ? TRUE : FALSE) != FALSE;
}

bool updateWindow(WindowHandle window) { return isWindow(window) && UpdateWindow(asHwnd(window)) != FALSE; }

namespace {
BOOL CALLBACK paintPendingParts(HWND window, LPARAM) {
    // Paints the window and its children where they are marked, once each: a procedure that
    // leaves its window unvalidated cannot keep this loop going.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return TRUE;
}
}  // namespace

void processPendingPaints() { EnumThreadWindows(GetCurrentThreadId(), paintPendingParts, 0); }

namespace backend {
void keepWindowCodeLoaded() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCSTR>(&keepWindowCodeLoaded), &module);
}
}  // namespace backend

}  // namespace platform
