// A whole window as it shows now, its frame and title bar included where the system draws
// them, 0x00RRGGBB per pixel, row by row from the top: for pictures of real windows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Platform.h"

namespace host {

// Whether windows are the system's own, drawn as a user sees them (false: the headless
// stand-ins, whose pictures show no real controls).
bool windowsAreReal();

bool readWholeWindowPixels(platform::WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height);

}  // namespace host
