// What stands in for Windows: one small, Win32-shaped API with two backends, headless (Linux,
// in-memory windows) and win32 (the real API). Plug-in code reads the same on both.
//
// Message numbers, wParam/lParam packing (x in the low 16 bits, y in the high 16 bits) and the
// meaning of a window procedure are those of Win32. No OS type appears here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Abi.h"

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
    MsgCreate = 0x0001,
    MsgDestroy = 0x0002,
    MsgSize = 0x0005,
    MsgSetFocus = 0x0007,
    MsgKillFocus = 0x0008,
    MsgSetText = 0x000C,
    MsgGetText = 0x000D,
    MsgGetTextLength = 0x000E,
    MsgPaint = 0x000F,
    MsgClose = 0x0010,
    MsgEraseBackground = 0x0014,
    MsgShowWindow = 0x0018,
    MsgSetCursor = 0x0020,
    MsgNcDestroy = 0x0082,  // the last message a window receives
    MsgInitDialog = 0x0110,
    MsgCommand = 0x0111,
    MsgCtlColorEdit = 0x0133,
    MsgCtlColorListBox = 0x0134,
    MsgCtlColorButton = 0x0135,
    MsgCtlColorDialog = 0x0136,
    MsgCtlColorStatic = 0x0138,
    MsgMouseMove = 0x0200,
    MsgLButtonDown = 0x0201,
    MsgLButtonUp = 0x0202,
    MsgRButtonDown = 0x0204,
    // Button and combo-box control messages, with their Win32 numbers.
    MsgButtonGetCheck = 0x00F0,
    MsgButtonSetCheck = 0x00F1,
    MsgButtonClick = 0x00F5,
    MsgComboAddString = 0x0143,
    MsgComboGetCount = 0x0146,
    MsgComboGetCurSel = 0x0147,
    MsgComboGetLbText = 0x0148,
    MsgComboGetLbTextLen = 0x0149,
    MsgComboResetContent = 0x014B,
    MsgComboSetCurSel = 0x014E,
    MsgComboShowDropDown = 0x014F,
};

// Notification codes, the high 16 bits of a command message's wParam (the low 16 bits hold
// the control id, lParam the control's window).
enum Notification : uint32_t {
    NotifyButtonClicked = 0,      // BN_CLICKED
    NotifyComboSelChange = 1,     // CBN_SELCHANGE
    NotifyComboKillFocus = 4,     // CBN_KILLFOCUS
    NotifyComboCloseUp = 8,       // CBN_CLOSEUP
    NotifyEditChange = 0x0300,    // EN_CHANGE
    NotifyEditKillFocus = 0x0200, // EN_KILLFOCUS (512)
};

inline WParam packCommand(int id, uint32_t code) {
    return static_cast<WParam>((static_cast<uint32_t>(id) & 0xFFFFu) | (code << 16));
}
inline int commandId(WParam w) { return static_cast<int>(static_cast<uint32_t>(w) & 0xFFFFu); }
inline uint32_t commandCode(WParam w) { return (static_cast<uint32_t>(w) >> 16) & 0xFFFFu; }

// Window styles, class styles and results with their Win32 values.
enum WindowStyle : uint32_t {
    StyleOverlapped = 0x00000000u,
    StyleTabStop = 0x00010000u,
    StyleGroup = 0x00020000u,
    StyleThickFrame = 0x00040000u,
    StyleSysMenu = 0x00080000u,
    StyleDialogFrame = 0x00400000u,
    StyleBorder = 0x00800000u,
    StyleCaption = 0x00C00000u,  // StyleBorder | StyleDialogFrame
    StyleDisabled = 0x08000000u,
    StyleVisible = 0x10000000u,
    StyleChild = 0x40000000u,
    StylePopup = 0x80000000u,
};
enum ClassStyle : uint32_t {
    ClassStyleClassDC = 0x0040u,
    ClassStyleGlobalClass = 0x4000u,
};
enum DialogResult : int { ResultOk = 1, ResultCancel = 2 };
enum ShowCommand : int { ShowHide = 0, ShowNormal = 1 };
enum ButtonCheck : int { Unchecked = 0, Checked = 1 };
constexpr int ComboError = -1;  // CB_ERR: no selection
// Key-state flags of mouse messages.
constexpr WParam KeyLeftButton = 0x0001;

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

