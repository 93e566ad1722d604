// How one of the host's views maps the world to its pixels.
//
// View pixels have x to the right and y downwards, (0, 0) at the view's top-left corner. The
// orthographic views show a plane through `centre` at `pixelsPerUnit`:
//   ViewKindXY: x to the right, y up;  ViewKindXZ: x to the right, z up;
//   ViewKindYZ: y to the left, z up.
// ViewKindPerspective is a perspective view of `centre` from a point on `eyeDirection`, `eyeDistance`
// away, z up, drawn at `pixelsPerUnit` at the centre's depth.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "MFCInterface.h"

namespace host {

using Point3 = std::array<double, 3>;

struct ViewMapping {
    int32_t kind = ViewKindXY;
    int32_t width = 320, height = 240;
    Point3 centre{0.0, 0.0, 0.0};
    double pixelsPerUnit = 4.0;
    Point3 eyeDirection{0.6, -0.64, 0.48};  // unit length
    double eyeDistance = 200.0;

    // The pixel of a world position, unrounded; false when it lies behind the eye.
    bool toPixel(const Point3& world, double& px, double& py) const;
    // The world position of a pixel: in the plane of the view through `centre` (for kind 3 the
    // plane facing the eye at the centre's depth).
    Point3 toWorld(double px, double py) const;
};

// A mapping made ready to project many points: the perspective camera worked out once.
class ViewProjection {
public:
    explicit ViewProjection(const ViewMapping& mapping);
    // As ViewMapping::toPixel.
    bool toPixel(const Point3& world, double& px, double& py) const {
        switch (kind) {
            case ViewKindXY: return toPixelAs<ViewKindXY>(world, px, py);
            case ViewKindXZ: return toPixelAs<ViewKindXZ>(world, px, py);
            case ViewKindYZ: return toPixelAs<ViewKindYZ>(world, px, py);
            default: return perspectivePixel(world, px, py);
        }
    }
    // The same for a view known to be of kind Kind (ViewKindPerspective for any other).
    template <int32_t Kind>
    bool toPixelAs(const Point3& world, double& px, double& py) const {
        if constexpr (Kind == ViewKindXY) {
            px = halfW + (world[0] - centre[0]) * pixelsPerUnit;
            py = halfH - (world[1] - centre[1]) * pixelsPerUnit;
        } else if constexpr (Kind == ViewKindXZ) {
            px = halfW + (world[0] - centre[0]) * pixelsPerUnit;
            py = halfH - (world[2] - centre[2]) * pixelsPerUnit;
        } else if constexpr (Kind == ViewKindYZ) {
            px = halfW - (world[1] - centre[1]) * pixelsPerUnit;
            py = halfH - (world[2] - centre[2]) * pixelsPerUnit;
        } else {
            return perspectivePixel(world, px, py);
        }
        return true;
    }
    // As roundedPixel.
    bool toRoundedPixel(const Point3& world, int32_t& x, int32_t& y) const {
        double px = 0.0, py = 0.0;
        if (!toPixel(world, px, py)) return false;
        x = roundedInt(px);
        y = roundedInt(py);
        return true;
    }
    // The nearest whole number (halves round up), clamped to the int32 range (NaN to its least):
    // floor(v + 0.5), found by truncation (floor is a library call on targets without SSE4.1).
    static int32_t roundedInt(double v) {
        const double t = v + 0.5;
        if (!(t >= -2147483647.0)) return INT32_MIN;  // floor(t) <= -2^31, or NaN
        if (t >= 2147483648.0) return INT32_MAX;
        const int32_t i = static_cast<int32_t>(t);
        return static_cast<double>(i) > t ? i - 1 : i;
    }

    // The perspective view's camera: eye, forward, right and up.
    struct Camera {
        Point3 eye, forward, right, up;
    };
    const Camera& camera() const { return eye; }

private:
    bool perspectivePixel(const Point3& world, double& px, double& py) const;
    int32_t kind;
    double halfW, halfH, pixelsPerUnit, eyeDistance;
    Point3 centre;
    Camera eye;
};

// The nearest whole pixel (halves round up), clamped to the int32 range; false behind the eye.
bool roundedPixel(const ViewMapping& mapping, const Point3& world, int32_t& x, int32_t& y);

// Sets all four views to one scale and centre that show every point with a margin. The scale
// is a power of two and the centre lies on the pixel grid, so that a view's corners map to
// world positions exactly and the pixels-per-unit a caller derives from them is exact too.
// Without points the views are unchanged.
void fitViews(std::vector<ViewMapping*> views, const std::vector<Point3>& worldPoints);

// The box around the finite points among those added.
struct WorldBounds {
    Point3 low{}, high{};
    bool any = false;
    void add(const Point3& p) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return;
        for (int k = 0; k < 3; ++k) {
            low[k] = any ? std::min(low[k], p[k]) : p[k];
            high[k] = any ? std::max(high[k], p[k]) : p[k];
        }
        any = true;
    }
    // The box of both: the same as adding the other's points after these.
    void add(const WorldBounds& other) {
        if (!other.any) return;
        for (int k = 0; k < 3; ++k) {
            low[k] = any ? std::min(low[k], other.low[k]) : other.low[k];
            high[k] = any ? std::max(high[k], other.high[k]) : other.high[k];
        }
        any = true;
    }
};
// fitViews over the points of the box.
void fitViews(std::vector<ViewMapping*> views, const WorldBounds& bounds);

}  // namespace host
