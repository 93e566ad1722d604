// The curve: a uniform cubic B-spline through clamped control points, sampled span by span,
// and the cross-section ring placed perpendicular to it.
#include <cmath>
#include <cstdint>

#include "Olvenar/OlvenarObject.h"
#include "Olvenar/PortableMath.h"

namespace olvenar {

int32_t OlvenarObject::sampleCount() const {
    if (pointCount < 1 || resolution < 1) return 0;
    const int64_t count = (static_cast<int64_t>(pointCount) + 1) * resolution;
    return count > INT32_MAX ? 0 : static_cast<int32_t>(count);
}

int32_t OlvenarObject::generateCurve(Vec3* samples) const {
    const int32_t total = sampleCount();
    if (total == 0) return 0;
    const int32_t n = pointCount;
    const int32_t r = resolution;
    auto clamped = [&](int32_t i) -> const Vec3& {
        return points[static_cast<size_t>(i < 0 ? 0 : (i > n - 1 ? n - 1 : i))];
    };
    int32_t index = 0;
    for (int32_t j = -1; j <= n - 1; ++j) {
        const Vec3& b0 = clamped(j - 1);
        const Vec3& b1 = clamped(j);
        const Vec3& b2 = clamped(j + 1);
        const Vec3& b3 = clamped(j + 2);
        // Coefficients of the segment's polynomial, one coordinate at a time.
        auto coefficients = [](double B0, double B1, double B2, double B3, double a[4]) {
            a[3] = (3.0 * (B1 - B2) - B0 + B3) / 6.0;
            a[2] = ((B0 - 2.0 * B1) + B2) / 2.0;
            a[1] = (B2 - B0) / 2.0;
            a[0] = (4.0 * B1 + B0 + B2) / 6.0;
        };
        double ax[4], ay[4], az[4];
        coefficients(b0.x, b1.x, b2.x, b3.x, ax);
        coefficients(b0.y, b1.y, b2.y, b3.y, ay);
        coefficients(b0.z, b1.z, b2.z, b3.z, az);
        for (int32_t k = 0; k < r; ++k) {
            const double t = static_cast<double>(k) / r;
            samples[index++] = {((ax[3] * t + ax[2]) * t + ax[1]) * t + ax[0],
                                ((ay[3] * t + ay[2]) * t + ay[1]) * t + ay[0],
                                ((az[3] * t + az[2]) * t + az[1]) * t + az[0]};
        }
    }
    return index;
}

Vec3 OlvenarObject::ringPoint(const Vec3& s, double tilt, double heading, double phiDegrees) const {
    RotationXYZ frame;
    ringFrame(frame, tilt, heading);
    return ringPoint(s, frame, phiDegrees);
}

Vec3 OlvenarObject::ringPoint(const Vec3& s, const RotationXYZ& frame, double phiDegrees) const {
    const double theta = phiDegrees * kPi / 180.0 + crossSectionRotation * kPi / 180.0;
    Vec3 p{portableSin(theta) * radiusX, portableCos(theta) * radiusY, 0.0};
    rotatePoint(p, frame);
    return s + p;
}

// About x by the tilt, about y by 0, about z by the heading, as rotateRadiansXYZ turns.
void OlvenarObject::ringFrame(RotationXYZ& frame, double tilt, double heading) {
    matRotationXYZ(frame, tilt, 0.0, heading);
}

FrameAngles frameAngles(const Vec3& d) {
    return {polarAngle(d.z, std::sqrt(d.x * d.x + d.y * d.y)), polarAngle(d.y, d.x)};
}

}  // namespace olvenar
