// Drawing surfaces, GDI-shaped: a surface (device context) of a window or an off-screen bitmap,
// solid pens, lines, text, solid fills and block copies. Colours are 0x00RRGGBB here (the
// backend converts to the system's order). Coordinates are logical: device = logical - origin.
//
// Lines are drawn as GDI draws them: from the current position up to, but not including, the
// end point, which becomes the current position.
#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace platform {

using SurfaceHandle = void*;  // a device context
using ObjectHandle = void*;   // a pen or a bitmap

using Color = uint32_t;  // 0x00RRGGBB
constexpr Color ColorBlack = 0x000000;
constexpr Color ColorWhite = 0xFFFFFF;
constexpr Color ColorGreen = 0x00FF00;

struct Point {
    int32_t x = 0, y = 0;
};

// Between beginPaint and endPaint: the window's surface for MsgPaint; validates the window.
struct PaintSession {
    SurfaceHandle surface = nullptr;
    Rect paintRect;  // the part to repaint, client coordinates
    bool erase = false;
};
SurfaceHandle beginPaint(WindowHandle window, PaintSession* session);
void endPaint(WindowHandle window, const PaintSession& session);
// A window's surface outside painting; released with releaseSurface.
SurfaceHandle getSurface(WindowHandle window);
void releaseSurface(WindowHandle window, SurfaceHandle surface);

// An off-screen surface like `like`; it draws into the bitmap selected into it.
SurfaceHandle createCompatibleSurface(SurfaceHandle like);
bool deleteSurface(SurfaceHandle surface);
ObjectHandle createCompatibleBitmap(SurfaceHandle like, int width, int height);
ObjectHandle createSolidPen(int width, Color color);
bool deleteObject(ObjectHandle object);
// Selects a pen or a bitmap into the surface; returns the one it replaces (null on failure).
ObjectHandle selectObject(SurfaceHandle surface, ObjectHandle object);

// Sets the logical point that maps to the device point (0, 0); returns the previous one.
Point setWindowOrigin(SurfaceHandle surface, int x, int y);
Point moveTo(SurfaceHandle surface, int x, int y);
bool lineTo(SurfaceHandle surface, int x, int y);
Color setTextColor(SurfaceHandle surface, Color color);
// Transparent: text leaves the pixels between its glyphs as they are.
enum BackgroundMode : int { BackgroundTransparent = 1, BackgroundOpaque = 2 };
int setBackgroundMode(SurfaceHandle surface, int mode);
// Text with its top left corner at (x, y), in the surface's font.
bool textOut(SurfaceHandle surface, int x, int y, const char* text);
// Fills the rectangle (x, y, width, height) with one colour (FillSolidRect).
bool fillSolidRect(SurfaceHandle surface, int x, int y, int width, int height, Color color);
// Copies width x height pixels from (sx, sy) of `source` to (x, y) of `target` (SRCCOPY).
bool bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sx, int sy);
// One pixel of the surface in logical coordinates, or 0xFFFFFFFF outside it.
Color getPixel(SurfaceHandle surface, int x, int y);

}  // namespace platform
