// The host unloads the plug-in without ending what the plug-in made in its windows: a panel it
// never destroyed (no destroyPanel) and views it never let go (no views-going event), with an
// object tracked, hovered and dragged. Nothing of the plug-in may stay in the host's windows,
// for its code is gone: the panel and its controls no longer exist, every view answers with the
// host's own procedure, the host's windows work on, and a new load starts as the first did.
#include <cstdlib>
#include <memory>

#include "host/panel/Panel.h"
#include "host/views/Views.h"
#include "tests/host/ViewsSpy.h"
#include "platform/Platform.h"
#include "tests/host/HostFixture.h"
#include "tests/host/PanelFixture.h"
#include "Olvenar/resources/resource.h"

namespace {

using host::Views;
using platform::WindowHandle;

const char kMarked[] = R"({"points": [[4, 4, 4], [-8, 6, -4], [12, -6, 8]], "showControlPoints": 1})";

class UnloadWithWindows : public LoadedPlugin {
protected:
    // Ends the program with the plug-in loaded; the host's windows stay reachable to the end.
    [[noreturn]] void endWithThePanelUpAndTheViewsHooked() {
        static Views* views = new Views(host);
        static host::Panel* panel = new host::Panel(host, views);
        host::HostObject* object = makeObject(kMarked);
        views->select(object->id);
        panel->show(object);
        int32_t x = 0, y = 0;
        views->controlPointPixel(0, *object, 0, x, y);
        views->mouse(0, platform::MsgMouseMove, x, y);
        std::exit(0);
    }
};

TEST_F(UnloadWithWindows, NothingOfThePluginStaysInTheHostsWindows) {
    auto views = std::make_unique<Views>(host);
    auto spy = std::make_unique<ViewsSpy>(*views);
    auto panel = std::make_unique<host::Panel>(host, views.get());
    HostWindowRecord hostWindow;
    panel->watchHostWindow(&hostWindow);
    host::HostObject* object = makeObject(kMarked);
    ASSERT_NE(object, nullptr);
    views->select(object->id);
    ASSERT_EQ(panel->show(object), 0);
    platform::showWindow(panel->hostWindow(), platform::ShowNormal);
    const WindowHandle panelWindow = panel->panelWindow();
    const WindowHandle controls[] = {panel->control(IDC_WIRE_FRAME_MODE), panel->control(IDC_PRIMITIVE),
                                     panel->control(IDC_RADIUS_X)};
    ASSERT_TRUE(platform::isWindowVisible(panelWindow));
    for (WindowHandle control : controls) ASSERT_TRUE(platform::isWindow(control));
    // View 0 drags point 0, view 1 hovers over it.
    int32_t x = 0, y = 0;
    ASSERT_TRUE(views->controlPointPixel(0, *object, 0, x, y));
    views->mouse(0, platform::MsgMouseMove, x, y);
    ASSERT_EQ(views->mouse(0, platform::MsgLButtonDown, x, y, 1), 0);
    int32_t x1 = 0, y1 = 0;
    ASSERT_TRUE(views->controlPointPixel(1, *object, 0, x1, y1));
    views->mouse(1, platform::MsgMouseMove, x1, y1);

    host.unload();  // neither destroyPanel nor the views-going event

    EXPECT_FALSE(platform::isWindow(panelWindow)) << "the panel left behind in the host's window";
    for (WindowHandle control : controls) EXPECT_FALSE(platform::isWindow(control));
    EXPECT_EQ(panel->panelWindow(), nullptr);
    hostWindow.received.clear();
    EXPECT_EQ(platform::sendMessage(panel->hostWindow(), platform::MsgLButtonDown, 1, platform::packPoint(3, 4)),
              host::Panel::kHostAnswer);
    EXPECT_EQ(hostWindow.received.size(), 1u);
    for (int32_t i = 0; i < Views::kCount; ++i) {
        EXPECT_EQ(platform::getWindowProc(views->view(i).window), Views::hostProcedure()) << i;
        spy->view(i).received.clear();
        EXPECT_EQ(views->mouse(i, platform::MsgMouseMove, x + 10, y, 1), Views::kHostAnswer) << i;
        EXPECT_EQ(views->mouse(i, platform::MsgLButtonUp, x + 10, y), Views::kHostAnswer) << i;
        EXPECT_EQ(spy->view(i).received.size(), 2u) << i;
    }
    // The host's own windows go as usual, the panel's host window last of all.
    panel.reset();
    spy.reset();
    views.reset();

    ASSERT_TRUE(host.load(host::defaultPluginPath())) << host.error();
    views = std::make_unique<Views>(host);
    panel = std::make_unique<host::Panel>(host, views.get());
    EXPECT_NE(panel->panelWindow(), nullptr) << "a new load makes a new panel";
    for (int32_t i = 0; i < Views::kCount; ++i)
        EXPECT_NE(platform::getWindowProc(views->view(i).window), Views::hostProcedure()) << "hooked again, " << i;
}

// A program that ends with the plug-in still loaded, its panel up and its views hooked: the
// module's teardown meets the platform as it is while the program ends, and the exit is clean.
TEST_F(UnloadWithWindows, AProgramMayEndWithThePluginLoaded) {
    EXPECT_EXIT(endWithThePanelUpAndTheViewsHooked(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
