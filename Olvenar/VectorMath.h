// Points, 4 × 4 matrices and the rotations, projections and planes the plug-in shares.
//
// Matrices are indexed 1 to 4 (row 0 and column 0 unused) and act on column vectors; a point
// (x, y, z) is treated as (x, y, z, 1) and only rows 1 to 3 of a product are used.
#pragma once

#include <cmath>

namespace olvenar {

struct Vec3 {
    double x = 0.0, y = 0.0, z = 0.0;
};
using ControlPoint = Vec3;

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline bool isFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Matrix4 {
    double m[5][5] = {};
    double& operator()(int r, int k) { return m[r][k]; }
    double operator()(int r, int k) const { return m[r][k]; }
};

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kThreeHalfPi = 4.71238898038469;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kPolarThreshold = 1e-8;
constexpr double kProjectionScale = 500.0;

double dot(const Vec3& a, const Vec3& b);
// Inline: the export takes six of these per vertex normal.
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 centroid3(const Vec3& p0, const Vec3& p1, const Vec3& p2);
Vec3 centroid6(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& p4,
               const Vec3& p5);
void planeThroughPoints(const Vec3& p0, const Vec3& p1, const Vec3& p2, Vec3& normal, double& offset);
double polarAngle(double a, double b);

void matRotation(Matrix4& m, int axis, double angle);
void matInverseTranslation(Matrix4& m, double x, double y, double z);
void matScale(Matrix4& m, double sx, double sy, double sz);
void matMultiply(Matrix4& result, const Matrix4& a, const Matrix4& b);
// Inline: the export and the wire-frame turn every ring point by three of these.
inline Vec3 matTransformPoint(double x, double y, double z, const Matrix4& m) {
    return {m(1, 1) * x + m(1, 2) * y + m(1, 3) * z + m(1, 4),
            m(2, 1) * x + m(2, 2) * y + m(2, 3) * z + m(2, 4),
            m(3, 1) * x + m(3, 2) * y + m(3, 3) * z + m(3, 4)};
}
void matViewing(Matrix4& m, const Vec3& eye, const Vec3& view);

void translatePoint(Vec3& p, double dx, double dy, double dz);
void scalePoint(Vec3& p, double sx, double sy, double sz);
void rotateDegreesXYZ(Vec3& p, double ax, double ay, double az);
void rotateDegreesZYX(Vec3& p, double ax, double ay, double az);
void rotateRadiansXYZ(Vec3& p, double ax, double ay, double az);
void projectPoint(Vec3& p, const Vec3& eye, bool perspective);

// The three rotations of rotateRadiansXYZ, made once and applied to many points: rotatePoint
// gives the same result as rotateRadiansXYZ with the same angles, bit for bit.
struct RotationXYZ {
    Matrix4 x, y, z;
};
void matRotationXYZ(RotationXYZ& r, double ax, double ay, double az);
inline void rotatePoint(Vec3& p, const RotationXYZ& r) {
    // Each row of a rotation matrix holds two terms of the point besides exact zeros (and a
    // one). For a finite point a zero term changes a row's sum only in the sign of a zero, and
    // the row's last term, the translation column's +0, makes every zero positive either way:
    // the two terms plus 0 are the full product's bits. An infinity or NaN met on the way
    // (0 times it is NaN) takes the full products.
    const Vec3 a{p.x + 0.0, (r.x(2, 2) * p.y + r.x(2, 3) * p.z) + 0.0, (r.x(3, 2) * p.y + r.x(3, 3) * p.z) + 0.0};
    const Vec3 b{(r.y(1, 1) * a.x + r.y(1, 3) * a.z) + 0.0, a.y + 0.0, (r.y(3, 1) * a.x + r.y(3, 3) * a.z) + 0.0};
    if (isFinite(p) && isFinite(a) && isFinite(b)) {
        p = {(r.z(1, 1) * b.x + r.z(1, 2) * b.y) + 0.0, (r.z(2, 1) * b.x + r.z(2, 2) * b.y) + 0.0, b.z + 0.0};
        return;
    }
    p = matTransformPoint(p.x, p.y, p.z, r.x);
    p = matTransformPoint(p.x, p.y, p.z, r.y);
    p = matTransformPoint(p.x, p.y, p.z, r.z);
}

// rotatePoint of a point with z = +0 by a rotation made with ay = 0, as every ring offset is
// turned, with the same bits. Every term by p.z is then a zero, and the turn about y (ones and
// zeros) only makes zeros positive, which each row's + 0.0 has done already: six products are
// left while everything met is finite.
// False, with p as it was, when an infinity or NaN is met: such a point takes rotatePoint. The
// turn's sine and cosine are finite together (|both| <= 1) or NaN together, so y is finite
// exactly when p.y and the turn are, and then z is too.
inline bool rotateFlatPoint(Vec3& p, const RotationXYZ& r) {
    const double x = p.x + 0.0;
    const double y = r.x(2, 2) * p.y + 0.0;
    if (!(std::isfinite(x) && std::isfinite(y))) return false;
    const double z = r.x(3, 2) * p.y + 0.0;
    p = {(r.z(1, 1) * x + r.z(1, 2) * y) + 0.0, (r.z(2, 1) * x + r.z(2, 2) * y) + 0.0, z};
    return true;
}

}  // namespace olvenar
