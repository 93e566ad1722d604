// The headless backend's window table and what its parts share about one window: class,
// styles, place, text, focus and paint state, control state and the client area's pixels.
// Internal to the backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {
namespace headless {

struct ComboState {
    std::vector<std::string> items;
    int selection = ComboError;
    bool dropped = false;
};

struct DialogState {
    DialogProc procedure = nullptr;
    int baseX = 0, baseY = 0;  // dialog base units of the template's font
    bool modal = false;
    bool ended = false;
    intptr_t result = 0;
};

struct WindowRecord {
    std::string className;  // as registered
    uint32_t classStyle = 0;
    std::string text;
    WindowProc procedure = nullptr;
    uint32_t style = 0;
    uint32_t exStyle = 0;
    Rect rect;  // window rectangle: parent's client coordinates for a child, else screen
    WindowHandle parent = nullptr;
    int id = 0;
    bool destroying = false;
    // Paint state: the bounding box of every pending request, and whether one asked to erase.
    bool updatePending = false;
    bool erasePending = false;
    Rect update;
    // Control state.
    int check = Unchecked;
    ComboState combo;
    std::unique_ptr<DialogState> dialog;
    // The client area's pixels, 0x00RRGGBB, row by row; empty until the first drawing.
    int clientWidth = 0, clientHeight = 0;
    std::vector<uint32_t> pixels;
};

WindowRecord* findWindow(WindowHandle window);
// Every window in creation order (children after their parents).
std::vector<WindowHandle> allWindows();
std::vector<WindowHandle> childrenOf(WindowHandle parent);

// Case-insensitive equality, as the system compares class names.
bool sameName(const std::string& a, const char* b);

// Sends a command message with a notification from `control` to its parent.
void notifyParent(WindowHandle control, uint32_t code);

// The built-in control classes and the dialog class: their procedures by class name.
WindowProc builtInClassProcedure(const std::string& className);
// Width of the frame on each side, and the caption height, for a window style.
int frameWidth(uint32_t style);
int captionHeight(uint32_t style);
// Where the client area starts inside the window: frame, sunken client edge and title bar.
int clientLeft(const WindowRecord& record);
int clientTop(const WindowRecord& record);
// Recomputes the client size from the window rectangle and resizes the pixel store.
void updateClientArea(WindowRecord& record);

// Visible itself and every parent: only such windows receive paints.
bool isShowing(WindowHandle window);

// Focus: a window that goes away or hides loses the focus without messages.
void forgetFocus(WindowHandle window);
// Paint: marks the window as painted (what beginPaint and the default paint do).
void validateWindow(WindowHandle window);

}  // namespace headless
}  // namespace platform
