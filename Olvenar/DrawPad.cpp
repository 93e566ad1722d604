#include "Olvenar/DrawPad.h"

#include <cmath>
#include <new>

namespace olvenar {
namespace {

// Mouse positions arrive as two signed 16-bit numbers.
platform::Point mousePosition(platform::LParam l) {
    return {static_cast<int16_t>(platform::pointX(l)), static_cast<int16_t>(platform::pointY(l))};
}

// The pixel position of a point in viewing coordinates after the perspective projection.
bool projectedPixel(Vec3 q, const Vec3& eye, platform::Point* out) {
    projectPoint(q, eye, true);
    return pixelPosition(q.x, q.y, out);
}

}  // namespace

bool pixelPosition(double x, double y, platform::Point* out) {
    // Truncation towards zero keeps every value above -2^31 - 1 and below 2^31 in range.
    const auto fits = [](double v) { return std::isfinite(v) && v > -2147483649.0 && v < 2147483648.0; };
    if (!fits(x) || !fits(y)) return false;
    out->x = static_cast<int32_t>(x);
    out->y = static_cast<int32_t>(y);
    return true;
}

DrawPad::~DrawPad() {
    if (handle() != nullptr) destroyWindow();
}

void DrawPad::setPoints(int32_t count, const Vec3* array) {
    pointCount = count;
    points = array;
}

DrawPad::Picture DrawPad::picture(int32_t width, int32_t height) const {
    Picture drawn;
    drawn.cx = width / 2;
    drawn.cy = height / 2;
    Matrix4 viewing;
    matViewing(viewing, eyePoint, viewVector);

    const Vec3 axisEnds[3] = {{10.0, 0.0, 0.0}, {0.0, 10.0, 0.0}, {0.0, 0.0, 10.0}};
    for (int k = 0; k < 3; ++k) {
        const Vec3 origin = matTransformPoint(0.0, 0.0, 0.0, viewing);
        const Vec3 end = matTransformPoint(axisEnds[k].x, axisEnds[k].y, axisEnds[k].z, viewing);
        Axis& axis = drawn.axes[k];
        axis.drawn = projectedPixel(origin, viewVector, &axis.from) && projectedPixel(end, viewVector, &axis.to);
    }

    // The last three points are never drawn; y is mirrored against the axes.
    if (points == nullptr || pointCount < 4) return drawn;
    // Without room for the line the paint shows the axes alone.
    try {
        drawn.line.reserve(static_cast<size_t>(pointCount - 3));
    } catch (const std::bad_alloc&) {
        return drawn;
    }
    for (int32_t i = 0; i + 3 < pointCount; ++i) {
        const Vec3& p = points[i];
        platform::Point at;
        if (projectedPixel(matTransformPoint(p.x, -p.y, p.z, viewing), viewVector, &at)) drawn.line.push_back(at);
    }
    return drawn;
}

bool DrawPad::preCreateWindow(CreateParams& params) {
    params.style &= ~static_cast<uint32_t>(platform::StyleBorder | platform::StyleThickFrame);
    return Window::preCreateWindow(params);
}

platform::LResult DrawPad::windowProc(uint32_t message, platform::WParam w, platform::LParam l) {
    switch (message) {
    case platform::MsgPaint:
        paint();
        return 0;
    case platform::MsgEraseBackground:
        return 0;  // nothing erased: the paint covers every pixel
    case platform::MsgSize: {
        const platform::LResult result = defaultProc(message, w, l);
        platform::invalidateRect(handle(), nullptr, true);
        return result;
    }
    case platform::MsgLButtonDown:
        lastMouse = mousePosition(l);
        rotating = true;
        return 0;
    case platform::MsgMouseMove: {
        // The mouse is not captured: a release outside the pad is never seen, and the view
        // keeps turning whenever the pointer is back over the pad.
        if (rotating) {
            const platform::Point at = mousePosition(l);
            dragStep(at.x, at.y);
        }
        return 0;
    }
    case platform::MsgLButtonUp:
        rotating = false;
        return 0;
    default:
        return defaultProc(message, w, l);
    }
}

void DrawPad::dragStep(int32_t x, int32_t y) {
    const int32_t dx = x - lastMouse.x;
    const int32_t dy = y - lastMouse.y;
    Matrix4 turn;
    matRotation(turn, 2, dx * kPi / 180.0);
    viewVector = matTransformPoint(viewVector.x, viewVector.y, viewVector.z, turn);
    matRotation(turn, 1, dy * kPi / 180.0);
    viewVector = matTransformPoint(viewVector.x, viewVector.y, viewVector.z, turn);
    lastMouse = {x, y};
    platform::invalidateRect(handle(), nullptr, true);
}

// Everything is drawn off screen and copied in one step, so that a drag does not flicker.
void DrawPad::paint() {
    platform::PaintSession session;
    platform::SurfaceHandle window = platform::beginPaint(handle(), &session);
    platform::Rect client;
    platform::getClientRect(handle(), &client);
    const int32_t width = client.right - client.left;
    const int32_t height = client.bottom - client.top;
    if (window == nullptr || width <= 0 || height <= 0) {
        platform::endPaint(handle(), session);
        return;
    }
    const Picture drawn = picture(width, height);
    const int32_t cx = drawn.cx, cy = drawn.cy;
    // The class has one surface for all its windows: its origin goes back after the paint.
    const platform::Point oldOrigin = platform::setWindowOrigin(window, -cx, -cy);

    platform::SurfaceHandle canvas = platform::createCompatibleSurface(window);
    platform::ObjectHandle bitmap = platform::createCompatibleBitmap(window, width, height);
    platform::ObjectHandle oldBitmap = platform::selectObject(canvas, bitmap);
    platform::setWindowOrigin(canvas, -cx, -cy);
    // A failed fill or copy leaves a wrong picture for one paint; the paint goes on.
    platform::fillSolidRect(canvas, -cx, -cy, width, height, platform::ColorBlack);

    platform::ObjectHandle white = platform::createSolidPen(1, platform::ColorWhite);
    platform::ObjectHandle oldPen = platform::selectObject(canvas, white);
    platform::setTextColor(canvas, platform::ColorWhite);
    platform::setBackgroundMode(canvas, platform::BackgroundTransparent);
    platform::textOut(canvas, -cx + 3, cy - 20, kLabel);
    for (const Axis& axis : drawn.axes) {
        if (!axis.drawn) continue;
        platform::moveTo(canvas, axis.from.x, axis.from.y);
        platform::lineTo(canvas, axis.to.x, axis.to.y);
    }
    platform::selectObject(canvas, oldPen);

    if (!drawn.line.empty()) {
        platform::ObjectHandle green = platform::createSolidPen(1, platform::ColorGreen);
        oldPen = platform::selectObject(canvas, green);
        platform::moveTo(canvas, drawn.line[0].x, drawn.line[0].y);
        for (size_t i = 1; i < drawn.line.size(); ++i) platform::lineTo(canvas, drawn.line[i].x, drawn.line[i].y);
        platform::selectObject(canvas, oldPen);
        platform::deleteObject(green);
    }

    platform::bitBlt(window, -cx, -cy, width, height, canvas, -cx, -cy);
    platform::selectObject(canvas, oldBitmap);
    platform::deleteObject(white);
    platform::deleteObject(bitmap);
    platform::deleteSurface(canvas);
    platform::setWindowOrigin(window, oldOrigin.x, oldOrigin.y);
    platform::endPaint(handle(), session);
}

}  // namespace olvenar
