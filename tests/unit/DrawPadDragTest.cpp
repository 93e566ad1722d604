// Drags on the Drawing Pad that move along both axes at once and in several steps: each step
// turns the viewing vector about the y axis by its horizontal pixels, then about the x axis by
// its vertical pixels, both measured from the previous step. The expected vectors come from
// the rotations written out with the standard library's sine and cosine.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Olvenar/DrawPad.h"
#include "Olvenar/VectorMath.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {

using olvenar::DrawPad;
using olvenar::Vec3;

constexpr char kClass[] = "DrawPadDragTestClass";
constexpr double kDegree = 3.141592653589793 / 180.0;

platform::LResult OLV_WINDOW_PROC_CALL plainProcedure(platform::WindowHandle window, uint32_t message,
                                                      platform::WParam w, platform::LParam l) {
    return platform::defaultWindowProc(window, message, w, l);
}

// A turn of `degrees` about the y axis, as one pixel to the right turns the view: a quarter
// turn takes (0, 10, 50) to (-50, 10, 0).
Vec3 aboutY(Vec3 v, double degrees) {
    const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    return {v.x * c - v.z * s, v.y, v.x * s + v.z * c};
}
// A turn about the x axis, as one pixel down turns the view: a quarter turn takes (0, 10, 50)
// to (0, 50, -10).
Vec3 aboutX(Vec3 v, double degrees) {
    const double c = std::cos(degrees * kDegree), s = std::sin(degrees * kDegree);
    return {v.x, v.y * c + v.z * s, -v.y * s + v.z * c};
}

struct Step {
    int x, y;
};

class DrawPadDrag : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::registerWindowClass(kClass, platform::ClassStyleGlobalClass | platform::ClassStyleClassDC,
                                                  plainProcedure));
        parent = platform::createWindow("drag test", plainProcedure, {40, 40, 400, 400});
        ASSERT_NE(parent, nullptr);  // not shown: the drag needs no pixels, nor the activation
        pad = std::make_unique<DrawPad>();
        ASSERT_TRUE(pad->createEx(0, kClass, "Drawing Pad", platform::StyleChild | platform::StyleVisible,
                                  {10, 10, 210, 210}, parent, 0));
    }
    void TearDown() override {
        pad.reset();
        platform::destroyWindow(parent);
    }
    // A press at `press`, a move to each point of `moves` with the button held, a release at
    // the last one.
    void drag(Step press, const std::vector<Step>& moves) {
        platform::input::mouse(pad->handle(), platform::MsgLButtonDown, press.x, press.y, platform::KeyLeftButton);
        Step at = press;
        for (const Step& move : moves) {
            platform::input::mouse(pad->handle(), platform::MsgMouseMove, move.x, move.y, platform::KeyLeftButton);
            at = move;
        }
        platform::input::mouse(pad->handle(), platform::MsgLButtonUp, at.x, at.y, 0);
    }
    void expectView(const Vec3& expected, const char* what) {
        EXPECT_NEAR(pad->viewVector.x, expected.x, 1e-12) << what;
        EXPECT_NEAR(pad->viewVector.y, expected.y, 1e-12) << what;
        EXPECT_NEAR(pad->viewVector.z, expected.z, 1e-12) << what;
    }

    platform::WindowHandle parent = nullptr;
    std::unique_ptr<DrawPad> pad;
};

const Vec3 kStart{0.0, 10.0, 50.0};

TEST_F(DrawPadDrag, EachStepTurnsAboutYThenAboutXFromTheLastPosition) {
    struct Case {
        const char* what;
        std::vector<Step> moves;  // from a press at (100, 100)
        Vec3 view;
    };
    const Case cases[] = {
        // Quarter turns: the two orders give different vectors, (-50, 0, -10) against (10, 50, 0).
        {"one diagonal step", {{190, 190}}, {-50.0, 0.0, -10.0}},
        {"right, then down", {{190, 100}, {190, 190}}, {-50.0, 0.0, -10.0}},
        {"down, then right", {{100, 190}, {190, 190}}, {10.0, 50.0, 0.0}},
        // Measured from the press, the second step would turn 90 degrees more.
        {"two steps to the right", {{130, 100}, {190, 100}}, aboutY(kStart, 90.0)},
        {"there and back", {{190, 100}, {100, 100}}, kStart},
        {"up and back down", {{100, 10}, {100, 40}}, aboutX(aboutX(kStart, -90.0), 30.0)},
        // Angles that are not quarters, both axes in every step.
        {"three oblique steps",
         {{130, 145}, {110, 160}, {171, 101}},
         aboutX(aboutY(aboutX(aboutY(aboutX(aboutY(kStart, 30.0), 45.0), -20.0), 15.0), 61.0), -59.0)},
    };
    for (const Case& c : cases) {
        pad->viewVector = kStart;
        drag({100, 100}, c.moves);
        expectView(c.view, c.what);
        EXPECT_FALSE(pad->rotating) << c.what;
    }
}

TEST_F(DrawPadDrag, EveryPressStartsFromItsOwnPoint) {
    drag({100, 100}, {{130, 100}});
    // A new press far from where the last drag ended: only this drag's own steps count.
    drag({10, 180}, {{40, 180}, {40, 200}});
    expectView(aboutX(aboutY(aboutY(kStart, 30.0), 30.0), 20.0), "two drags");
}

}  // namespace
