// What the property panel's controls show when the host points it at an object: the check box
// and the list's selection come from that object, every time, and the mode label is emptied
// until the host asks for it again. The markers' switch follows the object's flag, whatever
// the check box shows.
#include <memory>
#include <string>
#include <vector>

#include "host/panel/Panel.h"
#include "host/bspline/StoredForm.h"
#include "host/views/Views.h"
#include "platform/Platform.h"
#include "tests/host/PanelFixture.h"
#include "Olvenar/resources/resource.h"

namespace {

class PanelShowsObject : public LoadedPanel {
protected:
    platform::LResult checkState() { return platform::sendMessage(panel->control(IDC_SHOW_POINTS), platform::MsgButtonGetCheck, 0, 0); }
    platform::LResult selection() { return platform::sendMessage(panel->control(IDC_PRIMITIVE), platform::MsgComboGetCurSel, 0, 0); }
};

TEST_F(PanelShowsObject, EachShownObjectSetsTheCheckBoxAndTheList) {
    // One after the other in the same panel: each must overwrite what the one before left.
    const struct {
        const char* json;
        platform::LResult checked, selected;
    } objects[] = {
        {R"({"showControlPoints": 1, "primitive": 2})", platform::Checked, 2},
        {R"({"showControlPoints": 0, "primitive": 0})", platform::Unchecked, 0},
        {R"({"showControlPoints": 1, "primitive": 3})", platform::Checked, 3},
        {R"({"showControlPoints": 1, "primitive": 1})", platform::Checked, 1},
        {R"({})", platform::Unchecked, 0},
    };
    for (const auto& o : objects) {
        host::HostObject* object = makeObject(o.json);
        ASSERT_NE(object, nullptr);
        panel->show(object);
        EXPECT_EQ(checkState(), o.checked) << o.json;
        EXPECT_EQ(selection(), o.selected) << o.json;
    }
}

TEST_F(PanelShowsObject, ShowingAnObjectEmptiesTheModeLabelUntilTheHostAsksForIt) {
    panel->show(makeObject());
    NumericFieldInfo info{};
    panel->describe(IDC_MODE_LABEL, &info);
    ASSERT_EQ(platform::getWindowText(panel->control(IDC_MODE_LABEL)), "Complex");
    panel->show(makeObject(R"({"wireFrameMode": 1})"));
    EXPECT_EQ(platform::getWindowText(panel->control(IDC_MODE_LABEL)), "");
    panel->describe(IDC_MODE_LABEL, &info);
    EXPECT_EQ(platform::getWindowText(panel->control(IDC_MODE_LABEL)), "Simple");
}

TEST_F(PanelShowsObject, ShowingNothingLeavesTheControlsAsTheyAre) {
    panel->show(makeObject(R"({"showControlPoints": 1, "primitive": 3})"));
    panel->show(nullptr);
    EXPECT_EQ(checkState(), platform::Checked);
    EXPECT_EQ(selection(), 3);
}

TEST_F(PanelShowsObject, TheMarkerSwitchFollowsTheObjectsFlagNotTheCheckBox) {
    host::HostObject* object = makeObject();
    panel->show(object);
    ASSERT_EQ(checkState(), platform::Unchecked);
    // The host sets the flag through the numeric protocol; the box is not told.
    panel->apply(IDC_SHOW_POINTS, 1.0);
    ASSERT_EQ(checkState(), platform::Unchecked);
    panel->takeEvents();
    panel->click(IDC_SHOW_POINTS);  // the box ticks itself; the object's flag was on, so it goes off
    const auto values = host::currentValues(host, *object);
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->showControlPoints, 0);
    std::vector<host::PanelEvent> calls;
    for (const host::PanelEvent& e : panel->takeEvents())
        if (e.kind != host::PanelEvent::Trace) calls.push_back(e);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, host::PanelEvent::Redraw) << "turning the markers off redraws the views";
    EXPECT_EQ(calls[0].code, 12);
}

}  // namespace
