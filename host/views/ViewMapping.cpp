/*
 * Converts between world positions and view pixels, and picks a common scale and centre for a set
 * of views. The three orthographic kinds drop one world axis, and any other kind goes through a
 * camera derived from the mapping at each call. toPixel and toWorld use the same axes and signs,
 * so they undo each other in the plane through the centre, up to rounding. roundedPixel builds on
 * toPixel, and fitViews changes the mappings that later calls read.
 */
#include "host/views/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {
namespace {

double dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Point3 cross(const Point3& a, const Point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Point3 normalised(const Point3& a) {
    const double n = std::sqrt(dot(a, a));
    // A zero vector, or one whose length is NaN, gives the z axis instead of a division by zero.
    return n > 0.0 ? Point3{a[0] / n, a[1] / n, a[2] / n} : Point3{0.0, 0.0, 1.0};
}

// The camera of the perspective view: eye, forward, right and up.
struct Camera {
    Point3 eye, forward, right, up;
};

Camera camera(const ViewMapping& m) {
    const Point3 d = normalised(m.eyeDirection);
    Camera c;
    c.eye = {m.centre[0] + m.eyeDistance * d[0], m.centre[1] + m.eyeDistance * d[1],
             m.centre[2] + m.eyeDistance * d[2]};
    c.forward = {-d[0], -d[1], -d[2]};
    c.right = normalised(cross(c.forward, {0.0, 0.0, 1.0}));
    // Right and forward are perpendicular unit vectors, so their cross product already has unit
    // length.
    c.up = cross(c.right, c.forward);
    return c;
}

}  // namespace

bool ViewMapping::toPixel(const Point3& w, double& px, double& py) const {
    const double halfW = width / 2.0, halfH = height / 2.0;
    const double dx = w[0] - centre[0], dy = w[1] - centre[1], dz = w[2] - centre[2];
    switch (kind) {
        case ViewKindXY:
            // With a 320 by 240 view, 4 pixels per unit and the centre at the origin, (10, 5, 0)
            // gives px = 160 + 40 = 200 and py = 120 - 20 = 100.
            px = halfW + dx * pixelsPerUnit;
            py = halfH - dy * pixelsPerUnit;
            return true;
        case ViewKindXZ:
            px = halfW + dx * pixelsPerUnit;
            py = halfH - dz * pixelsPerUnit;
            return true;
        case ViewKindYZ:
            px = halfW - dy * pixelsPerUnit;
            py = halfH - dz * pixelsPerUnit;
            return true;
        default: break;
    }
    const Camera c = camera(*this);
    const Point3 d{w[0] - c.eye[0], w[1] - c.eye[1], w[2] - c.eye[2]};
    const double depth = dot(d, c.forward);
    // Points just in front of the eye are refused too, since the division by depth would blow up;
    // the negated test also refuses a NaN depth.
    if (!(depth > eyeDistance * 1e-3)) return false;
    // At the centre's depth this is pixelsPerUnit itself; at twice that depth it is half as much.
    const double scale = pixelsPerUnit * eyeDistance / depth;
    px = halfW + dot(d, c.right) * scale;
    py = halfH - dot(d, c.up) * scale;
    return true;
}

Point3 ViewMapping::toWorld(double px, double py) const {
    const double across = (px - width / 2.0) / pixelsPerUnit;
    const double up = (height / 2.0 - py) / pixelsPerUnit;
    switch (kind) {
        case ViewKindXY: return {centre[0] + across, centre[1] + up, centre[2]};
        case ViewKindXZ: return {centre[0] + across, centre[1], centre[2] + up};
        case ViewKindYZ: return {centre[0], centre[1] - across, centre[2] + up};
        default: break;
    }
    const Camera c = camera(*this);
    return {centre[0] + across * c.right[0] + up * c.up[0], centre[1] + across * c.right[1] + up * c.up[1],
            centre[2] + across * c.right[2] + up * c.up[2]};
}

bool roundedPixel(const ViewMapping& mapping, const Point3& world, int32_t& x, int32_t& y) {
    double px = 0.0, py = 0.0;
    if (!mapping.toPixel(world, px, py)) return false;
    auto toInt = [](double v) {
        const double r = std::floor(v + 0.5);
        // Written as a negation so that NaN ends here and does not reach the cast, which is
        // undefined for it.
        if (!(r > -2147483648.0)) return std::numeric_limits<int32_t>::min();
        if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
        return static_cast<int32_t>(r);
    };
    x = toInt(px);
    y = toInt(py);
    return true;
}

void fitViews(std::vector<ViewMapping*> views, const std::vector<Point3>& points) {
    Point3 low{}, high{};
    bool any = false;
    for (const Point3& p : points) {
        // One infinite or NaN coordinate would spoil the whole box, so the point is left out.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) continue;
        for (int k = 0; k < 3; ++k) {
            low[k] = any ? std::min(low[k], p[k]) : p[k];
            high[k] = any ? std::max(high[k], p[k]) : p[k];
        }
        any = true;
    }
    if (!any || views.empty()) return;
    // The floor of 1e-6 keeps a flat or single-point scene from dividing by zero below.
    const double extent[3] = {std::max(high[0] - low[0], 1e-6), std::max(high[1] - low[1], 1e-6),
                              std::max(high[2] - low[2], 1e-6)};
    // Each orthographic view shows two of the three extents; 80 % of the view is used.
    const int axes[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    double limit = std::numeric_limits<double>::max();
    for (const ViewMapping* v : views) {
        // The perspective view sets no limit of its own but still receives the common scale and
        // centre.
        if (v->kind < ViewKindXY || v->kind > ViewKindYZ) continue;
        limit = std::min(limit, 0.8 * v->width / extent[axes[v->kind][0]]);
        limit = std::min(limit, 0.8 * v->height / extent[axes[v->kind][1]]);
    }
    // Rounded down, so the scene still fits. Extents 10, 20 and 5 in 320 by 240 views give a
    // tightest limit of 192 / 20 = 9.6, hence a scale of 8.
    const double scale = std::ldexp(1.0, std::clamp(static_cast<int>(std::floor(std::log2(limit))), -30, 30));
    Point3 centre;
    // Snaps to multiples of 1 / scale: at scale 8, a middle of 3.3 becomes 26 / 8 = 3.25.
    for (int k = 0; k < 3; ++k) centre[k] = std::round((low[k] + high[k]) / 2.0 * scale) / scale;
    const double diagonal = std::sqrt(extent[0] * extent[0] + extent[1] * extent[1] + extent[2] * extent[2]);
    for (ViewMapping* v : views) {
        v->centre = centre;
        v->pixelsPerUnit = scale;
        if (v->kind == ViewKindPerspective) {
            v->eyeDistance = 3.0 * diagonal;
        }
    }
}

}  // namespace host
