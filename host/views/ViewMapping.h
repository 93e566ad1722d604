// How one of the host's views maps the world to its pixels.
//
// View pixels have x to the right and y downwards, (0, 0) at the view's top-left corner. The
// orthographic views show a plane through `centre` at `pixelsPerUnit`:
//   ViewKindXY: x to the right, y up;  ViewKindXZ: x to the right, z up;
//   ViewKindYZ: y to the left, z up.
// ViewKindPerspective is a perspective view of `centre` from a point on `eyeDirection`, `eyeDistance`
// away, z up, drawn at `pixelsPerUnit` at the centre's depth.
#pragma once

#include <array>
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

// The nearest whole pixel (halves round up), clamped to the int32 range; false behind the eye.
bool roundedPixel(const ViewMapping& mapping, const Point3& world, int32_t& x, int32_t& y);

// Sets all four views to one scale and centre that show every point with a margin. The scale
// is a power of two and the centre lies on the pixel grid, so that a view's corners map to
// world positions exactly and the pixels-per-unit a caller derives from them is exact too.
// Without points the views are unchanged.
void fitViews(std::vector<ViewMapping*> views, const std::vector<Point3>& worldPoints);

}  // namespace host