// ---- windows of registered classes, child windows, their state ---------------------------
// Registers a window class whose procedure is `procedure` (for windows the platform::Window
// class creates, the procedure that receives messages until the window is taken over). The
// class has the given class styles and no cursor, no background brush and no icon.
// Registering a name twice succeeds and keeps the first registration.
bool registerWindowClass(const char* className, uint32_t classStyle, WindowProc procedure);
// Removes a class that this module registered. Fails while a window of the class exists. The
// system keeps a library's classes after the library is unloaded, procedure address and all, so
// a module removes its classes before it goes.
bool unregisterWindowClass(const char* className);
// A window of a registered class. `rect` is in the parent's client coordinates for a child
// (StyleChild), in screen coordinates otherwise. `id` is the child id (0 for none).
// Returns null on failure.
WindowHandle createWindowEx(uint32_t exStyle, const char* className, const char* windowName, uint32_t style,
                            const Rect& rect, WindowHandle parent, int id);
// The default procedure of the system (DefWindowProc).
LResult defaultWindowProc(WindowHandle window, uint32_t message, WParam w, LParam l);
WindowHandle getParent(WindowHandle window);
// A child window of `parent` with that class and window name (null matches any), or null: how
// a host finds the window that a plug-in made inside one of its windows.
WindowHandle findChildWindow(WindowHandle parent, const char* className, const char* windowName);
uint32_t getWindowStyle(WindowHandle window);
// Client rectangle: left = top = 0, right = width, bottom = height.
bool getClientRect(WindowHandle window, Rect* out);
// Moves/resizes; rect in the parent's client coordinates for a child. Sends MsgSize.
bool moveWindow(WindowHandle window, const Rect& rect);
bool showWindow(WindowHandle window, int command);
bool isWindowVisible(WindowHandle window);
bool enableWindow(WindowHandle window, bool enable);
bool isWindowEnabled(WindowHandle window);
bool setWindowText(WindowHandle window, const char* text);
std::string getWindowText(WindowHandle window);
// Focus moves synchronously: the window losing it gets MsgKillFocus (a control then notifies
// its parent), the new one MsgSetFocus. Returns the window that had the focus.
WindowHandle setFocus(WindowHandle window);
WindowHandle getFocus();
// Marks the whole client area (rect null) or a part of it for repainting; the paint comes
// later, from the message loop, or at once with updateWindow. Several requests merge into one.
bool invalidateRect(WindowHandle window, const Rect* rect, bool erase);
// Sends MsgPaint now when part of the window is marked for repainting.
bool updateWindow(WindowHandle window);
// Delivers every pending paint of every window (what a message loop does when it is idle).
void processPendingPaints();

// ---- dialogs -------------------------------------------------------------------------------
// A dialog procedure: returns non-zero when it handled the message (Win32 DLGPROC).
using DialogProc = intptr_t(OLV_WINDOW_PROC_CALL*)(WindowHandle, uint32_t message, WParam, LParam);
// Both are implemented beside the module's resources (each plug-in module links its own), so
// that `templateId` names a dialog template of the calling module. The dialog procedure gets
// MsgInitDialog with `initParam` as lParam once the dialog and its controls exist, and the
// lists already hold the items of the module's dialog initialisation data for the template
// (resource type 240, RT_DLGINIT, as MFC reads it: CB_ADDSTRING records).
// Modeless: a dialog as a child (or owned pop-up) of `parent`; returns its window or null.
WindowHandle createDialog(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam);
// Modal: runs the dialog's own message loop until endDialog; returns the result given there,
// or -1 when the dialog could not be made. `parent` may be null.
intptr_t dialogBox(int templateId, WindowHandle parent, DialogProc procedure, LParam initParam);
// Ends a modal dialog's loop with `result` (the window is destroyed when the loop ends) or
// destroys a modeless one.
bool endDialog(WindowHandle dialog, intptr_t result);
// Leaves the dialog with the system's dialog handling alone: for a dialog that its maker can
// neither keep nor destroy (a window of another thread, when the maker's module goes).
void clearDialogProcedure(WindowHandle dialog);
// The child control with id `id`, or null.
WindowHandle getDialogItem(WindowHandle dialog, int id);
int getDialogControlId(WindowHandle control);
// Converts a rectangle in dialog units to pixels for the dialog's font, as Windows does.
bool mapDialogRect(WindowHandle dialog, Rect* rect);

// ---- reading a window back (tests, the reference host, pictures) ---------------------------
// The window's client area as it shows now, 0x00RRGGBB per pixel, row by row from the top.
bool readWindowPixels(WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height);
// The same of the whole window, its frame and title bar included where the system draws them
// (a headless window draws none: the whole window is its client area).
bool readWholeWindowPixels(WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height);
// Whether windows are the system's own, drawn as a user sees them (headless: no; its pictures
// show no real controls).
bool windowsAreReal();

// ---- the module's own resources ------------------------------------------------------------
// Implemented in the backend's module entry, which is linked into each plug-in module.
// String resource `id` of this module, or "" when it has none.
std::string moduleString(int id);
// Handle of icon resource `id` of this module (owned by the module), or null.
void* moduleIcon(int id);

}  // namespace platform
