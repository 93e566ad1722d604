#include "Olvenar/VectorMath.h"

#include <cmath>

#include "Olvenar/PortableMath.h"

namespace olvenar {

double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec3 centroid3(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
    return {(p0.x + p1.x + p2.x) / 3.0, (p0.y + p1.y + p2.y) / 3.0, (p0.z + p1.z + p2.z) / 3.0};
}

Vec3 centroid6(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4,
               const Vec3& p5) {
    return {(p0.x + p1.x + p2.x + p3.x + p4.x + p5.x) / 6.0,
            (p0.y + p1.y + p2.y + p3.y + p4.y + p5.y) / 6.0,
            (p0.z + p1.z + p2.z + p3.z + p4.z + p5.z) / 6.0};
}

void planeThroughPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3& normal,
                        double& offset) {
    normal = cross(p1 - p0, p2 - p1);
    offset = dot(normal, p0);
}

// Angle of (a, b) from the a axis, in (-pi/2, 3pi/2). The one-argument arc tangent plus a half
// turn for negative a is kept deliberately (rather than atan2): callers rely on this range.
double polarAngle(double a, double b) {
    if (std::fabs(a) < kPolarThreshold) {
        if (b >= kPolarThreshold) return kHalfPi;
        if (b <= -kPolarThreshold) return kThreeHalfPi;
        return 0.0;
    }
    double angle = portableAtan(b / a);
    return a > 0.0 ? angle : angle + kPi;
}

void matRotation(Matrix4& m, int axis, double angle) {
    m = Matrix4{};
    m(axis, axis) = 1.0;
    m(4, 4) = 1.0;
    const int e = axis % 3 + 1;
    const int f = e % 3 + 1;
    double si = 0.0, co = 0.0;
    portableSinCos(angle, si, co);
    m(e, e) = co;
    m(f, f) = co;
    m(e, f) = si;
    m(f, e) = -si;
}

void matInverseTranslation(Matrix4& m, double x, double y, double z) {
    m = Matrix4{};
    for (int i = 1; i <= 4; ++i) m(i, i) = 1.0;
    m(1, 4) = -x;
    m(2, 4) = -y;
    m(3, 4) = -z;
}

void matScale(Matrix4& m, double sx, double sy, double sz) {
    m = Matrix4{};
    m(1, 1) = sx;
    m(2, 2) = sy;
    m(3, 3) = sz;
    m(4, 4) = 1.0;
}

void matMultiply(Matrix4& result, const Matrix4& a, const Matrix4& b) {
    // Built apart so that result may be a or b.
    Matrix4 product;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 1; j <= 4; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= 4; ++k) sum += a(i, k) * b(k, j);
            product(i, j) = sum;
        }
    }
    result = product;
}

// Moves the eye to the origin, turns the viewing vector about z into the x-z plane (pointing
// to -x), about y onto -z, and finally turns about z to set the roll of the picture.
void matViewing(Matrix4& m, const Vec3& eye, const Vec3& view) {
    Matrix4 t;
    matInverseTranslation(t, eye.x, eye.y, eye.z);

    Matrix4 r1;
    matRotation(r1, 3, polarAngle(-view.x, -view.y));

    const double h = std::sqrt(view.x * view.x + view.y * view.y);
    Matrix4 r2;
    matRotation(r2, 2, polarAngle(-view.z, h));

    const double g = std::sqrt(h * h + view.z * view.z);
    Matrix4 r3;
    matRotation(r3, 3, -polarAngle(-view.x * g, view.y * view.z));

    matMultiply(m, r1, t);
    matMultiply(m, r2, m);
    matMultiply(m, r3, m);
}

void translatePoint(Vec3& p, double dx, double dy, double dz) { p = p + Vec3{dx, dy, dz}; }

void scalePoint(Vec3& p, double sx, double sy, double sz) {
    Matrix4 m;
    matScale(m, sx, sy, sz);
    p = matTransformPoint(p.x, p.y, p.z, m);
}

namespace {

void rotateAbout(Vec3& p, int axis, double angle) {
    Matrix4 m;
    matRotation(m, axis, angle);
    p = matTransformPoint(p.x, p.y, p.z, m);
}

}  // namespace

void matRotationXYZ(RotationXYZ& r, double ax, double ay, double az) {
    matRotation(r.x, 1, ax);
    matRotation(r.y, 2, ay);
    matRotation(r.z, 3, az);
}

void rotateRadiansXYZ(Vec3& p, double ax, double ay, double az) {
    RotationXYZ r;
    matRotationXYZ(r, ax, ay, az);
    rotatePoint(p, r);
}

void rotateDegreesXYZ(Vec3& p, double ax, double ay, double az) {
    rotateRadiansXYZ(p, ax * kDegToRad, ay * kDegToRad, az * kDegToRad);
}

void rotateDegreesZYX(Vec3& p, double ax, double ay, double az) {
    rotateAbout(p, 3, az * kDegToRad);
    rotateAbout(p, 2, ay * kDegToRad);
    rotateAbout(p, 1, ax * kDegToRad);
}

// A point whose divisor is zero (in the eye's plane with perspective, or any point when the eye
// sits at the origin without) has no image; it goes to the centre of the picture rather than
// to infinity or NaN.
void projectPoint(Vec3& p, const Vec3& eye, bool perspective) {
    const double dist = std::sqrt(eye.x * eye.x + eye.y * eye.y + eye.z * eye.z);
    const double divisor = perspective ? dist + p.z : dist;
    if (divisor == 0.0) {
        p.x = 0.0;
        p.y = 0.0;
        return;
    }
    p.x = -kProjectionScale * p.x / divisor;
    p.y = -kProjectionScale * p.y / divisor;
}

}  // namespace olvenar
