// The Drawing Pad on the backend's windows: its picture (black, white axes, "3D", the green line
// without the last three points, y mirrored), the drag that turns the view, and the creation
// hook. Expected positions come from the viewing transform and projection of VectorMath.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Olvenar/DrawPad.h"
#include "Olvenar/VectorMath.h"
#include "platform/Drawing.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {

using olvenar::DrawPad;
using olvenar::Vec3;
using platform::Point;

constexpr char kClass[] = "DrawPadTestClass";
constexpr uint32_t kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlack = 0x000000;

platform::LResult OLV_WINDOW_PROC_CALL classProcedure(platform::WindowHandle window, uint32_t message,
                                                      platform::WParam w, platform::LParam l) {
    return platform::defaultWindowProc(window, message, w, l);
}
platform::LResult OLV_WINDOW_PROC_CALL parentProcedure(platform::WindowHandle window, uint32_t message,
                                                       platform::WParam w, platform::LParam l) {
    return platform::defaultWindowProc(window, message, w, l);
}

// Where the pad draws a point given in viewing input coordinates, for the pad's view, in client
// pixels of a width × height pad.
Point expectedPixel(const DrawPad& pad, Vec3 p, int width, int height) {
    olvenar::Matrix4 viewing;
    olvenar::matViewing(viewing, pad.eyePoint, pad.viewVector);
    Vec3 q = olvenar::matTransformPoint(p.x, p.y, p.z, viewing);
    olvenar::projectPoint(q, pad.viewVector, true);
    return {static_cast<int32_t>(q.x) + width / 2, static_cast<int32_t>(q.y) + height / 2};
}

struct Shown {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    int count(uint32_t colour) const {
        int n = 0;
        for (uint32_t p : pixels) n += p == colour;
        return n;
    }
};

class DrawPadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::registerWindowClass(
            kClass, platform::ClassStyleGlobalClass | platform::ClassStyleClassDC, classProcedure));
        parent = platform::createWindow("pad test", parentProcedure, {40, 40, 500, 500});
        ASSERT_NE(parent, nullptr);
        platform::showWindow(parent, platform::ShowNormal);  // a child shows only inside a shown parent
    }
    void TearDown() override {
        pad.reset();
        platform::destroyWindow(parent);
    }
    // A pad whose client area is width × height (no frame).
    void make(int width, int height) {
        pad = std::make_unique<DrawPad>();
        ASSERT_TRUE(pad->createEx(0, kClass, "Drawing Pad", platform::StyleChild | platform::StyleVisible,
                                  {10, 10, 10 + width, 10 + height}, parent, 0));
        platform::invalidateRect(pad->handle(), nullptr, true);
    }
    // The picture after every pending paint.
    Shown shown() {
        platform::processPendingPaints();
        Shown s;
        EXPECT_TRUE(platform::readWindowPixels(pad->handle(), &s.pixels, &s.width, &s.height));
        return s;
    }
    Shown repainted() {
        platform::invalidateRect(pad->handle(), nullptr, true);
        return shown();
    }

    platform::WindowHandle parent = nullptr;
    std::unique_ptr<DrawPad> pad;
};

// Pixels of the label's corner of the pad: "3D" starts 3 pixels from the left and 20 above the
// bottom (at (-cx + 3, cy - 20) from the centre).
bool inLabelCorner(int x, int y, int height) { return x < 40 && y >= height / 2 * 2 - 20; }

TEST_F(DrawPadTest, FewerThanFourPointsShowOnlyTheAxesAndTheLabel) {
    make(160, 120);
    const Shown empty = shown();
    ASSERT_EQ(empty.width, 160);
    ASSERT_EQ(empty.height, 120);
    EXPECT_EQ(empty.count(kGreen), 0);
    // Black background, white drawing; the label's glyphs may be smoothed by the system's font.
    for (int y = 0; y < empty.height; ++y)
        for (int x = 0; x < empty.width; ++x) {
            const uint32_t p = empty.at(x, y);
            if (!inLabelCorner(x, y, 120)) {
                EXPECT_TRUE(p == kBlack || p == kWhite) << x << "," << y << ": " << std::hex << p;
            }
        }
    // The three axes leave the centre: x to the right, y up, z down in the default view.
    EXPECT_EQ(empty.at(80, 60), kWhite);
    EXPECT_EQ(empty.at(81, 60), kWhite);
    EXPECT_EQ(empty.at(80, 59), kWhite);
    EXPECT_EQ(empty.at(80, 61), kWhite);
    EXPECT_EQ(empty.at(79, 60), kBlack);
    int label = 0;
    for (int y = 0; y < empty.height; ++y)
        for (int x = 0; x < empty.width; ++x) label += inLabelCorner(x, y, 120) && empty.at(x, y) != kBlack;
    EXPECT_GT(label, 0) << "\"3D\" near the lower left corner";

    const Vec3 points[4] = {{0, 0, 0}, {1, 1, 1}, {2, 0, 3}, {-1, 2, 0}};
    for (int32_t count : {1, 3, 4, -5}) {
        pad->setPoints(count, points);
        EXPECT_EQ(repainted().pixels, empty.pixels) << count << " points";
        EXPECT_EQ(pad->picture(160, 120).line.size(), count == 4 ? 1u : 0u) << count << " points";
    }
}

