// Pictures of windows as PNG: a window's client area as it shows now, or pixels read from one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace host {

bool writeWindowPicture(platform::WindowHandle window, const std::string& pngPath, std::string& error);

// Pixels as the platform reads them (0x00RRGGBB, width × height of them, row by row from the
// top) written as PNG; false with `error` when the file cannot be written.
bool writePixelsAsPng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& pngPath,
                      std::string& error);

}  // namespace host
