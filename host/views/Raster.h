// A view's picture: RGB pixels, with lines drawn by Bresenham's algorithm and clipped to the
// picture. Colours are 32-bit RGB values with red in the low byte, as the plug-in passes them.
#pragma once

#include <cstdint>
#include <vector>

namespace host {

class Raster {
public:
    Raster() = default;
    Raster(int32_t width, int32_t height) { resize(width, height); }

    void resize(int32_t width, int32_t height);
    void fill(uint32_t colour);
    void plot(int32_t x, int32_t y, uint32_t colour);
    // Every pixel of the line between the two pixel positions, ends included, that lies in the
    // picture; endpoints may lie anywhere in the int32 range.
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
    // The colour at (x, y); 0 outside the picture.
    uint32_t at(int32_t x, int32_t y) const;

    int32_t width() const { return w; }
    int32_t height() const { return h; }
    // Rows top to bottom, three bytes per pixel: red, green, blue.
    const std::vector<uint8_t>& rgb() const { return pixels; }

private:
    bool inside(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    int32_t w = 0, h = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace host