TEST_F(DrawPadTest, FivePointsGiveOneSegmentFromPointZeroToPointOne) {
    make(160, 120);
    const Vec3 points[5] = {{0, 0, 0}, {0, 0, 5}, {4, 4, 4}, {-3, 2, 1}, {5, -5, 0}};
    pad->setPoints(5, points);
    const Shown s = shown();
    const Point from = expectedPixel(*pad, {0, 0, 0}, 160, 120);
    const Point to = expectedPixel(*pad, {0, 0, 5}, 160, 120);
    ASSERT_EQ(from.x, to.x) << "a vertical segment in the default view";
    EXPECT_EQ(s.at(from.x, from.y), kGreen);
    EXPECT_EQ(s.at(to.x, to.y), kWhite) << "a line leaves out its last pixel (the z axis runs below)";
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) == kGreen) {
                EXPECT_TRUE(x == from.x && y >= from.y && y < to.y) << "green at " << x << "," << y;
            }
    EXPECT_EQ(s.count(kGreen), to.y - from.y);
}

TEST_F(DrawPadTest, PointsAreMirroredInYAgainstTheAxes) {
    make(200, 200);
    const Vec3 points[5] = {{0, 10, 0}, {0, 0, 0}, {}, {}, {}};
    pad->setPoints(5, points);
    const DrawPad::Picture picture = pad->picture(200, 200);
    ASSERT_EQ(picture.line.size(), 2u);
    const Point mirrored = expectedPixel(*pad, {0, -10, 0}, 200, 200);
    EXPECT_EQ(picture.line[0].x + 100, mirrored.x);
    EXPECT_EQ(picture.line[0].y + 100, mirrored.y);
    EXPECT_GT(mirrored.y, 100) << "below the centre, where the y axis (pointing up) is not";
    EXPECT_LT(picture.axes[1].to.y, 0);
    EXPECT_EQ(shown().at(mirrored.x, mirrored.y), kGreen);
}

TEST_F(DrawPadTest, DragTurnsTheViewOneDegreePerPixel) {
    struct Case {
        int dx, dy;
        Vec3 view;
    };
    const Case cases[] = {
        {90, 0, {-50, 10, 0}},   // about the y axis
        {0, 90, {0, 50, -10}},   // about the x axis
        {-90, 0, {50, 10, 0}},
    };
    for (const Case& c : cases) {
        make(200, 200);
        const Shown before = shown();
        platform::input::mouse(pad->handle(), platform::MsgLButtonDown, 100, 100, platform::KeyLeftButton);
        platform::input::mouse(pad->handle(), platform::MsgMouseMove, 100 + c.dx, 100 + c.dy, platform::KeyLeftButton);
        platform::input::mouse(pad->handle(), platform::MsgLButtonUp, 100 + c.dx, 100 + c.dy, 0);
        EXPECT_NEAR(pad->viewVector.x, c.view.x, 1e-12) << c.dx << "," << c.dy;
        EXPECT_NEAR(pad->viewVector.y, c.view.y, 1e-12) << c.dx << "," << c.dy;
        EXPECT_NEAR(pad->viewVector.z, c.view.z, 1e-12) << c.dx << "," << c.dy;
        EXPECT_FALSE(pad->rotating);
        EXPECT_NE(shown().pixels, before.pixels) << "the drag repaints the pad";
    }
}

TEST_F(DrawPadTest, WithoutCaptureTheViewTurnsUntilAReleaseInsideThePad) {
    make(200, 200);
    platform::input::mouse(pad->handle(), platform::MsgMouseMove, 50, 50, 0);
    EXPECT_EQ(pad->viewVector.z, 50.0) << "no drag without a press";
    platform::input::mouse(pad->handle(), platform::MsgLButtonDown, 50, 50, platform::KeyLeftButton);
    // The release happened outside; the pointer comes back with no button held.
    platform::input::mouse(pad->handle(), platform::MsgMouseMove, 140, 50, 0);
    EXPECT_TRUE(pad->rotating);
    EXPECT_NEAR(pad->viewVector.x, -50.0, 1e-12);
    platform::input::mouse(pad->handle(), platform::MsgLButtonUp, 140, 50, 0);
    platform::input::mouse(pad->handle(), platform::MsgMouseMove, 50, 50, 0);
    EXPECT_NEAR(pad->viewVector.x, -50.0, 1e-12);
}

TEST_F(DrawPadTest, TheDrawingOriginIsTheCentreRoundedDown) {
    for (int width : {101, 102}) {
        make(width, 61);
        const Shown s = shown();
        EXPECT_EQ(pad->picture(width, 61).cx, width / 2);
        int leftmost = -1;
        for (int x = 0; x < width && leftmost < 0; ++x)
            if (s.at(x, 30) == kWhite) leftmost = x;
        EXPECT_EQ(leftmost, width / 2) << "the axes start at the origin, width " << width;
    }
}

