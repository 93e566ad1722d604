#include "Olvenar/VectorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace olvenar {
namespace {

// An absolute tolerance, suited to coordinates of about unit size; tests with larger values or
// longer chains of operations pass a wider one.
constexpr double kTolerance = 1e-12;

void expectNear(const Vec3& actual, const Vec3& expected, double tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

double length(const Vec3& v) { return std::sqrt(dot(v, v)); }

TEST(VectorMath, DotCrossAndCentroids) {
    const Vec3 a{1, 2, 3}, b{-4, 5, 0.5};
    EXPECT_DOUBLE_EQ(dot(a, b), -4 + 10 + 1.5);
    const Vec3 c = cross(a, b);
    EXPECT_DOUBLE_EQ(c.x, 2 * 0.5 - 3 * 5);
    EXPECT_DOUBLE_EQ(c.y, 3 * -4 - 1 * 0.5);
    EXPECT_DOUBLE_EQ(c.z, 1 * 5 - 2 * -4);
    expectNear(cross({1, 0, 0}, {0, 1, 0}), {0, 0, 1});

    // The coordinate sums are (3, 6, -3), divided by 3; for the six points below they are (6, 18,
    // 18), divided by 6.
    expectNear(centroid3({0, 0, 0}, {3, 0, 0}, {0, 6, -3}), {1, 2, -1});
    expectNear(centroid6({6, 0, 0}, {0, 6, 0}, {0, 0, 6}, {-6, 0, 0}, {0, 12, 0}, {6, 0, 12}),
               {1, 3, 3});
}

// The first argument is the cosine side and the second the sine side. Results run from -π/2 to
// 3π/2, so (-1, -1) gives 5π/4 where atan2 would give -3π/4, and the jump of a whole turn lies on
// the negative b axis.
TEST(VectorMath, PolarAngle) {
    struct Case {
        double a, b, angle;
    };
    // The last two rows bound the threshold from above: 1e-8 already counts as a direction, while
    // 5e-9 does not.
    const Case cases[] = {
        {0, 1, kHalfPi},
        {0, -1, kThreeHalfPi},
        {0, 0, 0},
        {-1, 0, kPi},
        {1, -1, -kPi / 4},
        {1, 1, kPi / 4},
        {-1, 1, 3 * kPi / 4},
        {-1, -1, 5 * kPi / 4},
        // Below the threshold a counts as zero, and so does b.
        {5e-9, 1, kHalfPi},
        {-5e-9, -1, kThreeHalfPi},
        {5e-9, 5e-9, 0},
        {0, 1e-8, kHalfPi},
        {0, -1e-8, kThreeHalfPi},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(polarAngle(c.a, c.b), c.angle, kTolerance) << c.a << ", " << c.b;
    }
}

TEST(VectorMath, PolarAngleAgreesWithAtan2UpToAWholeTurn) {
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    for (int i = 0; i < 1000; ++i) {
        const double a = coordinate(rng), b = coordinate(rng);
        const double angle = polarAngle(a, b);
        EXPECT_GT(angle, -kHalfPi);
        // The strict bounds hold away from the b axis; for a = 0 and negative b the angle is 3π/2
        // itself.
        EXPECT_LT(angle, kThreeHalfPi);
        // For a = b = -1 the difference is 5π/4 + 3π/4 = 2π, which makes turns 1; with a positive
        // it is 0. Any fraction means a wrong direction.
        const double turns = (angle - std::atan2(b, a)) / (2 * kPi);
        EXPECT_NEAR(turns, std::round(turns), 1e-12);
    }
}

// Axes 1, 2 and 3 are x, y and z. A positive angle turns against the right-hand rule: a quarter
// turn about z takes +x to -y, not to +y. Each axis also has a row showing that points on it stay
// where they are.
TEST(VectorMath, MatRotationMaps) {
    struct Case {
        int axis;
        Vec3 from, to;
    };
    const Case cases[] = {
        {3, {1, 0, 0}, {0, -1, 0}},
        {3, {0, 1, 0}, {1, 0, 0}},
        {3, {0, 0, 1}, {0, 0, 1}},
        {1, {0, 1, 0}, {0, 0, -1}},
        {1, {0, 0, 1}, {0, 1, 0}},
        {1, {1, 0, 0}, {1, 0, 0}},
        {2, {0, 0, 1}, {-1, 0, 0}},
        {2, {1, 0, 0}, {0, 0, 1}},
        {2, {0, 1, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        matRotation(m, c.axis, kHalfPi);
        SCOPED_TRACE(c.axis);
        expectNear(matTransformPoint(c.from.x, c.from.y, c.from.z, m), c.to);
    }
}

TEST(VectorMath, MatRotationLayout) {
    Matrix4 m;
    for (int r = 1; r <= 4; ++r)
        for (int k = 1; k <= 4; ++k) m(r, k) = 9.0;  // left over from earlier use
    // All sixteen elements must be written, since a 9 left in any of them fails the comparison
    // below.
    matRotation(m, 2, 0.3);
    // About y the two other axes, in cyclic order, are z and x.
    const double co = std::cos(0.3), si = std::sin(0.3);
    // The elements act on column vectors: (0, 0, 1) picks the third column and moves towards -x,
    // as in the axis 2 rows of the test above.
    const double expected[4][4] = {
        {co, 0, -si, 0},
        {0, 1, 0, 0},
        {si, 0, co, 0},
        {0, 0, 0, 1},
    };
    // Compared exactly, so the zeros and ones may carry no rounding, and the sines and cosines
    // must equal those of the standard functions.
    for (int r = 1; r <= 4; ++r)
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(m(r, k), expected[r - 1][k - 1]) << r << ", " << k;
}

TEST(VectorMath, TranslationAndScaleMatrices) {
    Matrix4 t;
    // The matrix subtracts the given amounts, so the point named by them lands on the origin.
    matInverseTranslation(t, 1, -2, 3);
    expectNear(matTransformPoint(1, -2, 3, t), {0, 0, 0});
    expectNear(matTransformPoint(0, 0, 0, t), {-1, 2, -3});

    Matrix4 s;
    matScale(s, 2, -3, 0.5);
    expectNear(matTransformPoint(1, 1, 1, s), {2, -3, 0.5});
    EXPECT_EQ(s(4, 4), 1.0);
    EXPECT_EQ(s(1, 2), 0.0);
}

TEST(VectorMath, MatMultiplyAppliesTheRightFactorFirst) {
    Matrix4 scale, move, product;
    matScale(scale, 2, 3, 4);
    matInverseTranslation(move, 1, 1, 1);
    // Moving (2, 3, 4) gives (1, 2, 3), and scaling that gives (2, 6, 12). In the other order
    // scaling gives (4, 9, 16), and moving gives (3, 8, 15).
    matMultiply(product, scale, move);  // move, then scale
    expectNear(matTransformPoint(2, 3, 4, product), {2, 6, 12});
    matMultiply(product, move, scale);  // scale, then move
    expectNear(matTransformPoint(2, 3, 4, product), {3, 8, 15});

    // The result may be one of the factors.
    Matrix4 inPlace = scale;
    // Holds only if no element of a factor is overwritten while later elements of the product
    // still need it.
    matMultiply(inPlace, inPlace, move);
    expectNear(matTransformPoint(2, 3, 4, inPlace), {2, 6, 12});
}

TEST(VectorMath, MatMultiplyMatchesApplyingInTurn) {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> value(-3.0, 3.0);
    for (int i = 0; i < 100; ++i) {
        Matrix4 a, b, ab;
        for (int r = 1; r <= 4; ++r) {
            for (int k = 1; k <= 4; ++k) {
                // The last row stays 0, 0, 0, 1, so the fourth coordinate of a point remains 1 and
                // passing three coordinates from one matrix to the next loses nothing.
                a(r, k) = r == 4 ? (k == 4 ? 1.0 : 0.0) : value(rng);
                b(r, k) = r == 4 ? (k == 4 ? 1.0 : 0.0) : value(rng);
            }
        }
        matMultiply(ab, a, b);
        const Vec3 p{value(rng), value(rng), value(rng)};
        const Vec3 viaB = matTransformPoint(p.x, p.y, p.z, b);
        expectNear(matTransformPoint(p.x, p.y, p.z, ab), matTransformPoint(viaB.x, viaB.y, viaB.z, a),
                   1e-11);
    }
}

TEST(VectorMath, PointHelpers) {
    Vec3 p{1, 2, 3};
    translatePoint(p, 0.5, -2, 7);
    expectNear(p, {1.5, 0, 10});
    scalePoint(p, 2, 5, -0.1);
    expectNear(p, {3, 0, -1});

    Vec3 q{1, 0, 0};
    rotateDegreesXYZ(q, 0, 0, 90);
    expectNear(q, {0, -1, 0});

    // The axes turn in the order of the name: x first, then y, then z.
    Vec3 r{0, 1, 0};
    rotateDegreesXYZ(r, 90, 90, 0);  // about x to (0,0,-1), about y to (1,0,0)
    expectNear(r, {1, 0, 0});
    Vec3 s{0, 1, 0};
    rotateDegreesZYX(s, 90, 90, 0);  // about y stays, about x to (0,0,-1)
    expectNear(s, {0, 0, -1});

    Vec3 radians{0, 1, 0};
    rotateRadiansXYZ(radians, kHalfPi, kHalfPi, 0);
    expectNear(radians, {1, 0, 0});
}

// Undoing a chain of turns takes the opposite turns in the opposite order. That is why the second
// call is the ZYX variant with negated angles; negating the angles in the XYZ order would not
// return to the start in general.
TEST(VectorMath, RotateZYXWithNegatedAnglesUndoesRotateXYZ) {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> angle(-360.0, 360.0), coordinate(-100.0, 100.0);
    for (int i = 0; i < 1000; ++i) {
        const Vec3 start{coordinate(rng), coordinate(rng), coordinate(rng)};
        const double ax = angle(rng), ay = angle(rng), az = angle(rng);
        Vec3 p = start;
        rotateDegreesXYZ(p, ax, ay, az);
        EXPECT_NEAR(length(p), length(start), 1e-10);
        rotateDegreesZYX(p, -ax, -ay, -az);
        expectNear(p, start, 1e-10);
    }
}

TEST(VectorMath, PlaneThroughPoints) {
    struct Case {
        Vec3 p0, p1, p2, normal;
        double offset;
    };
    // The order of the points chooses the side: counter-clockwise seen from +z gives a normal
    // along +z, and the reversed order one along -z. In the third row the edges (2, 0, 0) and (2,
    // 3, 0) give (0, 0, 6) for an area of 3, and the offset is 6 · 5 = 30.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, 0},
        {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 0, -1}, 0},
        // Not normalised: the length is twice the triangle's area.
        {{0, 0, 5}, {2, 0, 5}, {2, 3, 5}, {0, 0, 6}, 30},
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, 1},
    };
    for (const Case& c : cases) {
        Vec3 n;
        // No case expects -1, so an offset that is never written fails.
        double d = -1;
        planeThroughPoints(c.p0, c.p1, c.p2, n, d);
        expectNear(n, c.normal);
        EXPECT_NEAR(d, c.offset, kTolerance);
        // Every one of the three points lies on the plane.
        EXPECT_NEAR(dot(n, c.p1), d, kTolerance);
        EXPECT_NEAR(dot(n, c.p2), d, kTolerance);
    }
}

TEST(VectorMath, MatViewingMovesTheEyeToTheOriginAndLooksDownMinusZ) {
    struct Case {
        Vec3 eye, view;
    };
    // In the two vertical views x and y are both zero, which leaves no heading about z to derive;
    // the matrix must still come out finite.
    const Case cases[] = {
        {{0, 0, 10}, {0, 0, -1}},  // straight down: the view is already -z
        {{0, 0, -10}, {0, 0, 3}},  // straight up
        {{10, 0, 0}, {-1, 0, 0}},
        {{3, -4, 5}, {-3, 4, -5}},  // towards the origin
        {{1, 2, 3}, {0.5, -0.25, 2}},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        matViewing(m, c.eye, c.view);
        SCOPED_TRACE(testing::Message() << c.view.x << ", " << c.view.y << ", " << c.view.z);
        expectNear(matTransformPoint(c.eye.x, c.eye.y, c.eye.z, m), {0, 0, 0});
        const Vec3 ahead = c.eye + c.view;
        // The view vector need not have unit length: (0, 0, 3) ends at (0, 0, -3), so distances
        // along the view are kept. Points on this line say nothing about roll around it.
        expectNear(matTransformPoint(ahead.x, ahead.y, ahead.z, m), {0, 0, -length(c.view)});
    }
}

TEST(VectorMath, MatViewingIsARigidMotion) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> coordinate(-20.0, 20.0);
    for (int i = 0; i < 200; ++i) {
        const Vec3 eye{coordinate(rng), coordinate(rng), coordinate(rng)};
        const Vec3 view{coordinate(rng), coordinate(rng), coordinate(rng)};
        const Vec3 a{coordinate(rng), coordinate(rng), coordinate(rng)};
        const Vec3 b{coordinate(rng), coordinate(rng), coordinate(rng)};
        Matrix4 m;
        matViewing(m, eye, view);
        const Vec3 ma = matTransformPoint(a.x, a.y, a.z, m);
        const Vec3 mb = matTransformPoint(b.x, b.y, b.z, m);
        EXPECT_NEAR(length(ma - mb), length(a - b), 1e-10);
        const Vec3 ahead = eye + view;
        expectNear(matTransformPoint(ahead.x, ahead.y, ahead.z, m), {0, 0, -length(view)}, 1e-10);
        // A rotation, not a mirror: the handedness of the axes is kept.
        const Vec3 o = matTransformPoint(0, 0, 0, m);
        // Subtracting the image of the origin removes the translation and leaves the images of the
        // three axes.
        const Vec3 x = matTransformPoint(1, 0, 0, m) - o;
        const Vec3 y = matTransformPoint(0, 1, 0, m) - o;
        const Vec3 z = matTransformPoint(0, 0, 1, m) - o;
        // This triple product is the determinant of the rotation part: +1 for a rotation, -1 for a
        // mirror, which the distance check alone would let through.
        EXPECT_NEAR(dot(cross(x, y), z), 1.0, 1e-12);
    }
}

