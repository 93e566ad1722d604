// Headless windows draw no frame of their own: the whole window is its client area.
#include "host/pictures/WindowFrame.h"

namespace host {

bool windowsAreReal() { return false; }

bool readWholeWindowPixels(platform::WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height) {
    return platform::readWindowPixels(window, pixels, width, height);
}

}  // namespace host
