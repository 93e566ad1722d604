// The reference host's view mapping and picture: exact cases, a fixed-seed sweep of the
// world↔pixel round trip, and lines that reach far outside the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "host/views/Raster.h"
#include "host/views/ViewMapping.h"

namespace {

using host::Point3;
using host::ViewMapping;

// Sets only the view kind; centre, scale, size and eye keep their defaults, and the exact numbers
// in the tests below rest on those defaults.
ViewMapping mappingOfKind(int32_t kind) {
    ViewMapping m;
    m.kind = kind;
    return m;
}

TEST(ViewMapping, OrthographicAxesAndDirections) {
    struct Case {
        int32_t kind;
        Point3 world;
        double px, py;
    };
    // The expected pixels follow from a default centre at pixel (160, 120) and 4 pixels per unit,
    // with pixel y growing downwards. Each flat view ignores one world axis, so kind 0 leaves {0,
    // 0, 7} at the centre. Kind 2 runs world y to the left: {0, -2.5, -2.5} lands at 160 + 10 and
    // 120 + 10.
    const Case cases[] = {
        {0, {0, 0, 7}, 160, 120},  {0, {1, 0, 0}, 164, 120},  {0, {0, 1, 0}, 160, 116},
        {1, {1, 5, 0}, 164, 120},  {1, {0, 5, 1}, 160, 116},  {2, {0, 1, 0}, 156, 120},
        {2, {9, 0, 1}, 160, 116},  {2, {0, -2.5, -2.5}, 170, 130},
    };
    for (const Case& c : cases) {
        double px = 0, py = 0;
        ASSERT_TRUE(mappingOfKind(c.kind).toPixel(c.world, px, py));
        EXPECT_EQ(px, c.px) << "kind " << c.kind;
        EXPECT_EQ(py, c.py) << "kind " << c.kind;
    }
}

TEST(ViewMapping, PixelsAndWorldRoundTripInEveryView) {
    // The fixed seed repeats the same samples on each run, so a failure can be reproduced.
    std::mt19937 random(20260405);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int32_t kind = 0; kind < 4; ++kind) {
        ViewMapping m = mappingOfKind(kind);
        // A centre away from the origin shows a mapping that applies it in one direction only.
        m.centre = {1.25, -3.5, 2.0};
        for (int i = 0; i < 200; ++i) {
            // The trip starts from a pixel because a pixel loses the depth: many world points
            // share one pixel, so a trip that started from a world point need not return to it.
            // The samples span 110 to 210 across and 70 to 170 down.
            const double px = coordinate(random) + 160, py = coordinate(random) + 120;
            const Point3 world = m.toWorld(px, py);
            double backX = 0, backY = 0;
            ASSERT_TRUE(m.toPixel(world, backX, backY));
            EXPECT_NEAR(backX, px, 1e-9) << "kind " << kind;
            EXPECT_NEAR(backY, py, 1e-9) << "kind " << kind;
        }
    }
}

TEST(ViewMapping, PointsBehindThePerspectiveEyeHaveNoPixel) {
    ViewMapping m = mappingOfKind(3);
    // The eye stands eyeDistance out along eyeDirection, so a point twice as far out lies behind
    // it.
    const Point3 behind{m.eyeDirection[0] * 2 * m.eyeDistance, m.eyeDirection[1] * 2 * m.eyeDistance,
                        m.eyeDirection[2] * 2 * m.eyeDistance};
    double px, py;
    EXPECT_FALSE(m.toPixel(behind, px, py));
    int32_t x, y;
    EXPECT_FALSE(host::roundedPixel(m, behind, x, y));
}

TEST(ViewMapping, RoundingClampsFarPixels) {
    ViewMapping m;
    int32_t x = 0, y = 0;
    // Scaled by 4, 1e300 is far beyond int32_t, where a plain cast would be undefined. World y is
    // negated on the way to pixels, so -1e300 ends at the maximum too.
    ASSERT_TRUE(host::roundedPixel(m, {1e300, -1e300, 0}, x, y));
    EXPECT_EQ(x, INT32_MAX);
    EXPECT_EQ(y, INT32_MAX);
    ASSERT_TRUE(host::roundedPixel(m, {0.125, 0.125, 0}, x, y));  // 160.5 and 119.5 round up
    EXPECT_EQ(x, 161);
    EXPECT_EQ(y, 120);
}

