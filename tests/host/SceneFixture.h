// The scene extension and the mouse editing in the host's views, spoken to as the host does:
// scene events, the SceneDescriptor callbacks, and mouse messages sent to the views' windows.
// The fixture that the Scene*Test files share: a loaded plug-in, the host's four views, and the
// mouse as the user works it.
//
// The views keep the host's default mapping here: centred on the origin at 4 pixels per world
// unit, so that kind 0 puts world (x, y) at pixel (160 + 4x, 120 - 4y).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "host/views/Views.h"
#include "host/pictures/ViewsPicture.h"
#include "host/views/WireFrame.h"
#include "platform/Platform.h"
#include "tests/host/HostFixture.h"
#include "tests/host/PatternRecord.h"
#include "tests/host/ViewsSpy.h"
#include "tests/support/Drag.h"

inline constexpr char kThreePoints[] = R"({"points": [[4, 4, 4], [-8, 6, -4], [12, -6, 8]], "showControlPoints": 1})";

using Pixel = testsupport::PixelPoint;

class SceneViews : public LoadedPlugin {
protected:
    void SetUp() override {
        LoadedPlugin::SetUp();
        views = std::make_unique<host::Views>(host);
        spy = std::make_unique<ViewsSpy>(*views);
        platform::takeTraceLines();
    }
    void TearDown() override {
        spy.reset();
        views.reset();
        LoadedPlugin::TearDown();
    }

    host::HostObject* selectedObject(const std::string& json = kThreePoints) {
        host::HostObject* object = makeObject(json);
        if (object != nullptr) views->select(object->id);
        return object;
    }
    std::vector<host::Point3> points(const host::HostObject& object) {
        auto values = host::currentValues(host, object);
        return values ? values->points : std::vector<host::Point3>{};
    }
    Pixel pixelOf(int32_t view, const host::HostObject& object, int32_t point) {
        Pixel p;
        EXPECT_TRUE(views->controlPointPixel(view, object, point, p.x, p.y));
        return p;
    }
    // The mouse as the user works it: moves carry the left-button flag while the button is held.
    platform::LResult move(int32_t view, Pixel p) {
        return views->mouse(view, platform::MsgMouseMove, p.x, p.y, leftHeld ? 1 : 0);
    }
    platform::LResult press(int32_t view, Pixel p) {
        leftHeld = true;
        return views->mouse(view, platform::MsgLButtonDown, p.x, p.y, 1);
    }
    platform::LResult release(int32_t view, Pixel p) {
        leftHeld = false;
        return views->mouse(view, platform::MsgLButtonUp, p.x, p.y);
    }
    // A drag on the view's window, from `from` along `path`.
    testsupport::DragAnswers drag(int32_t view, Pixel from, std::initializer_list<Pixel> path) {
        leftHeld = false;
        return testsupport::drag(
            [&](uint32_t message, int32_t x, int32_t y, platform::WParam keys) {
                return views->mouse(view, message, x, y, keys);
            },
            from, path);
    }
    // The button let go outside the view: the view never sees the release.
    void releaseOutside() { leftHeld = false; }
    bool hovering(int32_t view) {
        int32_t out = 0;
        return views->queryView(view, &out) == QueryViewOverPoint;
    }
    // How many of the view's messages of this kind reached the host's own procedure.
    size_t hostSaw(int32_t view, uint32_t message) {
        size_t n = 0;
        for (const auto& m : spy->view(view).received) n += m.message == message;
        return n;
    }
    size_t changeNotices() {
        size_t n = 0;
        for (const auto& call : hostCalls.calls) n += call.function == "objectChanged" && call.a == ChangeCodeObjectChanged;
        return n;
    }
    void setShowControlPoints(host::HostObject& object, bool on) {
        std::string error;
        ASSERT_TRUE(host::setShowControlPoints(host, object, on, error)) << error;
    }
    bool hooked(int32_t view) { return platform::getWindowProc(views->view(view).window) != host::Views::hostProcedure(); }
    void clearLines() {
        for (int32_t i = 0; i < host::Views::kCount; ++i) spy->view(i).lines.clear();
    }
    // A drag of point 0 in view 0 whose view record `adjust` changes after the host filled it:
    // every point stays finite and where it was.
    void expectADragLeavesPointsFiniteAndInPlace(const std::function<void(ViewInfo&)>& adjust) {
        host::HostObject* object = selectedObject();
        spy->view(0).adjustInfo = adjust;
        const std::vector<host::Point3> before = points(*object);
        const Pixel p = pixelOf(0, *object, 0);
        move(0, p);
        drag(0, p, {{p.x + 10, p.y}, {p.x + 10, p.y - 10}});
        for (const host::Point3& q : points(*object))
            for (double v : q) EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(points(*object), before);
        spy->view(0).adjustInfo = nullptr;
        views->deleteObject(object->id);
    }
    // The trace since the last call; empty where the backend does not keep it.
    std::vector<std::string> trace() { return platform::takeTraceLines(); }
    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    std::unique_ptr<host::Views> views;
    std::unique_ptr<ViewsSpy> spy;
    bool leftHeld = false;
};

inline void expectNear(const host::Point3& a, const host::Point3& b, double tolerance = 1e-9) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tolerance) << "component " << k;
}