TEST_F(DrawPadTest, NewPointsShowOnlyAtTheNextPaint) {
    make(160, 120);
    const Shown empty = shown();
    const Vec3 points[5] = {{0, 0, 0}, {0, 0, 5}, {}, {}, {}};
    pad->setPoints(5, points);
    EXPECT_EQ(shown().pixels, empty.pixels) << "setPoints paints nothing by itself";
    EXPECT_GT(repainted().count(kGreen), 0);
}

TEST_F(DrawPadTest, PositionsWithoutAPixelAreLeftOut) {
    make(160, 120);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // (1, 10, 50) less a billionth lies a hair in front of the eye's plane (the view vector
    // (0, 10, 50) is the direction to the eye): its position is some 10^10 pixels out.
    const double nearEye = 1.0 - 1e-9;
    const Vec3 points[] = {{0, 0, 0}, {nan, 0, 0}, {inf, 1, 1}, {1.0, -10.0 * nearEye, 50.0 * nearEye},
                           {0, 0, 5}, {},          {},          {}};
    pad->setPoints(8, points);
    const DrawPad::Picture picture = pad->picture(160, 120);
    ASSERT_EQ(picture.line.size(), 2u) << "only the drawable points, the line goes on from the last one";
    const Point to = expectedPixel(*pad, {0, 0, 5}, 160, 120);
    EXPECT_EQ(picture.line[1].x + 80, to.x);
    EXPECT_EQ(picture.line[1].y + 60, to.y);
    EXPECT_EQ(shown().count(kGreen), to.y - 60);

    // A view with no numbers in it has no projection at all: no axis, no line, the label stays.
    pad->viewVector = {nan, 10, 50};
    const DrawPad::Picture blind = pad->picture(160, 120);
    for (const DrawPad::Axis& axis : blind.axes) EXPECT_FALSE(axis.drawn);
    EXPECT_TRUE(blind.line.empty());
    const Shown s = repainted();
    EXPECT_EQ(s.count(kGreen), 0);
    EXPECT_EQ(s.at(80, 60), kBlack);
    EXPECT_GT(s.count(kWhite), 0);
}

TEST_F(DrawPadTest, PositionsFarOutsideThePadAreDrawnClipped) {
    make(160, 120);
    // A hundred-millionth in front of the eye's plane: some 10^9 pixels out, within 32 bits.
    const double nearEye = 1.0 - 1e-8;
    const Vec3 points[] = {{0, 0, 0}, {1.0, -10.0 * nearEye, 50.0 * nearEye}, {0, 0, 5}, {}, {}, {}};
    pad->setPoints(6, points);
    const DrawPad::Picture picture = pad->picture(160, 120);
    ASSERT_EQ(picture.line.size(), 3u);
    EXPECT_GT(std::abs(static_cast<double>(picture.line[1].x)) + std::abs(static_cast<double>(picture.line[1].y)),
              1e8);
    const Shown s = shown();  // paints without failing; what shows of the far segments is the system's
    EXPECT_EQ(s.width, 160);
}

TEST(PixelPosition, TruncatesTowardsZeroWithinThe32BitRange) {
    struct Case {
        double x;
        bool fits;
        int32_t pixel;
    };
    const Case cases[] = {{2.9, true, 2},           {-2.9, true, -2},        {2147483647.9, true, 2147483647},
                          {2147483648.0, false, 0}, {-2147483648.9, true, INT32_MIN},
                          {-2147483649.0, false, 0}, {std::numeric_limits<double>::infinity(), false, 0},
                          {std::numeric_limits<double>::quiet_NaN(), false, 0}};
    for (const Case& c : cases) {
        Point p;
        EXPECT_EQ(olvenar::pixelPosition(c.x, 0.5, &p), c.fits) << c.x;
        if (c.fits) {
            EXPECT_EQ(p.x, c.pixel) << c.x;
        }
        EXPECT_EQ(olvenar::pixelPosition(0.5, c.x, &p), c.fits) << c.x;
    }
}

TEST_F(DrawPadTest, CreationTakesOutThePlainAndTheSizingBorder) {
    DrawPad framed;
    const uint32_t asked = platform::StyleChild | platform::StyleCaption | platform::StyleSysMenu |
                           platform::StyleThickFrame | platform::StyleGroup | platform::StyleTabStop;
    ASSERT_TRUE(framed.createEx(0, kClass, "Drawing Pad", asked, {0, 0, 175, 175}, parent, 0));
    const uint32_t style = platform::getWindowStyle(framed.handle());
    EXPECT_EQ(style & (platform::StyleBorder | platform::StyleThickFrame), 0u);
    EXPECT_EQ(style & platform::StyleDialogFrame, static_cast<uint32_t>(platform::StyleDialogFrame));
    EXPECT_EQ(style & (platform::StyleSysMenu | platform::StyleGroup | platform::StyleTabStop),
              static_cast<uint32_t>(platform::StyleSysMenu | platform::StyleGroup | platform::StyleTabStop));
}

}  // namespace
