// An object the host deletes is gone for every part of the plug-in that held it: the panel that
// showed it, the scene extension that tracked it and the view windows that edited it. The host
// may announce the deletion with event 1 first, or only call the type's deleteObject; either
// way nothing of the plug-in reaches the freed object afterwards, and the next object works as
// any other.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/panel/Panel.h"
#include "host/views/Views.h"
#include "platform/Platform.h"
#include "Olvenar/resources/resource.h"
#include "tests/host/PanelFixture.h"

namespace {

using host::PanelEvent;
using host::Views;

constexpr uint32_t kGreen = 0x00FF00;
const char kMarked[] = R"({"points": [[4, 4, 4], [-8, 6, -4], [12, -6, 8]], "showControlPoints": 1})";

class DeletedObject : public LoadedPanel {
protected:
    // The two ways a host deletes: event 1 and then deleteObject, or deleteObject alone.
    enum class Deletion { Announced, Silent };
    void remove(host::HostObject* object, Deletion how) {
        if (how == Deletion::Announced) {
            views->deleteObject(object->id);
            return;
        }
        void* plugin = object->pluginObject;
        auto& objects = host.objects();
        objects.erase(std::find_if(objects.begin(), objects.end(),
                                   [&](const std::unique_ptr<host::HostObject>& o) { return o.get() == object; }));
        host.objectType().deleteObject(plugin);
    }
    static const char* nameOf(Deletion how) { return how == Deletion::Announced ? "announced" : "silent"; }

    std::vector<uint8_t> storedForm(const host::HostObject& object) { return host.storedForm(object); }
    // The host calls among the panel's events, as "notify N" / "redraw N".
    std::vector<std::string> panelCalls() {
        std::vector<std::string> out;
        for (const PanelEvent& e : panel->takeEvents()) {
            if (e.kind == PanelEvent::Notify) out.push_back("notify " + std::to_string(e.code));
            if (e.kind == PanelEvent::Redraw) out.push_back("redraw " + std::to_string(e.code));
        }
        return out;
    }
    size_t greenLines() {
        size_t n = 0;
        for (int32_t i = 0; i < Views::kCount; ++i)
            for (const host::LineCall& line : views->view(i).lines) n += line.colour == kGreen;
        return n;
    }
    void clearLines() {
        for (int32_t i = 0; i < Views::kCount; ++i) views->view(i).lines.clear();
    }
};

// Every handler of the panel that edits the shown object, after that object was deleted and
// another made in its place: nothing changes and the host hears nothing, until the host shows
// the new object, which the same action then edits.
TEST_F(DeletedObject, ThePanelForgetsItsObject) {
    const struct {
        const char* action;
        std::function<void(host::Panel&)> act;
        bool notifiesWhenShown;  // the action tells the host of a change of a shown object
    } actions[] = {
        {"Add Point Linear", [](host::Panel& p) { p.click(IDC_ADD_LINEAR); }, true},
        {"Add Point Extrapolated", [](host::Panel& p) { p.click(IDC_ADD_EXTRAPOLATED); }, true},
        {"wire-frame mode", [](host::Panel& p) { p.click(IDC_WIRE_FRAME_MODE); }, true},
        {"control points", [](host::Panel& p) { p.click(IDC_SHOW_POINTS); }, true},
        {"primitive", [](host::Panel& p) { p.selectListEntry(IDC_PRIMITIVE, 2); }, false},
    };
    for (Deletion how : {Deletion::Announced, Deletion::Silent}) {
        for (const auto& a : actions) {
            host::HostObject* first = makeObject();
            ASSERT_NE(first, nullptr);
            views->select(first->id);
            panel->show(first);
            remove(first, how);
            host::HostObject* next = makeObject(R"({"points": [[1, 2, 3], [4, 6, 8]]})");
            ASSERT_NE(next, nullptr);
            views->select(next->id);
            panel->takeEvents();
            const std::vector<uint8_t> before = storedForm(*next);

            a.act(*panel);
            EXPECT_EQ(storedForm(*next), before) << a.action << ", " << nameOf(how);
            EXPECT_TRUE(panelCalls().empty()) << a.action << ", " << nameOf(how);

            panel->show(next);
            panel->takeEvents();
            a.act(*panel);
            EXPECT_NE(storedForm(*next), before) << a.action << " on the shown object, " << nameOf(how);
            const std::vector<std::string> want =
                a.notifiesWhenShown ? std::vector<std::string>{"notify " + std::to_string(ChangeCodeObjectChanged)}
                                    : std::vector<std::string>{};
            EXPECT_EQ(panelCalls(), want) << a.action << " on the shown object, " << nameOf(how);
            views->deleteObject(next->id);
        }
    }
}

// The tracked object deleted while the mouse hovers one of its points and drags it: the views
// stop editing it, draw no markers for it and hand every mouse message to the host; a new
// object selected afterwards is tracked, marked and dragged as usual.
TEST_F(DeletedObject, TheSceneAndItsViewsForgetTheirObject) {
    for (Deletion how : {Deletion::Announced, Deletion::Silent}) {
        host::HostObject* first = makeObject(kMarked);
        ASSERT_NE(first, nullptr);
        views->select(first->id);
        int32_t x = 0, y = 0;
        ASSERT_TRUE(views->controlPointPixel(0, *first, 0, x, y));
        views->mouse(0, platform::MsgMouseMove, x, y);
        views->mouse(0, platform::MsgLButtonDown, x, y, 1);
        int32_t out = 0;
        ASSERT_EQ(views->queryView(0, &out), QueryViewOverPoint) << nameOf(how);
        remove(first, how);

        clearLines();
        views->redraw();  // markers are drawn only for a tracked object
        EXPECT_EQ(greenLines(), 0u) << nameOf(how);
        views->view(0).received.clear();
        EXPECT_EQ(views->mouse(0, platform::MsgMouseMove, x + 6, y, 1), Views::kHostAnswer) << nameOf(how);
        EXPECT_EQ(views->mouse(0, platform::MsgLButtonUp, x + 6, y), Views::kHostAnswer) << nameOf(how);
        EXPECT_EQ(views->mouse(0, platform::MsgLButtonDown, x, y, 1), Views::kHostAnswer) << nameOf(how);
        EXPECT_EQ(views->view(0).received.size(), 3u) << nameOf(how);
        EXPECT_NE(views->queryView(0, &out), QueryViewOverPoint) << nameOf(how);
        views->mouse(0, platform::MsgLButtonUp, x, y);

        host::HostObject* next = makeObject(kMarked);
        ASSERT_NE(next, nullptr);
        clearLines();
        views->redraw();
        EXPECT_EQ(greenLines(), 0u) << "an object not selected is not tracked, " << nameOf(how);
        views->select(next->id);
        clearLines();
        views->redraw();
        EXPECT_GT(greenLines(), 0u) << nameOf(how);
        const std::vector<uint8_t> before = storedForm(*next);
        views->mouse(0, platform::MsgMouseMove, x, y);
        EXPECT_EQ(views->mouse(0, platform::MsgLButtonDown, x, y, 1), 0) << nameOf(how);
        views->mouse(0, platform::MsgMouseMove, x + 8, y, 1);
        views->mouse(0, platform::MsgLButtonUp, x + 8, y);
        EXPECT_NE(storedForm(*next), before) << "the new object is dragged, " << nameOf(how);
        views->deleteObject(next->id);
    }
}

}  // namespace
