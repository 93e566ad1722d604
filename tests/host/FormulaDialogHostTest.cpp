// The BSpline Creation dialog as the host reaches it: the panel's "Mathematically construct"
// button (disabled, but its command message still reaches the panel) runs the dialog
// modally; the user works it inside the loop. The dialog previews its points in its pad and
// changes no object.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/panel/Panel.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/host/HostFixture.h"
#include "Olvenar/resources/resource.h"

namespace {

using platform::WindowHandle;

constexpr int kMathematicallyConstruct = IDC_CONSTRUCT;
constexpr uint32_t kGreen = 0x00FF00;

int greenPixels(WindowHandle window) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    if (!platform::readWindowPixels(window, &pixels, &width, &height)) return -1;
    int n = 0;
    for (uint32_t p : pixels) n += p == kGreen;
    return n;
}

platform::LResult OLV_WINDOW_PROC_CALL plainProcedure(WindowHandle window, uint32_t message, platform::WParam w,
                                                     platform::LParam l) {
    return platform::defaultWindowProc(window, message, w, l);
}

class FormulaDialog : public LoadedPlugin {};

TEST_F(FormulaDialog, ThePanelOpensItAndItPreviewsInItsPad) {
    host::Panel panel(host);
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    panel.show(object);
    panel.takeEvents();
    const std::vector<uint8_t> storedBefore = host.storedForm(*object);

    bool ran = false;
    std::string caption, labelBefore, labelAfter, padName;
    uint32_t padStyle = 0;
    int greenBefore = -1, greenAfter = -1;
    platform::input::whenNextModalLoopRuns([&](WindowHandle dialog) {
        ran = true;
        caption = platform::getWindowText(dialog);
        WindowHandle pad = platform::findChildWindow(dialog, nullptr, "Drawing Pad");
        ASSERT_NE(pad, nullptr);
        padName = platform::getWindowText(pad);
        padStyle = platform::getWindowStyle(pad);
        platform::processPendingPaints();
        greenBefore = greenPixels(pad);
        labelBefore = platform::getWindowText(platform::getDialogItem(dialog, IDC_COUNT_LABEL));
        platform::input::clickButton(platform::getDialogItem(dialog, IDC_PREVIEW));
        labelAfter = platform::getWindowText(platform::getDialogItem(dialog, IDC_COUNT_LABEL));
        platform::processPendingPaints();
        greenAfter = greenPixels(pad);
        platform::input::clickButton(platform::getDialogItem(dialog, platform::ResultOk));
    });
    panel.click(kMathematicallyConstruct);

    ASSERT_TRUE(ran) << "the construct button runs the dialog modally";
    EXPECT_EQ(caption, "BSpline Creation");
    EXPECT_EQ(padName, "Drawing Pad");
    EXPECT_EQ(padStyle & (platform::StyleBorder | platform::StyleThickFrame), 0u);
    EXPECT_EQ(labelBefore, "* PI = Y points");
    EXPECT_EQ(labelAfter, "* PI = 31 points");
    EXPECT_EQ(greenBefore, 0) << "no points before the first preview";
    EXPECT_GT(greenAfter, 0) << "the preview's line";
    // OK closed it; nothing of the object or the views changed.
    for (const host::PanelEvent& e : panel.takeEvents()) EXPECT_EQ(e.kind, host::PanelEvent::Trace) << e.code;
    EXPECT_EQ(host.storedForm(*object), storedBefore);
}

// The pad's window class is the module's own: it goes when the module is unloaded, so that a
// later load never meets a class whose procedure lay in the code that went.
TEST_F(FormulaDialog, ThePadsClassLeavesWithTheModule) {
    bool padMade = false;
    {
        host::Panel panel(host);
        host::HostObject* object = makeObject();
        ASSERT_NE(object, nullptr);
        panel.show(object);
        platform::input::whenNextModalLoopRuns([&](WindowHandle dialog) {
            padMade = platform::findChildWindow(dialog, "OlvenarDrawPad", "Drawing Pad") != nullptr;
            platform::input::clickButton(platform::getDialogItem(dialog, platform::ResultOk));
        });
        panel.click(kMathematicallyConstruct);
    }
    ASSERT_TRUE(padMade);
    host.unload();

    WindowHandle parent = platform::createWindow("parent", plainProcedure, {0, 0, 200, 200});
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(platform::createWindowEx(0, "OlvenarDrawPad", "", platform::StyleChild, {0, 0, 5, 5}, parent, 0),
              nullptr);
    platform::destroyWindow(parent);
}

}  // namespace
