// What stands in for Windows: one small, Win32-shaped API with two backends, headless (Linux,
// in-memory windows) and win32 (the real API). Plug-in code reads the same on both.
//
// Message numbers, wParam/lParam packing (x in the low 16 bits, y in the high 16 bits) and the
// meaning of a window procedure are those of Win32. No OS type appears here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#if defined(_WIN32)
#  define OLV_WINDOW_PROC_CALL __stdcall
#else
#  define OLV_WINDOW_PROC_CALL
#endif

namespace platform {

// ---- debug output --------------------------------------------------------------------------
// Sends one trace line (or part of one) to the platform's debug output.
void debugOutput(const char* text);
// Whether this backend keeps the trace for the process to read back (headless: yes).
bool traceIsRecorded();
// The text written since the last call, split after each line feed; clears the record.
std::vector<std::string> takeTraceLines();

// ---- windows and messages ------------------------------------------------------------------
using WindowHandle = void*;
using WParam = uintptr_t;
using LParam = intptr_t;
using LResult = intptr_t;
using WindowProc = LResult(OLV_WINDOW_PROC_CALL*)(WindowHandle, uint32_t message, WParam, LParam);

enum Message : uint32_t {
    MsgDestroy = 0x0002,
    MsgNcDestroy = 0x0082,  // the last message a window receives
    MsgCommand = 0x0111,
    MsgMouseMove = 0x0200,
    MsgLButtonDown = 0x0201,
    MsgLButtonUp = 0x0202,
    MsgRButtonDown = 0x0204,
};

struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

inline LParam packPoint(int x, int y) {
    return static_cast<LParam>(static_cast<uint32_t>(x & 0xFFFF) | (static_cast<uint32_t>(y & 0xFFFF) << 16));
}
inline int pointX(LParam l) { return static_cast<int>(static_cast<uint32_t>(l) & 0xFFFFu); }
inline int pointY(LParam l) { return static_cast<int>((static_cast<uint32_t>(l) >> 16) & 0xFFFFu); }

// Top-level window with the given procedure at screenRect (screen coordinates, client area =
// whole window). Returns null on failure. The creator owns the window.
WindowHandle createWindow(const char* title, WindowProc procedure, const Rect& screenRect);
void destroyWindow(WindowHandle window);
bool isWindow(WindowHandle window);
// The window's rectangle in screen coordinates.
bool getWindowRect(WindowHandle window, Rect* out);
// The window's current procedure, and replacing it (returns the previous one, null on failure).
WindowProc getWindowProc(WindowHandle window);
WindowProc setWindowProc(WindowHandle window, WindowProc procedure);
LResult callWindowProc(WindowProc procedure, WindowHandle window, uint32_t message, WParam w, LParam l);
// Delivers a message synchronously to the window's current procedure.
LResult sendMessage(WindowHandle window, uint32_t message, WParam w, LParam l);

// ---- the module's own resources ------------------------------------------------------------
// Implemented in the backend's module entry, which is linked into each plug-in module.
// String resource `id` of this module, or "" when it has none.
std::string moduleString(int id);
// Handle of icon resource `id` of this module (owned by the module), or null.
void* moduleIcon(int id);

}  // namespace platform
