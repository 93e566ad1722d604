// The picture of a window's client area as it shows now, written as PNG.
#pragma once

#include <string>

#include "platform/Platform.h"

namespace host {

// Reads the window back through the platform and writes its pixels; false with a message when
// the window cannot be read or the file cannot be written.
bool writeWindowPicture(platform::WindowHandle window, const std::string& pngPath, std::string& error);

}  // namespace host
