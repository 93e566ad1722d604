// The curve samples and the cross-section ring around them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "Olvenar/OlvenarObject.h"
#include "tests/unit/TubeTestObject.h"

namespace {

using olvenar::OlvenarObject;
using olvenar::Vec3;

// An object with the given points and resolution, loaded through its stored form.
struct CurveObject {
    explicit CurveObject(const std::vector<Vec3>& points, int32_t resolution = 3, double rx = 2.0,
                         double ry = 2.0, int32_t rotation = 0)
        : object(nullptr) {
        object.setDefaults();
        std::vector<uint8_t> form;
        auto put = [&](const void* p, size_t n) {
            form.insert(form.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        };
        const uint8_t version = 1;
        const int32_t count = static_cast<int32_t>(points.size());
        put(&version, 1);
        put(&count, 4);
        for (const Vec3& p : points) put(&p, 24);
        put(&rx, 8);
        put(&ry, 8);
        for (int32_t v : {6, 0, 2, 0, rotation, resolution}) put(&v, 4);
        struct Reader {
            std::vector<uint8_t>* data;
            size_t at;
        } reader{&form, 0};
        object.enterStreamOperation(
            [](void* c, void* b, int32_t n) -> int32_t {
                auto* r = static_cast<Reader*>(c);
                std::memcpy(b, r->data->data() + r->at, static_cast<size_t>(n));
                r->at += static_cast<size_t>(n);
                return n;
            },
            &reader, 0);
        object.readData();
    }
    std::vector<Vec3> samples() const { return tubetest::curveSamples(object); }
    OlvenarObject object;
};

// Compares each coordinate on its own, not the distance between the points. A tolerance of 0
// demands equal values.
void expectNear(const Vec3& a, const Vec3& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Curve, DefaultObjectSamples) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    ASSERT_EQ(object.sampleCount(), 18);
    const std::vector<Vec3> s = tubetest::curveSamples(object);
    // Exactly the first control point, (15, 15·cos(π/2), 0).
    EXPECT_EQ(s[0].x, object.getPoint(0).x);
    EXPECT_EQ(s[0].y, object.getPoint(0).y);
    EXPECT_EQ(s[0].z, object.getPoint(0).z);
    EXPECT_EQ(s[0].x, 15.0);
    expectNear(s[1], {14.936020, -0.088061, 0.012346}, 5e-7);
    expectNear(s[3], {13.272542, -2.377641, 0.333333}, 5e-7);
    expectNear(s[17], {4.531733, 14.232212, 7.987654}, 5e-7);
}

TEST(Curve, ResolutionOneGivesTheSpanStarts) {
    const std::vector<Vec3> p = {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {0, 6, 6}};
    CurveObject c(p, 1);
    // Four points give five spans, one more than the points, and resolution 1 takes one sample
    // from each.
    const std::vector<Vec3> s = c.samples();
    ASSERT_EQ(s.size(), 5u);
    // The first span has j = -1: all three indices clamp to 0, so the curve starts exactly at the
    // first point.
    expectNear(s[0], p[0], 0);
    // Span j starts at (P[j-1] + 4 P[j] + P[j+1]) / 6, indices clamped.
    expectNear(s[1], {(0 + 0 + 6) / 6.0, 0, 0}, 1e-12);
    expectNear(s[2], {(0 + 24 + 6) / 6.0, 1, 0}, 1e-12);
    expectNear(s[3], {(6 + 24 + 0) / 6.0, (0 + 24 + 6) / 6.0, 1}, 1e-12);
    // For j = 3 the index past the end clamps to the last point, giving (1, 6, 5). The curve's
    // samples stop short of that point, (0, 6, 6).
    expectNear(s[4], {(6 + 0 + 0) / 6.0, (6 + 24 + 6) / 6.0, 5}, 1e-12);
}

TEST(Curve, OneControlPointRepeatsIt) {
    CurveObject c({{1.5, -2, 3}}, 4);
    const std::vector<Vec3> s = c.samples();
    // Two spans of four samples. Each clamped index lands on the same point, so every sample is
    // that point up to rounding.
    ASSERT_EQ(s.size(), 8u);
    for (const Vec3& v : s) expectNear(v, {1.5, -2, 3}, 1e-12);
}

TEST(Curve, TwoControlPointsStayOnTheSegment) {
    CurveObject c({{0, 0, 0}, {3, 6, 9}}, 5);
    const std::vector<Vec3> s = c.samples();
    ASSERT_EQ(s.size(), 15u);
    double last = -1;
    for (const Vec3& v : s) {
        // The first point is the origin, so x alone tells how far along the segment a sample lies,
        // and y and z must agree with it.
        const double t = v.x / 3;
        expectNear(v, {3 * t, 6 * t, 9 * t}, 1e-12);
        EXPECT_GE(t, last);  // from P0 towards P1
        // Spans are sampled from their start and not at their end, so the last point itself is
        // never reached.
        EXPECT_LT(t, 1.0);
        last = t;
    }
}

TEST(Curve, NoCurveWithoutPointsOrResolutionOrOnOverflow) {
    struct Case {
        std::vector<Vec3> points;
        int32_t resolution;
    };
    const Case cases[] = {{{}, 3}, {{{1, 1, 1}}, 0}, {{{1, 1, 1}}, -5}, {{{1, 1, 1}, {2, 2, 2}}, INT32_MAX / 2}};
    for (const Case& k : cases) {
        CurveObject c(k.points, k.resolution);
        EXPECT_EQ(c.object.sampleCount(), 0) << k.points.size() << " points, resolution " << k.resolution;
    }
}

// A walk keeps its span's polynomial between samples: each sample must come out as it does on
// its own, whatever the order of the walk, the resolution or the number of points.
TEST(Curve, AWalkThatKeepsItsSpanGivesEverySampleAsItIsAlone) {
    const std::vector<Vec3> points = {{0, 0, 0}, {5, 1, 2}, {7, 6, -3}, {2, 9, 4}, {-4, 5, 8}, {1e300, -2, 3}};
    std::mt19937_64 random(11);
    for (size_t count : {size_t{1}, size_t{2}, size_t{4}, points.size()})
        for (int32_t resolution : {1, 3, 7}) {
            const std::vector<Vec3> first(points.begin(), points.begin() + static_cast<long>(count));
            const CurveObject c(first, resolution);
            const int32_t n = c.object.sampleCount();
            std::vector<int32_t> order;
            for (int32_t i = 0; i < n; ++i) order.push_back(i);
            for (int32_t i = n - 1; i >= 0; --i) order.push_back(i);
            for (int i = 0; i < 3 * n; ++i) order.push_back(static_cast<int32_t>(random() % static_cast<uint64_t>(n)));
            olvenar::CurveSpan span;
            for (const int32_t i : order) {
                const Vec3 walked = c.object.curveSample(i, span), alone = c.object.curveSample(i);
                ASSERT_EQ(std::memcmp(&walked, &alone, sizeof walked), 0)
                    << count << " points, resolution " << resolution << ", sample " << i;
            }
        }
}

// The ring frame's turn about y is made once for all rings; it must be the turn by 0 itself.
TEST(Ring, TheFrameIsTheTurnByTiltNoneAndHeading) {
    const double angles[] = {0.0, -0.0, 0.7, -2.5, 3.141592653589793, 1e6, std::nan("")};
    for (const double tilt : angles)
        for (const double heading : angles) {
            olvenar::RotationXYZ frame, turn;
            OlvenarObject::ringFrame(frame, tilt, heading);
            olvenar::matRotationXYZ(turn, tilt, 0.0, heading);
            EXPECT_EQ(std::memcmp(&frame, &turn, sizeof frame), 0) << tilt << " " << heading;
        }
}

TEST(Ring, PointsForAxisTangents) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    object.setRadiusX(1.5);
    object.setRadiusY(2.5);
    const Vec3 s{10, 20, 30};
    struct Case {
        Vec3 tangent;
        double phi;
        Vec3 offset;
    };
    const Case cases[] = {
        {{0, 0, 1}, 0, {0, 2.5, 0}},    {{1, 0, 0}, 0, {0, 0, -2.5}}, {{0, 1, 0}, 0, {0, 0, -2.5}},
        {{0, 1, 0}, 90, {1.5, 0, 0}},   {{1, 0, 0}, 90, {0, -1.5, 0}}, {{0, 0, 0}, 0, {0, 2.5, 0}},
        {{0, 0, 0}, 90, {1.5, 0, 0}},
    };
    for (const Case& c : cases) {
        const olvenar::FrameAngles f = olvenar::frameAngles(c.tangent);
        expectNear(tubetest::ringPointAt(object, s, f.tilt, f.heading, c.phi), s + c.offset, 1e-12);
    }
    const olvenar::FrameAngles zero = olvenar::frameAngles({0, 0, 0});
    EXPECT_EQ(zero.tilt, 0.0);
    EXPECT_EQ(zero.heading, 0.0);
}

