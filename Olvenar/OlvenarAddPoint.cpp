// Appending a control point after the last one, as the property panel's two buttons do.
#include "Olvenar/OlvenarObject.h"

#include <cstdint>

namespace olvenar {
namespace {

Vec3 times(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }

Vec3 nextPoint(const std::vector<ControlPoint>& p, AddPointRule rule) {
    const size_t n = p.size();
    if (n == 0) return {0.0, 0.0, 0.0};
    if (n == 1) return p[0];
    if (rule == Extrapolated && n >= 3) {
        // P[n-1] + (P[n-1] - P[n-2]) + ((P[n-1] - P[n-2]) - (P[n-2] - P[n-3])), gathered.
        return times(3.0, p[n - 1]) - times(3.0, p[n - 2]) + p[n - 3];
    }
    return p[n - 1] + (p[n - 1] - p[n - 2]);
}

}  // namespace

void OlvenarObject::addPoint(AddPointRule rule) {
    if (pointCount == INT32_MAX) return;  // the count could not say how many there are
    const Vec3 next = nextPoint(points, rule);
    points.push_back(next);
    pointCount = static_cast<int32_t>(points.size());
}

}  // namespace olvenar