TEST(VectorMath, ProjectPoint) {
    struct Case {
        Vec3 point, eye;
        bool perspective;
        Vec3 projected;
    };
    // With perspective the factor on x and y fits -500 / (eye distance from the origin + z): the
    // second row has distance 10 and z = -5, hence -100. Without perspective z drops out of the
    // divisor, so eye (3, 4, 0) gives -500 / 5 = -100. The last three rows make the divisor zero.
    const Case cases[] = {
        {{1, 2, 0}, {0, 0, 10}, true, {-50, -100, 0}},
        {{1, 2, -5}, {0, 6, 8}, true, {-100, -200, -5}},
        {{1, 2, 7}, {0, 0, 10}, false, {-50, -100, 7}},
        {{-4, 3, 2}, {3, 4, 0}, false, {400, -300, 2}},
        // No finite image: the point goes to the centre, its depth is kept.
        {{1, 2, -10}, {0, 0, 10}, true, {0, 0, -10}},
        {{1, 2, 3}, {0, 0, 0}, false, {0, 0, 3}},
        {{1, 2, 0}, {0, 0, 0}, true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vec3 p = c.point;
        projectPoint(p, c.eye, c.perspective);
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
        expectNear(p, c.projected);
    }
}

}  // namespace
}  // namespace olvenar

