// What the system does with a message that a host window's own procedure leaves alone.
#pragma once

#include "platform/Platform.h"

namespace host {

platform::LResult defaultWindowResult(platform::WindowHandle window, uint32_t message, platform::WParam w,
                                      platform::LParam l);

}  // namespace host
