// The platform's window object (the counterpart of MFC's CWnd): it takes over a window that
// someone else created, so that the window's messages reach windowProc first, passes messages
// on to the procedure it replaced, and hands the window back.
//
// One Window per window at a time. The object does not own the window.
#pragma once

#include <string>

#include "platform/NonCopyable.h"
#include "platform/Platform.h"

namespace platform {

class Window : private NonCopyable {
public:
    Window();
    // Hands a still-subclassed window back; when that is impossible because another procedure
    // was installed on top since, the window keeps passing messages on to the procedure this
    // object replaced.
    virtual ~Window();

    // Takes over `window`. Fails for a handle that names no window, a window that another
    // Window has taken over, or when this object already holds a window.
    bool subclassWindow(WindowHandle window);
    // Restores the procedure that subclassWindow replaced. Fails when nothing is held or when
    // someone else has subclassed the window on top since (removing ourselves would cut them
    // off); the window stays held then.
    bool unsubclassWindow();
    // What a window is made with; preCreateWindow may change it before the window exists.
    struct CreateParams {
        uint32_t exStyle = 0;
        std::string className;
        std::string windowName;
        uint32_t style = 0;
        Rect rect;  // parent's client coordinates for a child
        WindowHandle parent = nullptr;
        int id = 0;
    };
    // Makes a window of a registered class and takes it over at once, so that every message
    // after creation reaches windowProc. Fails when this object already holds a window.
    bool createEx(uint32_t exStyle, const char* className, const char* windowName, uint32_t style, const Rect& rect,
                  WindowHandle parent, int id);
    // Destroys the held window (the object lets go of it on MsgNcDestroy).
    void destroyWindow();
    // The window held, or null.
    WindowHandle handle() const { return window; }
    // Passes a message on to the procedure that subclassWindow replaced and returns its result.
    LResult defaultProc(uint32_t message, WParam w, LParam l);

protected:
    // The creation hook: runs before the window is made and may change what it is made with;
    // returning false cancels the creation.
    virtual bool preCreateWindow(CreateParams& params);
    // Every message of the held window arrives here first; the default passes it on.
    virtual LResult windowProc(uint32_t message, WParam w, LParam l);

private:
    friend struct WindowDispatch;
    WindowHandle window = nullptr;
    WindowProc previous = nullptr;
};

}  // namespace platform
