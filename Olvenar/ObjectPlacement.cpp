/*
 * Moves points between an object's coordinates and the scene's, and passes pixel, world and line
 * requests to a host view. The forward path builds its matrices once and applies them to each
 * point; the inverse undoes the steps in reverse order. The view calls return the host's own
 * viewHandle to it.
 */
#include "Olvenar/ObjectPlacement.h"

#include <cstring>
#include <limits>

namespace olvenar {

WorldPlacement::WorldPlacement(const ObjectTransform& t)
    : translation{t.translation[0], t.translation[1], t.translation[2]} {
    matScale(scale, t.scale[0], t.scale[1], t.scale[2]);
    matRotation(aboutX, 1, t.rotation[0] * kDegToRad);
    matRotation(aboutY, 2, t.rotation[1] * kDegToRad);
    matRotation(aboutZ, 3, t.rotation[2] * kDegToRad);
}

Vec3 WorldPlacement::operator()(const Vec3& p) const {
    // Scaling comes first, so it acts along the object's own axes. With scale 2, 180 degrees about
    // z and translation (5, 0, 0), point (1, 0, 0) becomes (2, 0, 0), (-2, 0, 0), then (3, 0, 0),
    // up to rounding.
    Vec3 q = matTransformPoint(p.x, p.y, p.z, scale);
    q = matTransformPoint(q.x, q.y, q.z, aboutX);
    q = matTransformPoint(q.x, q.y, q.z, aboutY);
    q = matTransformPoint(q.x, q.y, q.z, aboutZ);
    return q + translation;
}

Vec3 worldPosition(const ObjectTransform& t, const Vec3& p) { return WorldPlacement(t)(p); }

namespace {
// 1 / s, with a zero scale (no inverse) as infinity, without dividing by zero.
double inverseScale(double s) { return s != 0.0 ? 1.0 / s : std::numeric_limits<double>::infinity(); }
}  // namespace

Vec3 objectPosition(const ObjectTransform& t, const Vec3& world) {
    Vec3 q = world;
    translatePoint(q, -t.translation[0], -t.translation[1], -t.translation[2]);
    rotateDegreesZYX(q, -t.rotation[0], -t.rotation[1], -t.rotation[2]);
    // Under a zero scale a coordinate of 2 becomes infinity and one of 0 becomes NaN.
    scalePoint(q, inverseScale(t.scale[0]), inverseScale(t.scale[1]), inverseScale(t.scale[2]));
    return q;
}

ViewInfo blankViewInfo() {
    ViewInfo view;
    // Zeroing also leaves the function pointers null, so the view calls below do nothing until
    // they are set.
    std::memset(&view, 0, sizeof view);
    view.version = ViewInfoVersion;
    return view;
}

ObjectTransform blankObjectTransform() {
    ObjectTransform transform;
    std::memset(&transform, 0, sizeof transform);
    transform.version = ObjectTransformVersion;
    return transform;
}

// On false, x and y keep their old values.
bool viewPixel(const ViewInfo& view, const Vec3& world, int32_t& x, int32_t& y) {
    if (view.worldToScreen == nullptr) return false;
    const Vec3Record in{world.x, world.y, world.z};
    int32_t pixel[2] = {0, 0};
    view.worldToScreen(view.viewHandle, &in, pixel);
    x = pixel[0];
    y = pixel[1];
    return true;
}

bool viewWorld(const ViewInfo& view, int32_t x, int32_t y, Vec3& world) {
    if (view.screenToWorld == nullptr) return false;
    Vec3Record out{0.0, 0.0, 0.0};
    view.screenToWorld(view.viewHandle, x, y, &out);
    world = {out.x, out.y, out.z};
    return true;
}

void viewDrawLine(const ViewInfo& view, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    if (view.drawLine != nullptr) view.drawLine(view.viewHandle, x1, y1, x2, y2, colour);
}

}  // namespace olvenar
