// Making a window through the window class: the creation hook, then the window, taken over at
// once.
#include "platform/Window.h"

namespace platform {

bool Window::createEx(uint32_t exStyle, const char* className, const char* windowName, uint32_t style,
                      const Rect& rect, WindowHandle parent, int id) {
    if (window != nullptr) return false;
    CreateParams params;
    params.exStyle = exStyle;
    params.className = className != nullptr ? className : "";
    params.windowName = windowName != nullptr ? windowName : "";
    params.style = style;
    params.rect = rect;
    params.parent = parent;
    params.id = id;
    if (!preCreateWindow(params)) return false;
    WindowHandle made = createWindowEx(params.exStyle, params.className.c_str(), params.windowName.c_str(),
                                       params.style, params.rect, params.parent, params.id);
    if (made == nullptr) return false;
    // A window that this object could not take over is not left behind, whatever the reason.
    bool taken = false;
    try {
        taken = subclassWindow(made);
    } catch (...) {
        platform::destroyWindow(made);
        throw;
    }
    if (!taken) platform::destroyWindow(made);
    return taken;
}

void Window::destroyWindow() {
    if (window != nullptr) platform::destroyWindow(window);
}

}  // namespace platform