namespace olvenar {
namespace {

uint64_t bits(double v) {
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    // Which operand's NaN an operation passes on is the compiler's choice (it may swap the
    // operands of + and ×): any NaN stands for any.
    return std::isnan(v) ? uint64_t{0x7FF8000000000000} : u;
}

::testing::AssertionResult sameBits(const Vec3& a, const Vec3& b) {
    if (bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << "(" << a.x << ", " << a.y << ", " << a.z << ") against ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Coordinates where a skipped term could show: signed zeros, a subnormal, values near overflow,
// infinities and NaN.
constexpr double kSpecial[] = {0.0, -0.0, 1.0, -2.5, 1e-310, 1e308, -1.7e308, kInf, -kInf, kNaN};

// rotatePoint skips the rotations' zero terms: its bits must be those of the three full
// matrix products, zeros' signs and infinities included.
TEST(VectorMath, RotatePointGivesTheFullProductsBits) {
    const double angles[] = {0.0, -0.0, 0.3, 1.5707963267948966, 3.141592653589793, -2.0, 1e6};
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> any(-100.0, 100.0);
    for (const double ax : angles)
        for (const double az : angles) {
            RotationXYZ r;
            matRotationXYZ(r, ax, 0.0, az);
            std::vector<Vec3> points;
            for (const double x : kSpecial)
                for (const double y : kSpecial)
                    for (const double z : kSpecial) points.push_back({x, y, z});
            for (int i = 0; i < 200; ++i) points.push_back({any(random), any(random), any(random)});
            for (const Vec3& start : points) {
                Vec3 fast = start;
                rotatePoint(fast, r);
                Vec3 full = matTransformPoint(start.x, start.y, start.z, r.x);
                full = matTransformPoint(full.x, full.y, full.z, r.y);
                full = matTransformPoint(full.x, full.y, full.z, r.z);
                ASSERT_TRUE(sameBits(fast, full)) << start.x << " " << start.y << " " << start.z;
            }
        }
}

// rotateFlatPoint turns the ring offsets (z = +0) by ring frames (no turn about y): where it
// answers, its bits are rotatePoint's; it declines exactly where rotatePoint meets an infinity
// or NaN, and leaves the point as it was.
TEST(VectorMath, RotateFlatPointGivesRotatePointsBitsOrDeclines) {
    const double angles[] = {0.0, -0.0, 0.3, 1.5707963267948966, 3.141592653589793, -2.0, 1e6, kInf, kNaN};
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> any(-100.0, 100.0);
    for (const double tilt : angles)
        for (const double heading : angles) {
            RotationXYZ r;
            matRotationXYZ(r, tilt, 0.0, heading);
            std::vector<Vec3> points;
            for (const double x : kSpecial)
                for (const double y : kSpecial) points.push_back({x, y, 0.0});
            for (int i = 0; i < 200; ++i) points.push_back({any(random), any(random), 0.0});
            for (const Vec3& start : points) {
                Vec3 flat = start, full = start;
                rotatePoint(full, r);
                // What rotatePoint meets: the point, and the point turned about x by the full
                // products (the turn by 0 about y keeps it finite or not).
                const Vec3 aboutX = matTransformPoint(start.x, start.y, start.z, r.x);
                const bool finite = isFinite(start) && isFinite(aboutX);
                SCOPED_TRACE(testing::Message() << start.x << " " << start.y << ", angles " << tilt << " " << heading);
                ASSERT_EQ(rotateFlatPoint(flat, r), finite);
                if (!finite) {
                    ASSERT_EQ(std::memcmp(&flat, &start, sizeof flat), 0);
                    continue;
                }
                ASSERT_TRUE(sameBits(flat, full));
            }
        }
}

}  // namespace
}  // namespace olvenar
