// Allocation failure in the property panel and in the construction dialog it opens, as the host
// meets them: creating the panel, adding a point with each rule, opening the dialog with its
// Drawing Pad, and a preview. At every failing allocation no exception reaches the host, the
// host gets a whole panel or none, the object keeps its previous points or takes the new one,
// the pad shows the old points, the new ones or none, and every round frees what it allocated.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/plugin/ReferenceHost.h"
#include "host/bspline/StoredForm.h"
#include "platform/Drawing.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/alloc/EveryFailure.h"
#include "tests/alloc/PluginObjects.h"
#include "Olvenar/resources/resource.h"
#include "tests/support/PanelControls.h"

namespace {

using allocation::everyFailure;
using allocation::failing;
using platform::WindowHandle;

constexpr const auto& kPanelControls = testsupport::kPanelControlIds;

int notifications = 0;
int32_t OLV_CALL countedObjectChanged(void*, int32_t) {
    ++notifications;
    return 0;
}
platform::LResult OLV_WINDOW_PROC_CALL hostWindowProcedure(WindowHandle, uint32_t, platform::WParam, platform::LParam) {
    return 0;
}

// The pad's pixels after a paint.
std::vector<uint32_t> padPixels(WindowHandle pad) {
    // Invalidating first makes a paint pending, so the pixels read below come from the pad's
    // present state and not from an earlier paint.
    platform::invalidateRect(pad, nullptr, true);
    platform::processPendingPaints();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    EXPECT_TRUE(platform::readWindowPixels(pad, &pixels, &width, &height));
    // Keeps the low 24 bits, so that whatever the top byte holds cannot upset the comparisons with
    // the colour constants or between two readings.
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    return pixels;
}

bool paintedInItsColours(const std::vector<uint32_t>& pixels) {
    for (uint32_t p : pixels)
        if (p != platform::ColorBlack && p != platform::ColorWhite && p != platform::ColorGreen) return false;
    // An empty vector, as a failed read would leave, does not pass for a painted pad.
    return !pixels.empty();
}

bool hasLine(const std::vector<uint32_t>& pixels) {
    for (uint32_t p : pixels)
        if (p == platform::ColorGreen) return true;
    return false;
}

class PanelAllocation : public allocation::PluginObjects {
protected:
    void SetUp() override {
        PluginObjects::SetUp();
        if (HasFatalFailure()) return;
        window = platform::createWindow("Properties", hostWindowProcedure, {0, 0, 240, 480});
        context.objectChanged = countedObjectChanged;
    }
    void TearDown() override {
        if (panel != nullptr) d().destroyPanel(panel);
        platform::destroyWindow(window);
        PluginObjects::TearDown();
    }

    WindowHandle panelWindow() const { return platform::findChildWindow(window, nullptr, nullptr); }
    WindowHandle control(int id) const { return platform::getDialogItem(panelWindow(), id); }

    void makePanel() {
        panel = d().createPanel(window);
        ASSERT_NE(panel, nullptr);
        panelWin = panelWindow();
        constructButton = control(IDC_CONSTRUCT);
    }
    using PluginObjects::made;
    void* made(const host::BSplineValues& values) { return made(host::encodeStoredForm(values)); }
    // Delivers the construction button's command (the button is disabled in the panel, but its
    // command still reaches the panel); the script set before acts in the dialog's modal loop.
    void clickConstruction() {
        platform::sendMessage(panelWin, platform::MsgCommand,
                              platform::packCommand(IDC_CONSTRUCT, platform::NotifyButtonClicked),
                              reinterpret_cast<platform::LParam>(constructButton));
    }

