/*
 * Turns 0x00RRGGBB pixels into the three-byte form writePngFile expects, either from a window read
 * here or from pixels the caller already has.
 */
#include "host/pictures/WindowPicture.h"

#include "host/pictures/PngFile.h"

namespace host {

bool writeWindowPicture(platform::WindowHandle window, const std::string& pngPath, std::string& error) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // The count is checked because the PNG encoder reads width × height pixels without knowing the
    // buffer's length.
    if (!platform::readWindowPixels(window, &pixels, &width, &height) || width <= 0 || height <= 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        error = "the window's pixels cannot be read";
        return false;
    }
    return writePixelsAsPng(pixels, width, height, pngPath, error);
}

bool writePixelsAsPng(const std::vector<uint32_t>& pixels, int width, int height, const std::string& pngPath,
                      std::string& error) {
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.size() * 3);
    for (uint32_t p : pixels) {
        // Each cast keeps the low eight bits: 0x00112233 becomes 0x11, 0x22, 0x33.
        rgb.push_back(static_cast<uint8_t>(p >> 16));
        rgb.push_back(static_cast<uint8_t>(p >> 8));
        rgb.push_back(static_cast<uint8_t>(p));
    }
    return writePngFile(pngPath, width, height, rgb.data(), error);
}

}  // namespace host
