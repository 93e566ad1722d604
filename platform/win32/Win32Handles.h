// What the Win32 backend's files share: conversions between the platform's opaque handles and
// colours and the system's own, and the module that holds the calling code.
#pragma once

#include <windows.h>

#include "platform/Drawing.h"
#include "platform/Platform.h"

namespace platform {
namespace win32 {

inline HWND asHwnd(WindowHandle window) { return static_cast<HWND>(window); }
inline HDC asHdc(SurfaceHandle surface) { return static_cast<HDC>(surface); }

// 0x00RRGGBB <-> COLORREF (0x00BBGGRR).
inline COLORREF toColorRef(Color color) {
    return RGB((color >> 16) & 0xFFu, (color >> 8) & 0xFFu, color & 0xFFu);
}
inline Color fromColorRef(COLORREF color) {
    return (static_cast<Color>(GetRValue(color)) << 16) | (static_cast<Color>(GetGValue(color)) << 8) |
           static_cast<Color>(GetBValue(color));
}

inline Rect fromRECT(const RECT& r) {
    return {static_cast<int32_t>(r.left), static_cast<int32_t>(r.top), static_cast<int32_t>(r.right),
            static_cast<int32_t>(r.bottom)};
}
inline RECT toRECT(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

namespace {
// The module that holds this code: a DLL and a program each link their own copy of the
// backend, so window classes and dialog templates are looked up in the caller's own module.
inline HINSTANCE thisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&thisModule), &module);
    return module;
}
}  // namespace

}  // namespace win32
}  // namespace platform
