// A window's client area as it shows now, written as PNG.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace host {

bool writeWindowPicture(platform::WindowHandle window, const std::string& pngPath, std::string& error);

}  // namespace host