TEST(Ring, CrossSectionRotationTurnsTheRing) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    object.setCrossSectionRotation(90);
    const olvenar::FrameAngles f = olvenar::frameAngles({0, 0, 1});
    expectNear(tubetest::ringPointAt(object, {0, 0, 0}, f.tilt, f.heading, 0), {2, 0, 0}, 1e-12);
}

// Every ring point lies in the plane through its sample perpendicular to the tangent, on the
// ellipse: its components along the ring's local axes are (sin θ·rx, cos θ·ry).
TEST(Ring, RandomSweepLiesOnThePerpendicularEllipse) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> coordinate(-50, 50), radius(0.1, 10), angle(0, 360);
    for (int trial = 0; trial < 2000; ++trial) {
        OlvenarObject object(nullptr);
        object.setDefaults();
        object.setRadiusX(radius(random));
        object.setRadiusY(radius(random));
        object.setCrossSectionRotation(static_cast<int32_t>(angle(random)) % 91);
        const Vec3 s{coordinate(random), coordinate(random), coordinate(random)};
        const Vec3 d{coordinate(random), coordinate(random), coordinate(random)};
        const double phi = angle(random);
        const olvenar::FrameAngles f = olvenar::frameAngles(d);
        const Vec3 offset = tubetest::ringPointAt(object, s, f.tilt, f.heading, phi) - s;
        const double length = std::sqrt(olvenar::dot(d, d));
        const Vec3 unit{d.x / length, d.y / length, d.z / length};
        EXPECT_NEAR(olvenar::dot(offset, unit), 0.0, 1e-9);
        // The local x axis is horizontal along (dy, -dx, 0).
        const double h = std::hypot(d.x, d.y);
        const Vec3 xAxis{d.y / h, -d.x / h, 0};
        const Vec3 yAxis = olvenar::cross(unit, xAxis);
        const double theta = (phi + object.getCrossSectionRotation()) * 3.141592653589793 / 180.0;
        EXPECT_NEAR(olvenar::dot(offset, xAxis), std::sin(theta) * object.getRadiusX(), 1e-9);
        EXPECT_NEAR(std::fabs(olvenar::dot(offset, yAxis)), std::fabs(std::cos(theta) * object.getRadiusY()), 1e-9);
    }
}

}  // namespace
