/*
 * Draws into a flat byte array of pixels, three bytes each, red first. A 32-bit colour is split
 * into its three low bytes on writing and joined again on reading; its top byte is dropped. Lines
 * whose ends both lie inside are walked in whole numbers, while others are first cut by
 * clipSegment. The size set by resize governs the bounds test that guards every single-pixel
 * access.
 */
#include "host/views/Raster.h"

#include <cmath>
#include <cstdlib>

namespace host {
namespace {

// Liang–Barsky: cuts the segment to the box [lo, hi]²; false when nothing of it is inside.
bool clipSegment(double& x1, double& y1, double& x2, double& y2, double loX, double loY, double hiX, double hiY) {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - loX, hiX - x1, y1 - loY, hiY - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so no t crosses it: it is wholly outside or not
        // limited by the side at all.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters the box and may raise t0; a positive one leaves it and may lower t1.
        // Once the two cross, nothing is left inside.
        if (p[i] < 0.0) {
            if (t > t1) return false;
            if (t > t0) t0 = t;
        } else {
            if (t < t0) return false;
            if (t < t1) t1 = t;
        }
    }
    // The new start is held aside because the new end is still computed from the old x1 and y1.
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
}

}  // namespace

void Raster::resize(int32_t width, int32_t height) {
    // Negative sizes become 0, which keeps the size_t products below from wrapping.
    w = width > 0 ? width : 0;
    h = height > 0 ? height : 0;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 3, 0);
}

void Raster::fill(uint32_t colour) {
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
        pixels[i] = static_cast<uint8_t>(colour & 0xFF);
        pixels[i + 1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
        pixels[i + 2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
    }
}

void Raster::plot(int32_t x, int32_t y, uint32_t colour) {
    if (!inside(x, y)) return;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    pixels[i] = static_cast<uint8_t>(colour & 0xFF);
    pixels[i + 1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    pixels[i + 2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
}

uint32_t Raster::at(int32_t x, int32_t y) const {
    if (!inside(x, y)) return 0;
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
    return static_cast<uint32_t>(pixels[i]) | (static_cast<uint32_t>(pixels[i + 1]) << 8) |
           (static_cast<uint32_t>(pixels[i + 2]) << 16);
}

void Raster::line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    if (w == 0 || h == 0) return;
    int64_t ax = x1, ay = y1, bx = x2, by = y2;
    if (!inside(ax, ay) || !inside(bx, by)) {
        // Far endpoints are first cut to a box one pixel beyond the picture, so that the walk
        // below stays short (the pixels inside may differ from the unclipped walk by rounding).
        double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
        if (!clipSegment(fx1, fy1, fx2, fy2, -1.0, -1.0, w, h)) return;
        ax = std::llround(fx1);
        ay = std::llround(fy1);
        bx = std::llround(fx2);
        by = std::llround(fy2);
    }
    const int64_t dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
    const int64_t sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and error starts at 2; the walk plots (0, 0), (1,
    // 0), (2, 1), (3, 1).
    int64_t error = dx + dy;
    for (;;) {
        if (inside(ax, ay)) plot(static_cast<int32_t>(ax), static_cast<int32_t>(ay), colour);
        if (ax == bx && ay == by) break;
        // Both tests use the error as it was before this step, so one step can move in x and y
        // together.
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            ax += sx;
        }
        if (twice <= dx) {
            error += dx;
            ay += sy;
        }
    }
}

}  // namespace host
