// Headless keyboard focus: one window of the process holds it. Moving it is synchronous, in
// the system's order: the window losing it hears first, then the one gaining it.
#include "platform/Platform.h"
#include "platform/headless/WindowTable.h"

namespace platform {
namespace {
WindowHandle focused = nullptr;

bool isSelfOrAncestor(WindowHandle ancestor, WindowHandle window) {
    for (WindowHandle w = window; w != nullptr; w = getParent(w))
        if (w == ancestor) return true;
    return false;
}
}  // namespace

namespace headless {
void forgetFocus(WindowHandle window) {
    if (focused != nullptr && isSelfOrAncestor(window, focused)) focused = nullptr;
}
}  // namespace headless

WindowHandle setFocus(WindowHandle window) {
    if (window != nullptr && !isWindow(window)) return nullptr;
    const WindowHandle previous = focused;
    if (window == previous) return previous;
    focused = window;
    if (previous != nullptr && isWindow(previous))
        sendMessage(previous, MsgKillFocus, reinterpret_cast<WParam>(window), 0);
    // The window that lost the focus may have moved it on already.
    if (window != nullptr && focused == window && isWindow(window))
        sendMessage(window, MsgSetFocus, reinterpret_cast<WParam>(previous), 0);
    return previous;
}

WindowHandle getFocus() { return focused; }

}  // namespace platform
