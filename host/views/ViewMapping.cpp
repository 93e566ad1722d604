#include "host/views/ViewMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace host {
namespace {

double dot(const Point3& a, const Point3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Point3 cross(const Point3& a, const Point3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Point3 normalised(const Point3& a) {
    const double n = std::sqrt(dot(a, a));
    return n > 0.0 ? Point3{a[0] / n, a[1] / n, a[2] / n} : Point3{0.0, 0.0, 1.0};
}

ViewProjection::Camera cameraOf(const ViewMapping& m) {
    const Point3 d = normalised(m.eyeDirection);
    ViewProjection::Camera c;
    c.eye = {m.centre[0] + m.eyeDistance * d[0], m.centre[1] + m.eyeDistance * d[1],
             m.centre[2] + m.eyeDistance * d[2]};
    c.forward = {-d[0], -d[1], -d[2]};
    c.right = normalised(cross(c.forward, {0.0, 0.0, 1.0}));
    c.up = cross(c.right, c.forward);
    return c;
}

}  // namespace

ViewProjection::ViewProjection(const ViewMapping& m)
    : kind(m.kind),
      halfW(m.width / 2.0),
      halfH(m.height / 2.0),
      pixelsPerUnit(m.pixelsPerUnit),
      eyeDistance(m.eyeDistance),
      centre(m.centre),
      eye(kind == ViewKindXY || kind == ViewKindXZ || kind == ViewKindYZ ? Camera{} : cameraOf(m)) {}

bool ViewProjection::perspectivePixel(const Point3& w, double& px, double& py) const {
    const Camera& c = eye;
    const Point3 d{w[0] - c.eye[0], w[1] - c.eye[1], w[2] - c.eye[2]};
    const double depth = dot(d, c.forward);
    if (!(depth > eyeDistance * 1e-3)) return false;
    const double scale = pixelsPerUnit * eyeDistance / depth;
    px = halfW + dot(d, c.right) * scale;
    py = halfH - dot(d, c.up) * scale;
    return true;
}

bool ViewMapping::toPixel(const Point3& w, double& px, double& py) const {
    return ViewProjection(*this).toPixel(w, px, py);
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
    const ViewProjection::Camera c = cameraOf(*this);
    return {centre[0] + across * c.right[0] + up * c.up[0], centre[1] + across * c.right[1] + up * c.up[1],
            centre[2] + across * c.right[2] + up * c.up[2]};
}

bool roundedPixel(const ViewMapping& mapping, const Point3& world, int32_t& x, int32_t& y) {
    return ViewProjection(mapping).toRoundedPixel(world, x, y);
}

void fitViews(std::vector<ViewMapping*> views, const std::vector<Point3>& points) {
    WorldBounds bounds;
    for (const Point3& p : points) bounds.add(p);
    fitViews(std::move(views), bounds);
}

void fitViews(std::vector<ViewMapping*> views, const WorldBounds& bounds) {
    if (!bounds.any || views.empty()) return;
    const Point3& low = bounds.low;
    const Point3& high = bounds.high;
    // Finite points far apart have a distance beyond the doubles: such an extent is taken as the
    // largest double, which the scale's range below makes no different from any huge one.
    auto span = [](double lo, double hi) {
        const double d = hi - lo;
        return std::isfinite(d) ? std::max(d, 1e-6) : std::numeric_limits<double>::max();
    };
    const double extent[3] = {span(low[0], high[0]), span(low[1], high[1]), span(low[2], high[2])};
    // Each orthographic view shows two of the three extents; 80 % of the view is used.
    const int axes[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    double limit = std::numeric_limits<double>::max();
    for (const ViewMapping* v : views) {
        if (v->kind < ViewKindXY || v->kind > ViewKindYZ) continue;
        limit = std::min(limit, 0.8 * v->width / extent[axes[v->kind][0]]);
        limit = std::min(limit, 0.8 * v->height / extent[axes[v->kind][1]]);
    }
    // The power of two is kept in 2^-30 ... 2^30 before it becomes an integer.
    const double power = limit > 0.0 ? std::clamp(std::floor(std::log2(limit)), -30.0, 30.0) : -30.0;
    const double scale = std::ldexp(1.0, static_cast<int>(power));
    Point3 centre;
    for (int k = 0; k < 3; ++k) {
        // The midpoint of two finite numbers whose sum overflows: halved first (the same value
        // whenever the sum is finite and not tiny).
        const double sum = low[k] + high[k];
        const double middle = std::isfinite(sum) ? sum / 2.0 : low[k] / 2.0 + high[k] / 2.0;
        // On the pixel grid; a number too large to scale is on it already (a whole multiple).
        const double scaled = middle * scale;
        centre[k] = std::isfinite(scaled) ? std::round(scaled) / scale : middle;
    }
    const double diagonal = std::sqrt(extent[0] * extent[0] + extent[1] * extent[1] + extent[2] * extent[2]);
    // An eye beyond the doubles would see nothing: it stays as far as they reach.
    const double eyeDistance = std::min(3.0 * diagonal, std::numeric_limits<double>::max() / 4.0);
    for (ViewMapping* v : views) {
        v->centre = centre;
        v->pixelsPerUnit = scale;
        if (v->kind == ViewKindPerspective) v->eyeDistance = eyeDistance;
    }
}

}  // namespace host
