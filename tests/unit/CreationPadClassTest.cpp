// The window class that the BSpline Creation dialog registers for its Drawing Pad gives the
// class one drawing surface of its own: what one user of the surface leaves set (here its
// origin) is there for the next, as it is not for a window of a class without it.
#include "Olvenar/BSplineCreation.h"

#include <gtest/gtest.h>

#include "Olvenar/DrawPad.h"
#include "platform/Drawing.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {

using olvenar::BSplineCreation;
using platform::WindowHandle;

// Sets the window surface's origin, lets the surface go, takes it again: the origin found then.
platform::Point originKeptBy(WindowHandle window) {
    platform::SurfaceHandle first = platform::getSurface(window);
    platform::setWindowOrigin(first, 7, 9);
    platform::releaseSurface(window, first);
    platform::SurfaceHandle second = platform::getSurface(window);
    const platform::Point found = platform::setWindowOrigin(second, 0, 0);
    platform::releaseSurface(window, second);
    return found;
}

platform::LResult OLV_WINDOW_PROC_CALL plainProcedure(WindowHandle window, uint32_t message, platform::WParam w,
                                                      platform::LParam l) {
    return platform::defaultWindowProc(window, message, w, l);
}

TEST(CreationPadClass, ThePadsClassHasOneSurfaceOfItsOwn) {
    BSplineCreation dialog;
    bool ran = false;
    platform::Point kept{-1, -1}, keptByCommon{-1, -1};
    platform::input::whenNextModalLoopRuns([&](WindowHandle d) {
        ran = true;
        ASSERT_NE(dialog.drawPad, nullptr);
        ASSERT_NE(dialog.drawPad->handle(), nullptr);
        kept = originKeptBy(dialog.drawPad->handle());
        // The contrast: a window of a class without a surface of its own keeps nothing.
        ASSERT_TRUE(platform::registerWindowClass("CreationPadClassTestCommon", 0, plainProcedure));
        WindowHandle common = platform::createWindowEx(0, "CreationPadClassTestCommon", "", platform::StyleChild,
                                                       {0, 0, 20, 20}, d, 0);
        ASSERT_NE(common, nullptr);
        keptByCommon = originKeptBy(common);
        platform::destroyWindow(common);
    });
    dialog.doModal();
    ASSERT_TRUE(ran);
    EXPECT_EQ(kept.x, 7);
    EXPECT_EQ(kept.y, 9);
    EXPECT_EQ(keptByCommon.x, 0);
    EXPECT_EQ(keptByCommon.y, 0);
}

}  // namespace