TEST(ViewMapping, FittingGivesAPowerOfTwoScaleAndExactCorners) {
    std::vector<ViewMapping> views{mappingOfKind(0), mappingOfKind(1), mappingOfKind(2), mappingOfKind(3)};
    std::vector<ViewMapping*> pointers;
    // The addresses stay good only while the vector does not grow, so it is filled completely
    // first.
    for (ViewMapping& v : views) pointers.push_back(&v);
    host::fitViews(pointers, {{-103.3, 20.1, 7.7}, {11.9, 80.6, -40.2}});
    for (const ViewMapping& v : views) {
        int exponent = 0;
        // frexp returns a fraction from 0.5 up to 1, and exactly 0.5 only for a power of two: 4 is
        // 0.5 times 2 to the third.
        EXPECT_EQ(std::frexp(v.pixelsPerUnit, &exponent), 0.5) << "a power of two";
        EXPECT_EQ(v.centre, views[0].centre);
        // In perspective the scale changes with depth, so corner distances cannot give
        // pixelsPerUnit back.
        if (v.kind == 3) continue;
        const Point3 a = v.toWorld(0, 0), b = v.toWorld(v.width, v.height);
        // These are indices into a world point: kind 0 shows x and y, kind 1 x and z, kind 2 y and
        // z.
        const int across = v.kind == 2 ? 1 : 0, up = v.kind == 0 ? 1 : 2;
        EXPECT_EQ(v.width / std::fabs(a[across] - b[across]), v.pixelsPerUnit) << "kind " << v.kind;
        EXPECT_EQ(v.height / std::fabs(a[up] - b[up]), v.pixelsPerUnit) << "kind " << v.kind;
        for (const Point3& p : {Point3{-103.3, 20.1, 7.7}, Point3{11.9, 80.6, -40.2}}) {
            double px, py;
            ASSERT_TRUE(v.toPixel(p, px, py));
            EXPECT_GE(px, 0);
            EXPECT_LE(px, v.width);
            EXPECT_GE(py, 0);
            EXPECT_LE(py, v.height);
        }
    }
    const ViewMapping before = views[0];
    // With no points to fit, the scale of the earlier fit has to stay.
    host::fitViews(pointers, {});
    EXPECT_EQ(views[0].pixelsPerUnit, before.pixelsPerUnit);
}

TEST(Raster, LinesIncludeBothEndsAndKeepToThePicture) {
    host::Raster r(20, 10);
    r.line(2, 3, 12, 3, 0x0000FF);
    EXPECT_EQ(r.at(2, 3), 0x0000FFu);
    EXPECT_EQ(r.at(12, 3), 0x0000FFu);
    EXPECT_EQ(r.at(13, 3), 0u);
    // A line whose ends coincide still draws its one pixel.
    r.line(5, 5, 5, 5, 0x00FF00);
    EXPECT_EQ(r.at(5, 5), 0x00FF00u);
    const std::vector<uint8_t>& rgb = r.rgb();
    EXPECT_EQ(rgb[(5 * 20 + 5) * 3 + 1], 0xFF) << "green is the middle byte";
}

TEST(Raster, FarEndpointsAreClippedNotWalked) {
    host::Raster r(20, 10);
    // The ends are 2^32 - 1 apart, which overflows int32_t, and stepping pixel by pixel would take
    // over four billion steps.
    r.line(INT32_MIN, 4, INT32_MAX, 4, 0xFFFFFF);
    for (int32_t x = 0; x < 20; ++x) EXPECT_EQ(r.at(x, 4), 0xFFFFFFu) << x;
    host::Raster diagonal(20, 10);
    // Clipping has to keep the slope: the visible part still runs through (0, 0), (1, 1) and so
    // on.
    diagonal.line(-1000000, -1000000, 1000000, 1000000, 0xFFFFFF);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(diagonal.at(i, i), 0xFFFFFFu) << i;
    host::Raster outside(20, 10);
    // The line passes wholly above the picture; clamping its ends to the edge instead of dropping
    // it would colour row 0.
    outside.line(-100, -5, 100, -5, 0xFFFFFF);
    for (int32_t x = 0; x < 20; ++x)
        for (int32_t y = 0; y < 10; ++y) EXPECT_EQ(outside.at(x, y), 0u);
}

}  // namespace
