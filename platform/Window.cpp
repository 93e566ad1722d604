#include "platform/Window.h"

#include <map>

#include "platform/WindowBackend.h"

namespace platform {
namespace {

// Which object holds each subclassed window, and the procedure it replaced. An entry whose
// owner is null belongs to a Window destroyed while others were subclassed on top of it: the
// entry keeps forwarding to the replaced procedure until the window goes.
struct Hook {
    Window* owner = nullptr;
    WindowProc previous = nullptr;
};

// Made as the platform starts, before any module's application: an application that is torn
// down as the program ends (its static object's destructor, where a module is still loaded then)
// hands its windows back through a table that still exists.
std::map<WindowHandle, Hook> hookTable;
std::map<WindowHandle, Hook>& hooks() { return hookTable; }

}  // namespace

struct WindowDispatch {
    // The one procedure installed in every subclassed window.
    static LResult OLV_WINDOW_PROC_CALL procedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
        auto it = hooks().find(window);
        if (it == hooks().end()) return 0;
        const Hook hook = it->second;
        LResult result = 0;
        if (hook.owner == nullptr) {
            result = callWindowProc(hook.previous, window, message, w, l);
        } else {
            try {
                result = hook.owner->windowProc(message, w, l);
            } catch (...) {
                result = 0;  // nothing may unwind into the system's message dispatch
            }
        }
        if (message == MsgNcDestroy) forget(window, hook.owner);
        return result;
    }

    // The window is gone: nothing is held any more.
    static void forget(WindowHandle window, Window* owner) {
        auto it = hooks().find(window);
        if (it == hooks().end() || it->second.owner != owner) return;
        hooks().erase(it);
        if (owner != nullptr) {
            owner->window = nullptr;
            owner->previous = nullptr;
        }
    }
};

Window::Window() = default;

Window::~Window() {
    if (window == nullptr) return;
    if (unsubclassWindow()) return;
    auto it = hooks().find(window);
    if (it != hooks().end() && it->second.owner == this) it->second.owner = nullptr;
}

bool Window::subclassWindow(WindowHandle target) {
    if (window != nullptr || !isWindow(target) || hooks().count(target) != 0) return false;
    if (getWindowProc(target) == nullptr) return false;
    // The entry exists before the swap, so that a message arriving at once finds its owner.
    Hook& hook = hooks()[target];
    hook.owner = this;
    hook.previous = getWindowProc(target);
    WindowProc replaced = setWindowProc(target, WindowDispatch::procedure);
    if (replaced == nullptr) {
        hooks().erase(target);
        return false;
    }
    hook.previous = replaced;
    window = target;
    previous = replaced;
    return true;
}

bool Window::unsubclassWindow() {
    if (window == nullptr) return false;
    if (getWindowProc(window) != WindowDispatch::procedure) {
        // Someone's procedure passes messages on to ours: it must stay callable.
        backend::keepWindowCodeLoaded();
        return false;
    }
    setWindowProc(window, previous);
    hooks().erase(window);
    window = nullptr;
    previous = nullptr;
    return true;
}

LResult Window::defaultProc(uint32_t message, WParam w, LParam l) {
    if (window == nullptr || previous == nullptr) return 0;
    return callWindowProc(previous, window, message, w, l);
}

bool Window::preCreateWindow(CreateParams&) { return true; }

LResult Window::windowProc(uint32_t message, WParam w, LParam l) { return defaultProc(message, w, l); }

}  // namespace platform