    WindowHandle window = nullptr;
    void* panel = nullptr;
    WindowHandle panelWin = nullptr, constructButton = nullptr;  // looked up before anything fails
};

// Each round makes its own panel and destroys it if it got one. A null result is accepted only
// when the failing allocation was reached; a panel that came out despite the failure must have all
// its controls and the five entries of its primitive list.
TEST_F(PanelAllocation, CreatingThePanelGivesAWholePanelOrNone) {
    int64_t completedAt = 0;
    everyFailure([&](int64_t n) {
        void* made = nullptr;
        const bool reached = failing(n, [&] { made = d().createPanel(window); });
        if (made == nullptr) {
            EXPECT_TRUE(reached) << n;
            EXPECT_EQ(panelWindow(), nullptr) << "a refused panel left its window, at allocation " << n;
        } else {
            EXPECT_NE(panelWindow(), nullptr) << n;
            for (int id : kPanelControls) EXPECT_NE(control(id), nullptr) << id << " at allocation " << n;
            EXPECT_EQ(platform::sendMessage(control(IDC_PRIMITIVE), platform::MsgComboGetCount, 0, 0), 5) << n;
            EXPECT_EQ(d().destroyPanel(made), 0);
            EXPECT_EQ(panelWindow(), nullptr);
        }
        // The warm-up sets this to INT64_MAX, and the last round overwrites it. If creation makes
        // 40 requests, rounds 1 to 40 reach theirs and round 41 does not, giving 41; a value of 1
        // would mean that nothing was allocated.
        if (!reached) completedAt = n;
        return reached;
    });
    EXPECT_GT(completedAt, 1) << "creating a panel allocates";
}

TEST_F(PanelAllocation, AddingAPointKeepsThePreviousPointsOrAddsOne) {
    makePanel();
    host::BSplineValues two = newValues();
    two.points = {{0, 0, 0}, {1, 2, 3}};
    host::BSplineValues five = newValues();  // with the default object's points
    five.points = {{0, 0, 0}, {5, 0, 2}, {10, 5, 4}, {5, 10, 6}, {4.635255, 14.265848, 8}};
    for (int button : {IDC_ADD_LINEAR, IDC_ADD_EXTRAPOLATED}) {
        for (const host::BSplineValues* values : {&two, &five}) {
            SCOPED_TRACE("button " + std::to_string(button) + ", " + std::to_string(values->points.size()) + " points");
            everyFailure([&](int64_t n) {
                void* object = made(*values);
                d().showObjectInPanel(object);
                const std::vector<uint8_t> before = stored(object);
                notifications = 0;
                // What the button sends when clicked; the host's own part of the click does not fail.
                WindowHandle panelWin = panelWindow(), buttonWin = control(button);
                const bool reached = failing(n, [&] {
                    platform::sendMessage(panelWin, platform::MsgCommand,
                                          platform::packCommand(button, platform::NotifyButtonClicked),
                                          reinterpret_cast<platform::LParam>(buttonWin));
                });
                const std::vector<uint8_t> after = stored(object);
                if (after == before) {
                    EXPECT_EQ(notifications, 0) << "the host was told of a change that did not happen, at " << n;
                    EXPECT_TRUE(reached) << n;
                } else {
                    const auto grown = host::decodeStoredForm(after);
                    const bool oneMore = grown.has_value() && grown->points.size() == values->points.size() + 1;
                    EXPECT_TRUE(oneMore) << n;
                    for (size_t i = 0; oneMore && i < values->points.size(); ++i)
                        EXPECT_EQ(grown->points[i], values->points[i]) << n;
                    EXPECT_EQ(notifications, 1) << n;
                }
                d().showObjectInPanel(nullptr);
                d().deleteObject(object);
                return reached;
            });
        }
    }
}

// Failures cover the way from the button's command to the start of the dialog's modal loop. A
// dialog without a pad is accepted after a failure, but its preview must still count the points.
TEST_F(PanelAllocation, OpeningTheConstructionDialogGivesItsPadWholeOrNone) {
    makePanel();
    int64_t completedAt = 0;
    everyFailure([&](int64_t n) {
        bool ran = false, padShown = false;
        int64_t seen = 0;
        // The script is set before arming, so storing it is not among the counted requests.
        platform::input::whenNextModalLoopRuns([&](WindowHandle dialog) {
            // The dialog and its pad are made; from here on nothing fails.
            seen = allocation::disarm();
            ran = true;
            WindowHandle pad = platform::findChildWindow(dialog, nullptr, "Drawing Pad");
            if (pad != nullptr) {
                EXPECT_TRUE(paintedInItsColours(padPixels(pad))) << n;
                padShown = true;
            }
            platform::input::clickButton(platform::getDialogItem(dialog, IDC_PREVIEW));
            EXPECT_EQ(platform::getWindowText(platform::getDialogItem(dialog, IDC_COUNT_LABEL)), "* PI = 31 points")
                << n;
            if (pad != nullptr) {
                EXPECT_TRUE(hasLine(padPixels(pad))) << n;
            }
        });
        bool escaped = false;
        // This stretch ends in one of two places: in the script if the dialog opens, or after the
        // command if it does not.
        allocation::arm(n);
        try {
            clickConstruction();
        } catch (...) {
            escaped = true;
        }
        if (!ran) {
            seen = allocation::disarm();
            // The script refers to this round's local variables, so it must not stay set for a
            // dialog opened in a later round.
            platform::input::whenNextModalLoopRuns(nullptr);  // no dialog came to run it
        }
        EXPECT_FALSE(escaped) << n;
        const bool reached = seen >= n;
        if (!reached) {
            EXPECT_TRUE(ran && padShown) << "with no failure the dialog shows its pad";
            completedAt = n;
        }
        return reached;
    });
    EXPECT_GT(completedAt, 1) << "opening the dialog allocates";
}

// Each round previews twice in a new dialog, and only the second preview can fail. The pad must
// then match one of three pictures in full, so a partly drawn curve fails the test.
TEST_F(PanelAllocation, APreviewShowsTheOldPointsTheNewOnesOrNone) {
    makePanel();
    // Filled in the warm-up round and only compared afterwards. Their buffers thus exist before
    // everyFailure() takes its first block count and do not show up as blocks left behind.
    std::vector<uint32_t> none, old, fresh;
    everyFailure([&](int64_t n) {
        bool reached = false, ran = false;
        platform::input::whenNextModalLoopRuns([&](WindowHandle dialog) {
            ran = true;
            WindowHandle pad = platform::findChildWindow(dialog, nullptr, "Drawing Pad");
            ASSERT_NE(pad, nullptr);
            WindowHandle preview = platform::getDialogItem(dialog, IDC_PREVIEW);
            const std::vector<uint32_t> before = padPixels(pad);
            platform::input::clickButton(preview);  // the defaults: 31 points
            const std::vector<uint32_t> first = padPixels(pad);
            // Changing the start makes the second preview differ from the first, so old and new
            // points can be told apart on the pad.
            platform::input::selectListItem(platform::getDialogItem(dialog, IDC_START), 0);  // "-PI": 62 points
            reached = failing(n, [&] { platform::input::clickButton(preview); });
            const std::vector<uint32_t> shown = padPixels(pad);
            if (n == INT64_MAX) {
                none = before;
                old = first;
                fresh = shown;
                // The later comparisons mean something only if the three pictures differ, which is
                // checked once here.
                EXPECT_TRUE(hasLine(old) && hasLine(fresh) && old != fresh && !hasLine(none));
            } else {
                EXPECT_EQ(before, none) << n;
                EXPECT_EQ(first, old) << n;
            }
            EXPECT_TRUE(shown == old || shown == fresh || shown == none) << "the pad shows other points, at " << n;
            if (!reached) {
                EXPECT_EQ(shown, fresh) << n;
            }
        });
        clickConstruction();
        // The checks above sit in the script, so without this a dialog that never opened would let
        // the round pass unchecked.
        EXPECT_TRUE(ran);
        return reached;
    });
}

}  // namespace
