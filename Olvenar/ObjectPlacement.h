// Where an object's points sit in the scene, under the host's ObjectTransform, and the calls
// into a host view record, each skipped when the host left its function empty.
#pragma once

#include <cstdint>

#include "MFCInterface.h"
#include "Olvenar/VectorMath.h"

namespace olvenar {

// Scale component by component, rotate about x, y, z (degrees), translate.
Vec3 worldPosition(const ObjectTransform& transform, const Vec3& p);

// worldPosition for many points under one transform: the scale and the three rotation
// matrices are built once (the same matrices, applied in the same order, so the same bits).
class WorldPlacement {
public:
    explicit WorldPlacement(const ObjectTransform& transform);
    Vec3 operator()(const Vec3& p) const;

private:
    Matrix4 scale, aboutX, aboutY, aboutZ;
    Vec3 translation;
};
// The inverse: translate back, rotate about z, y, x by the negated angles, scale by 1 / scale.
// A zero scale component gives a non-finite result; callers check with isFinite (VectorMath.h).
Vec3 objectPosition(const ObjectTransform& transform, const Vec3& world);

// A zero-filled record with the version the host expects from its caller.
ViewInfo blankViewInfo();
ObjectTransform blankObjectTransform();

// The pixel of a world position in the view; false when the view has no worldToScreen.
bool viewPixel(const ViewInfo& view, const Vec3& world, int32_t& x, int32_t& y);
// The world position of a pixel; false when the view has no screenToWorld.
bool viewWorld(const ViewInfo& view, int32_t x, int32_t y, Vec3& world);
void viewDrawLine(const ViewInfo& view, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);

}  // namespace olvenar
