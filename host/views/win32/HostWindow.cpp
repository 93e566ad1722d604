// Real windows leave unhandled messages to the system.
#include <windows.h>

#include "host/views/HostWindow.h"

namespace host {

platform::LResult defaultWindowResult(platform::WindowHandle window, uint32_t message, platform::WParam w,
                                      platform::LParam l) {
    return DefWindowProcA(static_cast<HWND>(window), message, w, l);
}

}  // namespace host
