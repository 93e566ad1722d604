// The curve: a uniform cubic B-spline through clamped control points, sampled span by span,
// and the cross-section ring placed perpendicular to it.
#include <cmath>
#include <cstdint>
#include <vector>

#include "Olvenar/OlvenarObject.h"
#include "Olvenar/PortableMath.h"

namespace olvenar {

int32_t OlvenarObject::sampleCount() const {
    if (pointCount < 1 || resolution < 1) return 0;
    const int64_t count = (static_cast<int64_t>(pointCount) + 1) * resolution;
    return count > INT32_MAX ? 0 : static_cast<int32_t>(count);
}

namespace {

void spanOf(const std::vector<ControlPoint>& points, int32_t n, int32_t j, CurveSpan& span) {
    auto clamped = [&](int32_t i) -> const Vec3& {
        return points[static_cast<size_t>(i < 0 ? 0 : (i > n - 1 ? n - 1 : i))];
    };
    const Vec3& b0 = clamped(j - 1);
    const Vec3& b1 = clamped(j);
    const Vec3& b2 = clamped(j + 1);
    const Vec3& b3 = clamped(j + 2);
    auto coefficients = [](double B0, double B1, double B2, double B3, double a[4]) {
        a[3] = (3.0 * (B1 - B2) - B0 + B3) / 6.0;
        a[2] = ((B0 - 2.0 * B1) + B2) / 2.0;
        a[1] = (B2 - B0) / 2.0;
        a[0] = (4.0 * B1 + B0 + B2) / 6.0;
    };
    span.index = j;
    coefficients(b0.x, b1.x, b2.x, b3.x, span.ax);
    coefficients(b0.y, b1.y, b2.y, b3.y, span.ay);
    coefficients(b0.z, b1.z, b2.z, b3.z, span.az);
}

Vec3 sampleOf(const CurveSpan& s, int32_t k, int32_t r) {
    const double t = static_cast<double>(k) / r;
    return {((s.ax[3] * t + s.ax[2]) * t + s.ax[1]) * t + s.ax[0],
            ((s.ay[3] * t + s.ay[2]) * t + s.ay[1]) * t + s.ay[0],
            ((s.az[3] * t + s.az[2]) * t + s.az[1]) * t + s.az[0]};
}

}  // namespace

Vec3 OlvenarObject::curveSample(int32_t index) const {
    CurveSpan span;
    return curveSample(index, span);
}

Vec3 OlvenarObject::curveSample(int32_t index, CurveSpan& span) const {
    // Span j (-1 ... n - 1) gives samples (j + 1)·r ... (j + 1)·r + r - 1.
    const int32_t j = index / resolution - 1;
    if (span.index != j) spanOf(points, pointCount, j, span);
    return sampleOf(span, index % resolution, resolution);
}

// About x by the tilt, about y by 0, about z by the heading, as rotateRadiansXYZ turns.
void OlvenarObject::ringFrame(RotationXYZ& frame, double tilt, double heading) {
    // The turn by 0 is the same for every ring: made once.
    static const Matrix4 noTurnAboutY = [] {
        Matrix4 m;
        matRotation(m, 2, 0.0);
        return m;
    }();
    matRotation(frame.x, 1, tilt);
    frame.y = noTurnAboutY;
    matRotation(frame.z, 3, heading);
}

Vec3 OlvenarObject::placeOffsetApart(const Vec3& s, const RotationXYZ& frame, Vec3 offset) {
    rotatePoint(offset, frame);
    return s + offset;
}

FrameAngles frameAngles(const Vec3& d) {
    return {polarAngle(d.z, std::sqrt(d.x * d.x + d.y * d.y)), polarAngle(d.y, d.x)};
}

}  // namespace olvenar
