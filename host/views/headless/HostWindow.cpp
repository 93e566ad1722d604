// The headless windows have no system behaviour behind them: an unhandled message answers 0.
#include "host/views/HostWindow.h"

namespace host {

platform::LResult defaultWindowResult(platform::WindowHandle, uint32_t, platform::WParam, platform::LParam) {
    return 0;
}

}  // namespace host
