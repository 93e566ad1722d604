// The BSpline Creation dialog from template 136, worked as a user works it inside its modal
// loop: the recount and its label, Preview with its running R, SIN/COS, and the pad it places.
#include "Olvenar/BSplineCreation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Olvenar/DrawPad.h"
#include "Olvenar/PortableMath.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "Olvenar/resources/resource.h"
#include "tests/unit/CreationDialogDriver.h"

namespace {

using olvenar::BSplineCreation;
using creationtest::textOf;
using creationtest::work;
using platform::WindowHandle;


void click(WindowHandle dialog, int id) { platform::input::clickButton(platform::getDialogItem(dialog, id)); }
void type(WindowHandle dialog, int id, const std::string& text) {
    platform::input::typeText(platform::getDialogItem(dialog, id), text);
}

// With nothing selected in the start list R begins at 0, so the default end of 1 gives floor(PI /
// 0.1) = floor(31.4) = 31 points, at R = 0, 0.1 and so on to 3.0.
TEST(BSplineCreation, DefaultsGive31PointsOfSinR) {
    BSplineCreation dialog;
    work(dialog, [&](WindowHandle d) {
        EXPECT_EQ(platform::getWindowText(d), "BSpline Creation");
        // The template's own text is still there, so opening the dialog has not written a count
        // yet; the label changes with the first recount.
        EXPECT_EQ(textOf(d, BSplineCreation::IdCountLabel), "* PI = Y points");
        EXPECT_EQ(textOf(d, BSplineCreation::IdIncrement), ".1");
        EXPECT_EQ(textOf(d, BSplineCreation::IdEnd), "1");
        for (int id :
             {IDC_AMPLITUDE_X, IDC_FREQUENCY_X, IDC_AMPLITUDE_Y, IDC_FREQUENCY_Y, IDC_AMPLITUDE_Z, IDC_FREQUENCY_Z})
            EXPECT_EQ(textOf(d, id), "1.0") << id;
        for (int id : {IDC_SLOPE_X, IDC_SLOPE_Y, IDC_SLOPE_Z}) EXPECT_EQ(textOf(d, id), "0.0000") << id;
        for (int id : {IDC_FUNCTION_X, IDC_FUNCTION_Y, IDC_FUNCTION_Z}) EXPECT_EQ(textOf(d, id), "SIN") << id;
        WindowHandle list = platform::getDialogItem(d, BSplineCreation::IdStartList);
        // The template's list items, in their order.
        const char* const items[] = {"-PI", "-PI/2", "0", "PI/2", "PI"};
        ASSERT_EQ(platform::sendMessage(list, platform::MsgComboGetCount, 0, 0), 5);
        for (int i = 0; i < 5; ++i) {
            char text[16] = {};
            platform::sendMessage(list, platform::MsgComboGetLbText, static_cast<platform::WParam>(i),
                                  reinterpret_cast<platform::LParam>(text));
            EXPECT_STREQ(text, items[i]) << i;
        }
        // ComboError is the answer for no selection: the list offers "0" but does not preselect
        // it.
        EXPECT_EQ(platform::sendMessage(list, platform::MsgComboGetCurSel, 0, 0), platform::ComboError);
        click(d, BSplineCreation::IdPreview);
        EXPECT_EQ(textOf(d, BSplineCreation::IdCountLabel), "* PI = 31 points");
    });
    // Read after the modal loop has ended: count and points belong to the dialog object and
    // outlive its window.
    ASSERT_EQ(dialog.previewCount, 31);
    ASSERT_NE(dialog.previewPoints, nullptr);
    for (int i = 0; i < 31; ++i) {
        const olvenar::Vec3& p = dialog.previewPoints[i];
        // A tolerance is needed because the dialog adds up its increment and uses its own sine,
        // while the expected value uses 0.1 * i and the C library's. The y and z checks can be
        // exact, since three rows with the same settings go through the same arithmetic.
        EXPECT_NEAR(p.x, std::sin(0.1 * i), 1e-12) << i;
        EXPECT_EQ(p.y, p.x);
        EXPECT_EQ(p.z, p.x);
    }
    EXPECT_EQ(dialog.previewPoints[0].x, 0.0);
    // The last R is 3.0, and sin 3.0 is 0.1411 to four places; the tolerance is half a unit of the
    // last place.
    EXPECT_NEAR(dialog.previewPoints[30].x, 0.1411, 5e-5);
}

TEST(BSplineCreation, TheStartListSetsTheFirstR) {
    struct Case {
        int item;
        int32_t count;
        double firstX;
    };
    // The count is floor((PI - start) / 0.1). From -PI that is 62.8, so 62; from -PI/2 it is 47.1,
    // so 47; from PI/2 it is 15.7, so 15; and from PI the distance is 0, so there are no points.
    // firstX is the sine of the start.
    const Case cases[] = {{0, 62, 0.0}, {1, 47, -1.0}, {2, 31, 0.0}, {3, 15, 1.0}, {4, 0, 0.0}};
    for (const Case& c : cases) {
        BSplineCreation dialog;
        work(dialog, [&](WindowHandle d) {
            platform::input::selectListItem(platform::getDialogItem(d, BSplineCreation::IdStartList), c.item);
            // Closing the list recounts at once.
            EXPECT_EQ(textOf(d, BSplineCreation::IdCountLabel), "* PI = " + std::to_string(c.count) + " points");
            click(d, BSplineCreation::IdPreview);
        });
        EXPECT_EQ(dialog.previewCount, c.count) << "item " << c.item;
        if (c.count > 0) {
            // The tolerance is for item 0: PI as a double is not exact, so the sine of -PI is
            // about -1.2e-16 and not 0.
            EXPECT_NEAR(dialog.previewPoints[0].x, c.firstX, 1e-15) << "item " << c.item;
        } else {
            // A count of 0 leaves the pointer null, so code that reads the points has to check the
            // count or the pointer first.
            EXPECT_EQ(dialog.previewPoints, nullptr);
        }
    }
}

TEST(BSplineCreation, CosRowAndSlope) {
    BSplineCreation dialog;
    work(dialog, [&](WindowHandle d) {
        type(d, IDC_AMPLITUDE_X, "5");  // replaced by the stored text when a SIN/COS button is pressed
        click(d, BSplineCreation::IdFunctionX);
        EXPECT_EQ(textOf(d, BSplineCreation::IdFunctionX), "COS");
        EXPECT_EQ(textOf(d, IDC_AMPLITUDE_X), "1.0");
        type(d, BSplineCreation::IdSlopeZ, "1");
        click(d, BSplineCreation::IdPreview);
    });
    ASSERT_EQ(dialog.previewCount, 31);
    // cos 0 times the restored amplitude of 1.0; had the typed 5 survived the button, this would
    // be 5. The slope adds nothing here because it is multiplied by R, which is 0.
    EXPECT_EQ(dialog.previewPoints[0].x, 1.0);
    EXPECT_EQ(dialog.previewPoints[0].y, 0.0);
    EXPECT_EQ(dialog.previewPoints[0].z, 0.0);
    double r = 0.0;
    // r is added up as the dialog does it. In the z row the slope of 1 adds R itself to the sine.
    for (int i = 0; i < 31; ++i, r += 0.1) {
        const olvenar::Vec3& p = dialog.previewPoints[i];
        EXPECT_NEAR(p.x, std::cos(r), 1e-12) << i;
        EXPECT_NEAR(p.y, std::sin(r), 1e-12) << i;
        EXPECT_NEAR(p.z, std::sin(r) + r, 1e-12) << i;
    }
    // Each row has its own flag, so pressing the X button must leave Y on sine.
    EXPECT_FALSE(dialog.useSine[0]);
    EXPECT_TRUE(dialog.useSine[1]);
}

// The label shows ⌊quotient⌋ whenever it is a 32-bit integer, however many points that is; with
// no finite quotient, or one outside the 32-bit range, the count is 0. Leaving the end field
// recounts without making points; Preview then makes exactly that many (none for a count
// below 1).
TEST(BSplineCreation, TheLabelShowsEveryCountOf32Bits) {
    struct Case {
        const char* increment;
        const char* end;
        int32_t count;
        bool preview;  // also press Preview (the huge counts only recount)
    };
    // The quotient is end * PI / increment, rounded down and not towards zero: -1 with .1 gives
    // -31.4 and so -32. At the lower limit -2147483647.76 rounds down to -2147483648, which still
    // fits, while -2147483648.07 would need -2147483649 and counts as 0. That lowest value is
    // written as a subtraction because 2147483648 does not fit a 32-bit int.
    const Case cases[] = {
        {"abc", "1", 0, true},  // letters only read as 0: no finite quotient
        {"0", "1", 0, true},
        {"1e-300", "1", 0, true},  // finite but far outside 32 bits
        {"1e400", "1", 0, true},   // an infinite increment: the quotient is 0
        {".1", "1e400", 0, true},  // an infinite end
        {".1", "-1", -32, true},   // shown as it is; no points
        {"0.5", "1", 6, true},
        {"1e-5", "1", 314159, true},
        {"0.000003", "1", 1047197, true},
        {"0.000002996", "1", 1048595, true},  // past 2^20
        {"1e-6", "1", 3141592, false},
        {"1e-7", "1", 31415926, false},
        {"1", "683565275.5", 2147483647, false},  // quotient 2147483647.76
        {"1", "683565275.6", 0, false},           // 2147483648.07: one past the range
        {"1", "-683565275.5", -2147483647 - 1, false},
        {"1", "-683565275.6", 0, false},
    };
    for (const Case& c : cases) {
        const std::string label = "* PI = " + std::to_string(c.count) + " points";
        BSplineCreation dialog;
        work(dialog, [&](WindowHandle d) {
            type(d, BSplineCreation::IdIncrement, c.increment);
            type(d, BSplineCreation::IdEnd, c.end);
            // The label is read after this move and before any Preview, so the first two checks
            // see the recount alone.
            platform::input::moveFocus(platform::getDialogItem(d, BSplineCreation::IdAmplitudeX));
            EXPECT_EQ(textOf(d, BSplineCreation::IdCountLabel), label) << c.increment << " " << c.end;
            EXPECT_EQ(dialog.previewCount, c.count) << c.increment << " " << c.end;
            // Leaves only the lambda; the checks after work() still run for the cases that are not
            // previewed.
            if (!c.preview) return;
            click(d, BSplineCreation::IdPreview);
            EXPECT_EQ(textOf(d, BSplineCreation::IdCountLabel), label) << c.increment << " " << c.end;
            // A failing ASSERT also returns from the lambda only, so the code after work() must
            // cope with a dialog that was never previewed.
            ASSERT_NE(dialog.drawPad, nullptr);
            // The pad never gets a negative count: for -32 the dialog keeps and shows -32, but the
            // pad has 0 points.
            EXPECT_EQ(dialog.drawPad->pointCount, c.count > 0 ? c.count : 0) << c.increment << " " << c.end;
        });
        EXPECT_EQ(dialog.previewCount, c.count) << c.increment << " " << c.end;
        EXPECT_EQ(dialog.previewPoints != nullptr, c.preview && c.count > 0) << c.increment << " " << c.end;
        if (dialog.previewPoints != nullptr && c.count > 1) {
            // The running sum of the increment reaches the last point.
            double r = 0.0;
            const double step = std::stod(c.increment);
            // Point 0 is at R = 0, so the last point takes count - 1 additions: five steps of 0.5
            // reach 2.5 for a count of 6. Multiplying instead could round differently, and the
            // check below asks for the very same double, which also requires the plug-in's own
            // sine.
            for (int32_t i = 1; i < c.count; ++i) r += step;
            EXPECT_EQ(dialog.previewPoints[c.count - 1].x, olvenar::portableSin(r)) << c.increment;
        }
    }
}

// PI / 0.5 is 6.28, so 6 points; with an end of 2 it is 12.57, so 12. The first move leaves the
// increment field and the second the end field, so both are shown to recount.
TEST(BSplineCreation, LeavingAFieldRecounts) {
    BSplineCreation dialog;
    work(dialog, [&](WindowHandle d) {
        type(d, BSplineCreation::IdIncrement, ".5");
        platform::input::moveFocus(platform::getDialogItem(d, BSplineCreation::IdEnd));
        EXPECT_EQ(textOf(d, BSplineCreation::IdCountLabel), "* PI = 6 points");
        type(d, BSplineCreation::IdEnd, "2");
        platform::input::moveFocus(platform::getDialogItem(d, IDC_AMPLITUDE_X));
        EXPECT_EQ(textOf(d, BSplineCreation::IdCountLabel), "* PI = 12 points");
    });
    EXPECT_EQ(dialog.previewCount, 12);
    EXPECT_EQ(dialog.previewPoints, nullptr) << "a recount makes no points";
}

TEST(BSplineCreation, ASecondPreviewReplacesThePoints) {
    BSplineCreation dialog;
    work(dialog, [&](WindowHandle d) {
        click(d, BSplineCreation::IdPreview);
        // This raw pointer is used again after the second Preview, so the test relies on the
        // dialog keeping one pad and updating it.
        const olvenar::DrawPad* pad = dialog.drawPad.get();
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->pointCount, 31);
        // The pad points into the dialog's array and holds no copy. A Preview that replaces the
        // array must therefore give the pad the new address and count together, or it would read
        // freed points.
        EXPECT_EQ(pad->points, dialog.previewPoints.get());
        type(d, BSplineCreation::IdAmplitudeY, "2");
        type(d, BSplineCreation::IdEnd, "2");
        click(d, BSplineCreation::IdPreview);
        EXPECT_EQ(pad->pointCount, 62);
        EXPECT_EQ(pad->points, dialog.previewPoints.get());
    });
    ASSERT_EQ(dialog.previewCount, 62);
    // The end of 2 gives floor(62.8) = 62 points, the last at R = 6.1, and the new amplitude
    // doubles the sine.
    EXPECT_NEAR(dialog.previewPoints[61].y, 2.0 * std::sin(6.1), 1e-12);
    ASSERT_NE(dialog.drawPad, nullptr);
    EXPECT_EQ(dialog.drawPad->handle(), nullptr) << "the pad's window went with the dialog's";
}

