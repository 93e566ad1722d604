// Win32 drawing surfaces: the platform's surface calls over GDI device contexts.
#include <windows.h>

#include <cstring>

#include "platform/Drawing.h"
#include "platform/win32/Win32Handles.h"

namespace platform {

using win32::asHdc;
using win32::asHwnd;
using win32::fromColorRef;
using win32::toColorRef;

SurfaceHandle beginPaint(WindowHandle window, PaintSession* session) {
    if (session == nullptr) return nullptr;
    PAINTSTRUCT paint{};
    HDC surface = BeginPaint(asHwnd(window), &paint);
    session->surface = surface;
    // In the surface's coordinates: client coordinates, shifted by whatever origin a class or
    // own surface kept from its last use, as the system gives them.
    session->paintRect = win32::fromRECT(paint.rcPaint);
    session->erase = paint.fErase != FALSE;
    return surface;
}

void endPaint(WindowHandle window, const PaintSession& session) {
    // EndPaint reads the surface from the record; the rest is given back as it came.
    PAINTSTRUCT paint{};
    paint.hdc = asHdc(session.surface);
    paint.rcPaint = win32::toRECT(session.paintRect);  // not read by EndPaint
    paint.fErase = session.erase ? TRUE : FALSE;
    EndPaint(asHwnd(window), &paint);
}

SurfaceHandle getSurface(WindowHandle window) { return GetDC(asHwnd(window)); }

void releaseSurface(WindowHandle window, SurfaceHandle surface) { ReleaseDC(asHwnd(window), asHdc(surface)); }

SurfaceHandle createCompatibleSurface(SurfaceHandle like) { return CreateCompatibleDC(asHdc(like)); }

bool deleteSurface(SurfaceHandle surface) { return surface != nullptr && DeleteDC(asHdc(surface)) != FALSE; }

ObjectHandle createCompatibleBitmap(SurfaceHandle like, int width, int height) {
    if (like == nullptr || width <= 0 || height <= 0) return nullptr;
    return CreateCompatibleBitmap(asHdc(like), width, height);
}

ObjectHandle createSolidPen(int width, Color color) { return CreatePen(PS_SOLID, width, toColorRef(color)); }

bool deleteObject(ObjectHandle object) {
    return object != nullptr && DeleteObject(static_cast<HGDIOBJ>(object)) != FALSE;
}

ObjectHandle selectObject(SurfaceHandle surface, ObjectHandle object) {
    if (surface == nullptr || object == nullptr) return nullptr;
    HGDIOBJ previous = SelectObject(asHdc(surface), static_cast<HGDIOBJ>(object));
    return previous == HGDI_ERROR ? nullptr : previous;
}

Point setWindowOrigin(SurfaceHandle surface, int x, int y) {
    POINT previous{0, 0};
    SetWindowOrgEx(asHdc(surface), x, y, &previous);
    return {static_cast<int32_t>(previous.x), static_cast<int32_t>(previous.y)};
}

Point moveTo(SurfaceHandle surface, int x, int y) {
    POINT previous{0, 0};
    MoveToEx(asHdc(surface), x, y, &previous);
    return {static_cast<int32_t>(previous.x), static_cast<int32_t>(previous.y)};
}

bool lineTo(SurfaceHandle surface, int x, int y) { return LineTo(asHdc(surface), x, y) != FALSE; }

Color setTextColor(SurfaceHandle surface, Color color) {
    COLORREF previous = SetTextColor(asHdc(surface), toColorRef(color));
    return previous == CLR_INVALID ? 0xFFFFFFFFu : fromColorRef(previous);
}

int setBackgroundMode(SurfaceHandle surface, int mode) { return SetBkMode(asHdc(surface), mode); }

bool textOut(SurfaceHandle surface, int x, int y, const char* text) {
    if (text == nullptr) return false;
    HDC dc = asHdc(surface);
    // The surface's font, never smoothed: the system font of Windows is a bitmap font, while a
    // system that stands in for it with an outline font would blend the glyphs' edges.
    LOGFONTA description{};
    HFONT crisp = nullptr;
    if (GetObjectA(GetCurrentObject(dc, OBJ_FONT), sizeof description, &description) != 0) {
        description.lfQuality = NONANTIALIASED_QUALITY;
        crisp = CreateFontIndirectA(&description);
    }
    HGDIOBJ previous = crisp != nullptr ? SelectObject(dc, crisp) : nullptr;
    const BOOL written = TextOutA(dc, x, y, text, static_cast<int>(std::strlen(text)));
    if (crisp != nullptr) {
        SelectObject(dc, previous);
        DeleteObject(crisp);
    }
    return written != FALSE;
}

bool fillSolidRect(SurfaceHandle surface, int x, int y, int width, int height, Color color) {
    // An opaque text box of no text: the background colour fills the rectangle.
    HDC dc = asHdc(surface);
    RECT r{x, y, x + width, y + height};
    COLORREF previous = SetBkColor(dc, toColorRef(color));
    BOOL filled = ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    SetBkColor(dc, previous);
    return filled != FALSE;
}

bool bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sx, int sy) {
    return BitBlt(asHdc(target), x, y, width, height, asHdc(source), sx, sy, SRCCOPY) != FALSE;
}

Color getPixel(SurfaceHandle surface, int x, int y) {
    COLORREF pixel = GetPixel(asHdc(surface), x, y);
    return pixel == CLR_INVALID ? 0xFFFFFFFFu : fromColorRef(pixel);
}

}  // namespace platform