// No button is pressed before the first checks, so the pad must already be created and placed when
// the dialog is up.
TEST(BSplineCreation, ThePadSitsAtTheRightOfTheDialog) {
    BSplineCreation dialog;
    work(dialog, [&](WindowHandle d) {
        ASSERT_NE(dialog.drawPad, nullptr);
        WindowHandle pad = dialog.drawPad->handle();
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(platform::getParent(pad), d);
        EXPECT_EQ(platform::getWindowText(pad), "Drawing Pad");
        EXPECT_TRUE(platform::isWindowVisible(pad));
        const uint32_t style = platform::getWindowStyle(pad);
        EXPECT_EQ(style & (platform::StyleBorder | platform::StyleThickFrame), 0u);
        EXPECT_NE(style & platform::StyleChild, 0u);

        // Window rectangles are in screen coordinates, but a client rectangle starts at 0, 0, so
        // its right and bottom are a width and a height. The frame has to be worked out to compare
        // the two.
        platform::Rect outer, client, padRect;
        ASSERT_TRUE(platform::getWindowRect(d, &outer));
        ASSERT_TRUE(platform::getClientRect(d, &client));
        ASSERT_TRUE(platform::getWindowRect(pad, &padRect));
        EXPECT_EQ(padRect.right - padRect.left, 175);
        EXPECT_EQ(padRect.bottom - padRect.top, 175);
        // The dialog's frame is as wide on the left, the right and the bottom.
        const int32_t frame = (outer.right - outer.left - client.right) / 2;
        // What is left of the height above the client area, caption included. If the window were
        // 406 by 328 and its client area 400 by 300, frame would be 3 and top 25; the pad would
        // then start at client x 220 and end at 395, 5 pixels from the right edge.
        const int32_t top = outer.bottom - outer.top - client.bottom - frame;
        EXPECT_EQ(padRect.left - outer.left - frame, client.right - 180);
        EXPECT_EQ(padRect.top - outer.top - top, 10);

        // The pad shows the preview once the loop paints.
        click(d, BSplineCreation::IdPreview);
        platform::processPendingPaints();
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(platform::readWindowPixels(pad, &pixels, &width, &height));
        int green = 0;
        // Counts pixels of pure green with a zero top byte. One is enough: the test shows that the
        // pad drew something, not that the curve has the right shape.
        for (uint32_t p : pixels) green += p == 0x00FF00;
        EXPECT_GT(green, 0);
    });
}

}  // namespace
