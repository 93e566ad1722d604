// The scene extension and the mouse editing in the host's views, spoken to as the host does:
// scene events, the SceneDescriptor callbacks, and mouse messages sent to the views' windows.
//
// The views keep the host's default mapping here: centred on the origin at 4 pixels per world
// unit, so that kind 0 puts world (x, y) at pixel (160 + 4x, 120 - 4y).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/Views.h"
#include "host/ViewsPicture.h"
#include "host/WireFrame.h"
#include "platform/Platform.h"
#include "tests/host/HostFixture.h"
#include "tests/host/PatternRecord.h"

namespace {

using host::Point3;
using host::Views;

// Green is the middle byte, so the value reads the same with red first or blue first.
constexpr uint32_t kGreen = 0x00FF00;
// In view 0 the points land at pixels (176, 104), (128, 96) and (208, 144), far enough apart that
// no two hover squares overlap.
const char kThreePoints[] = R"({"points": [[4, 4, 4], [-8, 6, -4], [12, -6, 8]], "showControlPoints": 1})";

// Window pixels with y growing downwards, so a step up the screen is a negative y.
struct Pixel {
    int32_t x = 0, y = 0;
};

// Sets the plug-in up with a set of views on the loaded host and turns mouse work and object reads
// into short helpers. The helpers go through window messages and host callbacks, so a test sees
// what the host would see. leftHeld links them: press sets it, move reports it, release and
// releaseOutside clear it.
class SceneViews : public LoadedPlugin {
protected:
    void SetUp() override {
        // The views are built on the host that the base prepares, so the base comes first.
        LoadedPlugin::SetUp();
        views = std::make_unique<Views>(host);
        // Loading and hooking may have written trace lines; dropping them lets a test compare its
        // own trace exactly.
        platform::takeTraceLines();
    }
    void TearDown() override {
        // The views were built on the host, so they go before the base takes it down.
        views.reset();
        LoadedPlugin::TearDown();
    }

    // Selecting is what makes the plug-in track the new object. A null from makeObject is handed
    // back as it is, with nothing selected.
    host::HostObject* selectedObject(const std::string& json = kThreePoints) {
        host::HostObject* object = makeObject(json);
        if (object != nullptr) views->select(object->id);
        return object;
    }
    // Reads the points afresh on each call, so lists taken before and after a drag can be
    // compared. When the values cannot be read, the list is empty.
    std::vector<Point3> points(const host::HostObject& object) {
        auto values = host::currentValues(host, object);
        return values ? values->points : std::vector<Point3>{};
    }
    // Depends on the object's current transform, so callers set the transform first. A failure is
    // recorded without stopping the test, because the ASSERT macros cannot be used in a function
    // that returns a value.
    Pixel pixelOf(int32_t view, const host::HostObject& object, int32_t point) {
        Pixel p;
        EXPECT_TRUE(views->controlPointPixel(view, object, point, p.x, p.y));
        return p;
    }
    // The mouse as the user works it: moves carry the left-button flag while the button is held.
    platform::LResult move(int32_t view, Pixel p) {
        // The flag is bit 0 of the word parameter, the left-button bit of Win32 mouse messages.
        return views->mouse(view, platform::MsgMouseMove, p.x, p.y, leftHeld ? 1 : 0);
    }
    platform::LResult press(int32_t view, Pixel p) {
        // Set before the message goes out and kept until release or releaseOutside, so that the
        // moves in between count as dragging.
        leftHeld = true;
        return views->mouse(view, platform::MsgLButtonDown, p.x, p.y, 1);
    }
    platform::LResult release(int32_t view, Pixel p) {
        leftHeld = false;
        return views->mouse(view, platform::MsgLButtonUp, p.x, p.y);
    }
    // The button let go outside the view: the view never sees the release.
    void releaseOutside() { leftHeld = false; }
    // Asks through queryView, as the host does. Only the returned code is judged here; the value
    // written to the slot has its own test.
    bool hovering(int32_t view) {
        int32_t out = 0;
        return views->queryView(view, &out) == QueryViewOverPoint;
    }
    // How many of the view's messages of this kind reached the host's own procedure.
    size_t hostSaw(int32_t view, uint32_t message) {
        // Counts from the last time `received` was cleared; each comparison adds 0 or 1.
        size_t n = 0;
        for (const auto& m : views->view(view).received) n += m.message == message;
        return n;
    }
    // Counts the notices of every object in the whole call log, so tests take the number
    // beforehand and compare the difference.
    size_t changeNotices() {
        size_t n = 0;
        for (const auto& call : host.calls) n += call.function == "objectChanged" && call.a == ChangeCodeObjectChanged;
        return n;
    }
    void setShowControlPoints(host::HostObject& object, bool on) {
        std::string error;
        // On failure ASSERT_TRUE leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(host::setShowControlPoints(host, object, on, error)) << error;
    }
    // Any procedure other than the host's own counts as a hook.
    bool hooked(int32_t view) { return platform::getWindowProc(views->view(view).window) != Views::hostProcedure(); }
    // Lines pile up in each view until they are cleared, so a test that counts them clears first.
    void clearLines() {
        for (int32_t i = 0; i < Views::kCount; ++i) views->view(i).lines.clear();
    }
    // A drag of point 0 in view 0 whose view record `adjust` changes after the host filled it:
    // every point stays finite and where it was.
    void expectADragLeavesPointsFiniteAndInPlace(const std::function<void(ViewInfo&)>& adjust) {
        host::HostObject* object = selectedObject();
        // Installed after the selection, so the object is tracked in the normal way and only the
        // records used from here on are spoilt.
        views->view(0).adjustInfo = adjust;
        const std::vector<Point3> before = points(*object);
        const Pixel p = pixelOf(0, *object, 0);
        move(0, p);
        press(0, p);
        move(0, {p.x + 10, p.y});
        // The second step goes along the other axis, so both screen directions meet the spoilt
        // record.
        move(0, {p.x + 10, p.y - 10});
        release(0, {p.x + 10, p.y - 10});
        for (const Point3& q : points(*object))
            for (double v : q) EXPECT_TRUE(std::isfinite(v));
        // Compared exactly: a step that cannot be worked out has to be dropped, not written as a
        // small change.
        EXPECT_EQ(points(*object), before);
        // Cleared because callers run this helper again on the same views with another change.
        views->view(0).adjustInfo = nullptr;
        views->deleteObject(object->id);
    }
    // The trace since the last call; empty where the backend does not keep it.
    std::vector<std::string> trace() { return platform::takeTraceLines(); }
    static bool contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Held by pointer so that TearDown can destroy it ahead of the base's own clean-up.
    std::unique_ptr<Views> views;
    bool leftHeld = false;
};

// With a tolerance of 0 EXPECT_NEAR demands equal values, which the drag test uses for steps that
// are exact in binary.
void expectNear(const Point3& a, const Point3& b, double tolerance = 1e-9) {
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(a[k], b[k], tolerance) << "component " << k;
}

// ---- events --------------------------------------------------------------------------------

TEST_F(SceneViews, EventsWriteTheirTraceLines) {
    if (!platform::traceIsRecorded()) GTEST_SKIP() << "this backend does not keep the trace";
    host::HostObject* object = makeObject();
    // Throws away whatever creating the object wrote.
    trace();
    // Here the event leaves only its own line. A selection adds the object id as a decimal number,
    // and a deletion adds a text of its own.
    views->sendEvent(0, 5);
    EXPECT_EQ(trace(), std::vector<std::string>{"Event code:5\n"});
    views->select(object->id);
    EXPECT_EQ(trace(), (std::vector<std::string>{"Event code:2\n", std::to_string(object->id) + "\n"}));
    views->select(0);
    EXPECT_EQ(trace(), (std::vector<std::string>{"Event code:2\n", "0\n"}));
    views->deleteObject(object->id);
    EXPECT_EQ(trace(), (std::vector<std::string>{"Event code:1\n", "Deleting object\n"}));
}

TEST_F(SceneViews, EventsAnswerZero) {
    // No object has been made or selected, so the deletion, selection and redraw events find
    // nothing to work on and must still answer 0, like the codes 3 and 99.
    for (int32_t code : std::vector<int32_t>{SceneEventObjectDeleted, SceneEventSelection, 3, SceneEventRedraw,
                                             SceneEventViewsCreated, SceneEventViewsGoing, 99})
        EXPECT_EQ(views->sendEvent(0, code), 0) << code;
}

TEST_F(SceneViews, ViewsAreHookedOnceAndHandedBackOnTheViewsGoingEvent) {
    // Building the views in SetUp has already brought the hooks.
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(hooked(i)) << i;
    std::vector<platform::WindowProc> procedures;
    for (int32_t i = 0; i < Views::kCount; ++i) procedures.push_back(platform::getWindowProc(views->view(i).window));
    // A second views-created event must leave hooked views alone. Another hook on top of the first
    // would show as a different procedure or as a message that reaches the host more than once.
    views->sendEvent(0, SceneEventViewsCreated);
    for (int32_t i = 0; i < Views::kCount; ++i) {
        EXPECT_EQ(platform::getWindowProc(views->view(i).window), procedures[static_cast<size_t>(i)]);
        EXPECT_EQ(views->mouse(i, platform::MsgMouseMove, 1, 1), Views::kHostAnswer);
        EXPECT_EQ(hostSaw(i, platform::MsgMouseMove), 1u) << "each message reaches the host once";
    }
    views->sendEvent(0, SceneEventViewsGoing);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_FALSE(hooked(i)) << i;
    // Handing back must also make the plug-in forget that it hooked these windows, or it would
    // skip them here.
    views->sendEvent(0, SceneEventViewsCreated);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(hooked(i)) << "hooked again " << i;
}

TEST_F(SceneViews, ViewsWithoutRecordOrWindowAreSkippedAndTriedAgainLater) {
    // SetUp has hooked every view already, so the test first takes the hooks off.
    views->sendEvent(0, SceneEventViewsGoing);
    // A non-zero result stands for a host that has no record to give for view 1.
    views->view(1).infoResult = 5;
    views->view(2).adjustInfo = [](ViewInfo& v) { v.hWnd = nullptr; };
    // The handle of a window that is gone: a made-up number may name some live window of the
    // desktop (Win32 takes a handle's low word alone).
    platform::WindowHandle gone = platform::createWindow("gone", Views::hostProcedure(), platform::Rect{});
    platform::destroyWindow(gone);
    // The test needs a dead handle; with a live one the check on view 3 would prove nothing.
    ASSERT_FALSE(platform::isWindow(gone));
    views->view(3).adjustInfo = [gone](ViewInfo& v) { v.hWnd = gone; };
    views->sendEvent(0, SceneEventViewsCreated);
    EXPECT_TRUE(hooked(0));
    EXPECT_FALSE(hooked(1));
    EXPECT_FALSE(hooked(2));
    EXPECT_FALSE(hooked(3)) << "a handle that names no window is not hooked";
    views->view(1).infoResult = 0;
    views->view(2).adjustInfo = nullptr;
    views->view(3).adjustInfo = nullptr;
    // Repeating the event picks up the views that were skipped, while view 0 simply keeps its
    // hook.
    views->sendEvent(0, SceneEventViewsCreated);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(hooked(i)) << i;
}

TEST_F(SceneViews, ViewsGoingEventKeepsAViewWhoseRecordIsMissing) {
    views->view(1).infoResult = 5;
    // Without its record the plug-in cannot learn view 1's window, so that hook has to stay on,
    // and be remembered, until a later event can take it off.
    views->sendEvent(0, SceneEventViewsGoing);
    EXPECT_FALSE(hooked(0));
    EXPECT_TRUE(hooked(1));
    views->view(1).infoResult = 0;
    views->sendEvent(0, SceneEventViewsGoing);
    EXPECT_FALSE(hooked(1));
}

TEST_F(SceneViews, SelectionDecidesWhichObjectTheViewsEdit) {
    host::HostObject* object = makeObject(kThreePoints);
    // The pointer will be right on point 0, so a missing hover below can only come from the
    // selection.
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    EXPECT_FALSE(hovering(0)) << "before any selection the views edit nothing";
    views->select(object->id);
    move(0, p);
    EXPECT_TRUE(hovering(0));
    const int32_t sphere = views->addForeignObject("Sphere");
    // No move follows before the check: the selection event alone has to drop the hover.
    views->select(sphere);
    EXPECT_FALSE(hovering(0)) << "a foreign selection clears the hover at once";
    move(0, p);
    EXPECT_FALSE(hovering(0));
    // Id 0 stands for an empty selection.
    views->select(0);
    move(0, p);
    EXPECT_FALSE(hovering(0));
    views->select(object->id);
    move(0, p);
    EXPECT_TRUE(hovering(0));
}

TEST_F(SceneViews, AfterAForeignSelectionPressesGoToTheHost) {
    host::HostObject* object = selectedObject();
    const std::vector<Point3> before = points(*object);
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_TRUE(hovering(0));
    views->select(views->addForeignObject("Sphere"));
    // Counted after the foreign selection, so that only the two clicks could raise it.
    const size_t notices = changeNotices();
    // Done twice, because state left over from the first press or release would show in the second
    // round.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(press(0, p), Views::kHostAnswer);
        move(0, {p.x + 10, p.y});
        EXPECT_EQ(release(0, {p.x + 10, p.y}), Views::kHostAnswer);
    }
    EXPECT_EQ(hostSaw(0, platform::MsgLButtonDown), 2u);
    EXPECT_EQ(changeNotices(), notices);
    EXPECT_EQ(points(*object), before);
}

TEST_F(SceneViews, TheTypeNameMustBeExactlyBSpline) {
    struct Case {
        const char* typeName;
        int32_t objectKind;
        bool withDescriptor;
        bool matches;
    };
    // Only the first row matches. The others change one thing at a time, in the name, the kind or
    // the descriptor, so a failing row points at the comparison that went wrong.
    const Case cases[] = {
        {"BSpline", 29, true, true},   {"bspline", 29, true, false},  {"BSPLINE", 29, true, false},
        {"BSpline2", 29, true, false}, {"BSplin", 29, true, false},   {"BSpline ", 29, true, false},
        {"", 29, true, false},         {"BSpline", 28, true, false},  {"BSpline", 29, false, false},
    };
    // Each case's type record carries this plug-in's identifier: only the name differs.
    host::HostObject* object = makeObject(kThreePoints);
    const Pixel p = pixelOf(0, *object, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("type name \"") + c.typeName + "\", kind " + std::to_string(c.objectKind));
        // Drops the object an earlier row may have made the plug-in track.
        views->select(0);
        const int32_t id = views->addForeignObject(c.typeName, c.objectKind);
        host::ForeignObject* other = views->foreign(id);
        // The pointer leads to a real object of this plug-in in every row, so accepting a wrong
        // name gives a visible hover and not a crash.
        other->pluginObject = object->pluginObject;
        other->withTypeDescriptor = c.withDescriptor;
        std::memcpy(other->type.extensionId, host.objectType().extensionId, 8);
        views->select(id);
        move(0, p);
        EXPECT_EQ(hovering(0), c.matches);
    }
}

// Another plug-in's type that is also called "BSpline" is not this plug-in's: its objects are
// never taken for ours.
TEST_F(SceneViews, AnotherPluginsBSplineTypeIsNotTaken) {
    host::HostObject* object = makeObject(kThreePoints);
    const Pixel p = pixelOf(0, *object, 0);
    uint8_t foreignIds[2][8] = {{0}, {0x61, 0x3E, 0x62, 0x40, 0x9C, 0x9A, 0x76, 0x1F}};
    for (const auto& foreignId : foreignIds) {
        const int32_t id = views->addForeignObject("BSpline");
        host::ForeignObject* other = views->foreign(id);
        other->pluginObject = object->pluginObject;  // whatever it is, it is not ours to cast
        // The type name and the object behind it both fit; the 8 identifier bytes have to be what
        // keeps the plug-in away.
        std::memcpy(other->type.extensionId, foreignId, 8);
        views->select(id);
        move(0, p);
        EXPECT_FALSE(hovering(0));
        clearLines();
        views->render();
        EXPECT_TRUE(views->view(0).lines.empty()) << "no markers for a foreign object";
    }
    // The control step: the same pixel does hover once the plug-in's own object is selected.
    views->select(object->id);
    move(0, p);
    EXPECT_TRUE(hovering(0));
}

TEST_F(SceneViews, TheSelectionRecordIsZeroFilledAndHeaded) {
    host::HostObject* object = selectedObject();
    ASSERT_FALSE(views->objectInfoRequests.empty());
    // The last request is the one made by the selection above.
    const host::ObjectInfoRequest& request = views->objectInfoRequests.back();
    EXPECT_EQ(request.objectId, object->id);
    ASSERT_EQ(request.bytes.size(), sizeof(ObjectInfo));
    // The request stores the record as plain bytes; a copy into a typed record gives access to the
    // fields by name.
    ObjectInfo info;
    std::memcpy(&info, request.bytes.data(), sizeof info);
    EXPECT_EQ(info.size, 260);
    EXPECT_EQ(info.version, 102);
    EXPECT_EQ(info.typeBlockSize, 800);
    EXPECT_EQ(info.typeBlockVersion, 104);
    EXPECT_EQ(info.extraBlockSize, 6168);
    EXPECT_EQ(info.extraBlockVersion, 102);
    // Both pointers must lead into the record the plug-in sent, each to the size field that opens
    // its block. The base is therefore that record's address at the time of the call, not the
    // address of the local copy.
    const auto* base = static_cast<const uint8_t*>(request.address);
    // The unary plus passes the pointer's value, so EXPECT_EQ does not bind a reference to the
    // member itself.
    EXPECT_EQ(+info.typeBlock, base + offsetof(ObjectInfo, typeBlockSize));
    EXPECT_EQ(+info.extraBlock, base + offsetof(ObjectInfo, extraBlockSize));
    // Once the fields that are meant to be set are cleared, a byte that is not zero was left
    // uninitialised or written by mistake.
    ObjectInfo rest = info;
    rest.size = rest.version = rest.typeBlockSize = rest.typeBlockVersion = 0;
    rest.extraBlockSize = rest.extraBlockVersion = 0;
    rest.typeBlock = rest.extraBlock = nullptr;
    std::vector<uint8_t> bytes(sizeof rest);
    std::memcpy(bytes.data(), &rest, sizeof rest);
    // std::count gives a signed result; the cast avoids comparing it with an unsigned size.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), uint8_t{0}), static_cast<long>(bytes.size()));
    // No selection asks nothing of the host.
    const size_t asked = views->objectInfoRequests.size();
    views->select(0);
    EXPECT_EQ(views->objectInfoRequests.size(), asked);
}

TEST_F(SceneViews, RecordsPassedToTheHostCarryTheirVersions) {
    host::HostObject* object = selectedObject();
    // The hover test needs the view's record and the object's transform, so this move makes
    // requests of both kinds.
    move(0, pixelOf(0, *object, 0));
    views->render();
    // Loops over empty lists would pass without checking anything.
    ASSERT_FALSE(views->viewInfoVersions.empty());
    ASSERT_FALSE(views->transformVersions.empty());
    for (int32_t v : views->viewInfoVersions) EXPECT_EQ(v, 105);
    for (int32_t v : views->transformVersions) EXPECT_EQ(v, 101);
}

TEST_F(SceneViews, DeletingAnotherObjectChangesNothing) {
    host::HostObject* tracked = selectedObject();
    host::HostObject* other = makeObject();
    views->deleteObject(other->id);
    const std::vector<std::string> lines = trace();
    if (platform::traceIsRecorded()) {
        EXPECT_TRUE(contains(lines, "Deleting object\n"));
    }
    move(0, pixelOf(0, *tracked, 0));
    EXPECT_TRUE(hovering(0));
    // The sphere was never tracked, yet its deletion arrives as the same event; only the tracked
    // object's own deletion may end the tracking.
    const int32_t sphere = views->addForeignObject("Sphere");
    views->deleteObject(sphere);
    move(0, pixelOf(0, *tracked, 0));
    EXPECT_TRUE(hovering(0));
}

TEST_F(SceneViews, DeletingTheTrackedObjectWhileHoveringHandsClicksToTheHost) {
    host::HostObject* object = selectedObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_TRUE(hovering(0));
    views->deleteObject(object->id);
    EXPECT_FALSE(hovering(0));
    // Clears the trace so that only the press is left in it.
    trace();
    const size_t notices = changeNotices();
    EXPECT_EQ(press(0, p), Views::kHostAnswer);
    EXPECT_EQ(hostSaw(0, platform::MsgLButtonDown), 1u);
    if (platform::traceIsRecorded()) {
        // The order shows the path: the press is reported first, then the missing object is found,
        // and the message is passed on before any point is looked for.
        EXPECT_EQ(trace(), (std::vector<std::string>{"Left button down\n", "Object is null\n"}));
    }
    EXPECT_EQ(release(0, p), Views::kHostAnswer);
    EXPECT_EQ(changeNotices(), notices);
    // The redraw path draws from the tracked object as well, so it too must have let go of it.
    views->render();
    EXPECT_TRUE(views->view(0).lines.empty()) << "no markers for a deleted object";
}

// After a deletion the next object starts from nothing: a press without a move over one of its
// points is the host's, and the next move drags nothing.
TEST_F(SceneViews, APressAfterDeletingTheHoveredObjectAndSelectingAnotherStartsNothing) {
    host::HostObject* object = selectedObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_TRUE(hovering(0));
    views->deleteObject(object->id);
    // Its points fall at (80, 200) and (240, 40), far from p at (176, 104). An index 0 kept from
    // the old hover would be in range for this object too, so only clearing it keeps the press
    // from starting a drag.
    host::HostObject* next = selectedObject(R"({"points": [[-20, -20, 0], [20, 20, 0]]})");
    const std::vector<Point3> before = points(*next);
    EXPECT_EQ(press(0, p), Views::kHostAnswer);
    move(0, {p.x + 10, p.y});
    release(0, {p.x + 10, p.y});
    EXPECT_EQ(points(*next), before);
}

// Selecting another "BSpline" object ends the hover and the drag of the previous one: its point
// index means nothing for the new object.
TEST_F(SceneViews, SelectingAnotherBSplineClearsHoverIndexAndDrag) {
    host::HostObject* first = selectedObject();
    host::HostObject* second = makeObject(R"({"points": [[-20, -20, 0], [20, 20, 0]]})");
    const std::vector<Point3> firstBefore = points(*first), secondBefore = points(*second);
    const Pixel p = pixelOf(0, *first, 0);

    move(0, p);  // hovering point 0 of the first object
    ASSERT_TRUE(hovering(0));
    views->select(second->id);
    EXPECT_FALSE(hovering(0));
    // The press comes without a move first, so a stale index from the first object would still be
    // in use here.
    EXPECT_EQ(press(0, p), Views::kHostAnswer) << "no point of the new object is under the pointer";
    move(0, {p.x + 10, p.y});
    release(0, {p.x + 10, p.y});
    EXPECT_EQ(points(*second), secondBefore);

    views->select(first->id);
    move(0, p);
    ASSERT_EQ(press(0, p), 0);  // a drag of the first object
    // The button is still held, so the next move carries the left-button flag; only the selection
    // can have ended the drag.
    views->select(second->id);
    const size_t notices = changeNotices();
    move(0, {p.x + 10, p.y});
    EXPECT_EQ(points(*second), secondBefore);
    EXPECT_EQ(points(*first), firstBefore);
    EXPECT_EQ(changeNotices(), notices);
    release(0, {p.x + 10, p.y});
}

// The mouse is not captured: when the button is let go outside the view, the next move that
// comes without the left-button flag ends the drag and moves nothing.
TEST_F(SceneViews, AMoveWithoutTheLeftButtonEndsTheDrag) {
    host::HostObject* object = selectedObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_EQ(press(0, p), 0);
    move(0, {p.x + 4, p.y});
    // The reference for the rest of the test: one step has been made and nothing may be added to
    // it.
    const std::vector<Point3> dragged = points(*object);
    EXPECT_EQ(dragged[0][0], 5.0);  // 4 pixels are 1 unit
    releaseOutside();
    // The earlier moves reached the host as well, so the next one is judged by the increase.
    const size_t moves = hostSaw(0, platform::MsgMouseMove);
    // Had the drag gone on, this move would shift the point 9 units right and 10 down.
    EXPECT_EQ(move(0, {p.x + 40, p.y + 40}), Views::kHostAnswer);
    EXPECT_EQ(hostSaw(0, platform::MsgMouseMove), moves + 1);
    EXPECT_EQ(points(*object), dragged);
    move(0, {p.x + 60, p.y});
    EXPECT_EQ(points(*object), dragged) << "the drag is over";
    // The point now lies at pixel (180, 104) and the pointer at (236, 104), well outside its
    // square.
    EXPECT_FALSE(hovering(0));
}

TEST_F(SceneViews, DeletingTheTrackedObjectDuringADragEndsIt) {
    host::HostObject* object = selectedObject();
    // A second object that is never selected. Reading its 5 points at the end shows that the
    // interrupted drag did not take it down with the first.
    host::HostObject* survivor = makeObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_EQ(press(0, p), 0);
    const size_t notices = changeNotices();
    views->deleteObject(object->id);
    // leftHeld is still set, so this is a drag step for an object that is gone; it must raise no
    // notice.
    move(0, {p.x + 10, p.y});
    EXPECT_EQ(release(0, {p.x + 10, p.y}), Views::kHostAnswer);
    EXPECT_EQ(changeNotices(), notices);
    EXPECT_EQ(points(*survivor).size(), 5u);
}

// ---- markers -------------------------------------------------------------------------------

std::vector<host::LineCall> markerLines(int32_t x, int32_t y) {
    // The box runs from the top left corner down, right, up and back to the left. The lists are
    // compared in order, so start and direction matter as much as position. For (176, 104) the
    // first line goes from (171, 99) to (171, 109).
    return {{x - 5, y - 5, x - 5, y + 5, kGreen},
            {x - 5, y + 5, x + 5, y + 5, kGreen},
            {x + 5, y + 5, x + 5, y - 5, kGreen},
            {x + 5, y - 5, x - 5, y - 5, kGreen}};
}

TEST_F(SceneViews, MarkersAreFourGreenLinesPerPointInTheOrthographicViewsOnly) {
    host::HostObject* object = selectedObject();
    // With an identity transform, markers drawn from the untransformed points would pass
    // unnoticed.
    object->transform.rotation[2] = 30.0;
    object->transform.translation[0] = 2.0;
    clearLines();
    views->render();
    for (int32_t i = 0; i < 3; ++i) {
        std::vector<host::LineCall> expected;
        // The plug-in has to draw point by point in index order, 4 lines each, which makes 12
        // lines per view.
        for (int32_t j = 0; j < 3; ++j) {
            const Pixel p = pixelOf(i, *object, j);
            for (const host::LineCall& line : markerLines(p.x, p.y)) expected.push_back(line);
        }
        EXPECT_EQ(views->view(i).lines, expected) << "view " << i;
        const Pixel p = pixelOf(i, *object, 0);
        // Checks the picture as well as the recorded calls, at the middle of the left edge and at
        // the top right corner.
        EXPECT_EQ(views->view(i).picture.at(p.x - 5, p.y), kGreen);
        EXPECT_EQ(views->view(i).picture.at(p.x + 5, p.y - 5), kGreen);
    }
    EXPECT_TRUE(views->view(3).lines.empty());
}

TEST_F(SceneViews, MarkersNeedATrackedObjectWithShowControlPoints) {
    struct Case {
        const char* json;
        bool select;
    };
    // Each row takes away one condition: the flag, the selection, the points.
    const Case cases[] = {
        {R"({"points": [[4, 4, 4], [-8, 6, -4]], "showControlPoints": 0})", true},
        {R"({"points": [[4, 4, 4], [-8, 6, -4]], "showControlPoints": 1})", false},
        {R"({"points": [], "showControlPoints": 1})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        host::HostObject* object = makeObject(c.json);
        if (c.select) views->select(object->id);
        clearLines();
        views->render();
        views->sendEvent(0, SceneEventRedraw);
        for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(views->view(i).lines.empty()) << i;
        // Deleting ends the tracking; otherwise the first row's object would still be tracked in
        // the second row, which selects nothing.
        views->deleteObject(object->id);
    }
}

// The host's record of the view being redrawn is only read: every byte the plug-in does not
// own carries a pattern and must keep it.
TEST_F(SceneViews, OnlyRedrawCode202DrawsMarkers) {
    selectedObject();
    // Calls onViewRedraw directly with a record of the test's own, so that the code can be chosen
    // freely and the record watched for writes.
    auto redraw = [&](int32_t code, int32_t index) {
        PatternRecord record(sizeof(ViewInfo));
        ViewInfo* info = record.as<ViewInfo>();
        info->version = ViewInfoVersion;
        views->fillViewInfo(index, *info);
        // Everything written up to here is the host's; after sealing, a change can only come from
        // the callback.
        record.seal();
        clearLines();
        EXPECT_EQ(host.scene().onViewRedraw(code, info), 0);
        EXPECT_EQ(record.strayWrite(), "") << "code " << code << ", view " << index;
        return views->view(index).lines.size();
    };
    // The braces give all entries one type, as the initializer list needs. The codes on either
    // side of 202 would expose a range check, and the code that does draw comes last.
    for (int32_t code : {0, int32_t{ChangeCodeObjectChanged}, ViewRedrawPluginDrawing - 1, ViewRedrawPluginDrawing + 1,
                         int32_t{ViewRedrawPluginDrawing}})
        EXPECT_EQ(redraw(code, 0), code == ViewRedrawPluginDrawing ? 12u : 0u) << code;
    EXPECT_EQ(redraw(ViewRedrawPluginDrawing, 3), 0u) << "the perspective view";
}

TEST_F(SceneViews, RedrawEventAsksForARedrawAndDrawsTheMarkers) {
    host::HostObject* object = selectedObject();
    clearLines();
    // Selecting may have asked for redraws of its own; only the event's request is to count.
    views->redrawRequests.clear();
    views->sendEvent(0, SceneEventRedraw);
    EXPECT_EQ(views->redrawRequests, std::vector<int32_t>{ChangeCodeObjectChanged});
    // The redraw it asked for (code 202 per view), then its own pass over every view.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(views->view(i).lines.size(), 2u * 12u) << i;
    EXPECT_TRUE(views->view(3).lines.empty());

    // With the flag off there is nothing to draw, so the event must not trouble the host with a
    // request.
    setShowControlPoints(*object, false);
    views->redrawRequests.clear();
    views->sendEvent(0, SceneEventRedraw);
    EXPECT_TRUE(views->redrawRequests.empty());
}

// The redraw event draws into every view that is not a perspective one, whatever its index.
TEST_F(SceneViews, RedrawEventDrawsIntoAFourthViewThatIsOrthographic) {
    selectedObject();
    // Only the kind changes, not the index. The fourth view then gets 12 lines from each of the
    // two passes like the rest.
    views->view(3).kind = ViewKindXY;
    clearLines();
    views->sendEvent(0, SceneEventRedraw);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_EQ(views->view(i).lines.size(), 2u * 12u) << i;
}

TEST_F(SceneViews, MarkersStayForTheLastBSplineAfterAForeignSelection) {
    host::HostObject* object = selectedObject();
    views->select(views->addForeignObject("Sphere"));
    clearLines();
    views->render();
    // The plug-in keeps two things apart: the last BSpline, whose markers stay on, and the object
    // being edited, which a foreign selection takes away.
    EXPECT_EQ(views->view(0).lines.size(), 12u);
    move(0, pixelOf(0, *object, 0));
    EXPECT_FALSE(hovering(0)) << "but no view edits it";
}

// ---- queryView and the hover test ----------------------------------------------------------

TEST_F(SceneViews, QueryViewAnswers3And18OnlyWhileHovering) {
    host::HostObject* object = selectedObject();
    // queryView takes the host's handle for a view, not its index.
    const int32_t handle = views->view(0).viewHandle;
    // The answer slot, followed by a pattern: 18 goes into its 4 bytes, and only while hovering.
    auto query = [&](int32_t viewHandle, bool hover) {
        // A write wider than an int32_t would run into the pattern behind the slot.
        PatternRecord out(4);
        EXPECT_EQ(host.scene().queryView(viewHandle, out.as<int32_t>()), hover ? QueryViewOverPoint : QueryViewNothing);
        if (hover) {
            EXPECT_EQ(*out.as<int32_t>(), QueryViewOverPointValue);
        }
        // The list names what the plug-in may write: the 4 answer bytes while hovering, and
        // nothing at all otherwise.
        EXPECT_EQ(out.strayWrite(hover ? std::vector<ByteRange>{{0, 4}} : std::vector<ByteRange>{}), "");
    };
    query(handle, false);
    move(0, pixelOf(0, *object, 0));
    query(handle, true);
    query(views->view(1).viewHandle, false);  // another view is not hovering
    query(0x7777, false);
    move(0, {0, 0});
    query(handle, false);
}

TEST_F(SceneViews, TheHoverSquareReaches5PixelsEachWay) {
    // The second point lies at pixel (240, 40), out of reach, so the first one alone decides.
    host::HostObject* object = selectedObject(R"({"points": [[0, 0, 0], [20, 20, 0]]})");
    const Pixel p = pixelOf(0, *object, 0);
    ASSERT_EQ(p.x, 160);
    ASSERT_EQ(p.y, 120);
    struct Case {
        int32_t dx, dy;
        bool over;
    };
    // Both ends count: an offset of 5 on both axes hits, and 6 on one axis misses whatever the
    // other is.
    const Case cases[] = {{0, 0, true},  {-5, -5, true}, {5, 5, true},  {-5, 5, true},  {5, -5, true},
                          {-6, 0, false}, {6, 0, false}, {0, -6, false}, {0, 6, false}, {-6, -5, false},
                          {5, 6, false}};
    for (const Case& c : cases) {
        move(0, {p.x + c.dx, p.y + c.dy});
        EXPECT_EQ(hovering(0), c.over) << c.dx << ", " << c.dy;
    }
}

TEST_F(SceneViews, TheLowestIndexWinsWhereMarkersOverlap) {
    // At 4 pixels per unit the points are 2 pixels apart, at x 160, 162 and 164, so all three
    // squares contain a pointer at 164.
    host::HostObject* object = selectedObject(R"({"points": [[0, 0, 0], [0.5, 0, 0], [1, 0, 0]]})");
    const Pixel third = pixelOf(0, *object, 2);
    move(0, third);
    ASSERT_EQ(press(0, third), 0);
    move(0, {third.x + 4, third.y});
    release(0, {third.x + 4, third.y});
    const std::vector<Point3> after = points(*object);
    // The 4-pixel step moved point 0 from 0 to 1, while point 2, exactly under the pointer, is
    // unchanged: the index beats the distance.
    EXPECT_EQ(after[0], (Point3{1.0, 0.0, 0.0}));
    EXPECT_EQ(after[1], (Point3{0.5, 0.0, 0.0}));
    EXPECT_EQ(after[2], (Point3{1.0, 0.0, 0.0}));
}

// ---- dragging ------------------------------------------------------------------------------

TEST_F(SceneViews, DragStepsFollowEachViewsAxes) {
    struct Case {
        int32_t view, dx, dy;
        // The step expected of point 0 in world units; with the object's transform left as made,
        // its own coordinates change by the same amount.
        Point3 change;
    };
    // 4 pixels per world unit: 10 pixels are 2.5 units. View y grows downwards; in kind 2 the
    // world's y runs to the left.
    const Case cases[] = {
        {0, 10, 0, {2.5, 0, 0}}, {0, 0, -10, {0, 2.5, 0}}, {1, 10, 0, {2.5, 0, 0}},
        {1, 0, -10, {0, 0, 2.5}}, {2, 10, 0, {0, -2.5, 0}}, {2, 0, -10, {0, 0, 2.5}},
        {0, -6, 8, {-1.5, -2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view) + " by " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        host::HostObject* object = selectedObject();
        const std::vector<Point3> before = points(*object);
        const Pixel p = pixelOf(c.view, *object, 0);
        // Emptied after the selection, so that one entry afterwards means one request from the
        // drag step.
        views->redrawRequests.clear();
        const size_t notices = changeNotices();
        EXPECT_EQ(move(c.view, p), Views::kHostAnswer);
        // The answer 0 means that the plug-in took the press; the moves and the release are still
        // passed on to the host.
        EXPECT_EQ(press(c.view, p), 0);
        EXPECT_EQ(move(c.view, {p.x + c.dx, p.y + c.dy}), Views::kHostAnswer);
        EXPECT_EQ(changeNotices(), notices + 1);
        EXPECT_EQ(views->redrawRequests, std::vector<int32_t>{ChangeCodeObjectChanged});
        EXPECT_EQ(release(c.view, {p.x + c.dx, p.y + c.dy}), Views::kHostAnswer);
        // Letting go sends one more notice, although the point does not move again.
        EXPECT_EQ(changeNotices(), notices + 2);
        EXPECT_EQ(hostSaw(c.view, platform::MsgLButtonDown), 0u) << "the press is the plug-in's";
        const std::vector<Point3> after = points(*object);
        // A tolerance of 0 works because steps such as 2.5 and 1.5 are exact in binary.
        expectNear(after[0], {before[0][0] + c.change[0], before[0][1] + c.change[1], before[0][2] + c.change[2]}, 0);
        EXPECT_EQ(after[1], before[1]);
        EXPECT_EQ(after[2], before[2]);
        views->deleteObject(object->id);
        // The rows share the views, and the check for an unseen press counts every message kept,
        // so the log must start empty.
        views->view(c.view).received.clear();
    }
}

TEST_F(SceneViews, StepsAddUpAndTheHoverWaitsForTheNextMove) {
    host::HostObject* object = selectedObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    press(0, p);
    move(0, {p.x + 4, p.y});
    // Each step is measured from the previous pointer position. The first gives +1 in x, this one
    // +1 in x and +1 in y, so (4, 4, 4) ends at (6, 5, 4).
    move(0, {p.x + 8, p.y - 4});
    release(0, {p.x + 8, p.y - 4});
    EXPECT_EQ(points(*object)[0], (Point3{6.0, 5.0, 4.0}));
    EXPECT_TRUE(hovering(0)) << "the point stays under the pointer's last hover until the next move";
    move(0, {p.x + 100, p.y});
    EXPECT_FALSE(hovering(0));
}

TEST_F(SceneViews, ARotatedAndScaledObjectMovesAlongWorldAxes) {
    host::HostObject* object = selectedObject();
    host::Transform& t = object->transform;
    t = host::Transform{};
    // Unequal scales together with turns about all three axes leave no room for a drag that skips
    // part of the inverse.
    t.scale[0] = 2.0;
    t.scale[1] = 0.5;
    t.scale[2] = 1.5;
    t.rotation[0] = 20.0;
    t.rotation[1] = -35.0;
    t.rotation[2] = 90.0;
    t.translation[0] = 1.0;
    t.translation[1] = -2.0;
    t.translation[2] = 3.0;
    const std::vector<Point3> before = points(*object);
    // `t` refers to the object's own transform, so this is the place where the plug-in has to find
    // the point as well.
    const Point3 world = host::placePoint(t, before[0]);
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_TRUE(hovering(0));
    press(0, p);
    move(0, {p.x + 8, p.y - 4});
    release(0, {p.x + 8, p.y - 4});
    const std::vector<Point3> after = points(*object);
    // 8 pixels right and 4 up are (2, 1) in the plane of view 0, and the depth must not change.
    // The default tolerance allows for rounding on the way through the inverse.
    expectNear(host::placePoint(t, after[0]), {world[0] + 2.0, world[1] + 1.0, world[2]});
    // In the object's own coordinates the step is not the world's (2, 1, 0).
    const double dx = after[0][0] - before[0][0] - 2.0, dy = after[0][1] - before[0][1] - 1.0,
                 dz = after[0][2] - before[0][2];
    // Guards against a drag that adds the world step straight to the object's own coordinates.
    EXPECT_GT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.5);
    EXPECT_EQ(after[1], before[1]);
}

TEST_F(SceneViews, APressInABusyViewIsSwallowedAndStartsNoDrag) {
    for (int32_t state : {1, 2}) {
        SCOPED_TRACE("viewState " + std::to_string(state));
        host::HostObject* object = selectedObject();
        views->view(0).viewState = state;
        const std::vector<Point3> before = points(*object);
        const Pixel p = pixelOf(0, *object, 0);
        const size_t notices = changeNotices();
        move(0, p);
        // The plug-in answers 0 without starting a drag, so the host does not see this press. It
        // still gets the release below, which has no drag to end.
        EXPECT_EQ(press(0, p), 0);
        EXPECT_EQ(hostSaw(0, platform::MsgLButtonDown), 0u);
        move(0, {p.x + 10, p.y});
        EXPECT_EQ(release(0, {p.x + 10, p.y}), Views::kHostAnswer);
        EXPECT_EQ(hostSaw(0, platform::MsgLButtonUp), 1u);
        EXPECT_EQ(points(*object), before);
        EXPECT_EQ(changeNotices(), notices);
        // State, message log and object are all reset, so the second state starts like the first.
        views->view(0).viewState = 0;
        views->view(0).received.clear();
        views->deleteObject(object->id);
    }
}

TEST_F(SceneViews, APressAwayFromEveryPointGoesToTheHost) {
    host::HostObject* object = selectedObject();
    const std::vector<Point3> before = points(*object);
    // No marker is near (5, 5), so the press will find an object but no point.
    move(0, {5, 5});
    trace();
    EXPECT_EQ(press(0, {5, 5}), Views::kHostAnswer);
    EXPECT_EQ(hostSaw(0, platform::MsgLButtonDown), 1u);
    ASSERT_FALSE(views->view(0).mouseMessages().empty());
    // The host must get the message as it was sent: the same packed position and the same button
    // flag.
    EXPECT_EQ(views->view(0).mouseMessages().back().l, platform::packPoint(5, 5));
    EXPECT_EQ(views->view(0).mouseMessages().back().w, 1u);
    if (platform::traceIsRecorded()) {
        // The second line differs from the one for a missing object: here the object is there and
        // the point index is negative.
        EXPECT_EQ(trace(), (std::vector<std::string>{"Left button down\n", "Moving index < 0\n"}));
    }
    const size_t notices = changeNotices();
    move(0, {40, 40});
    EXPECT_EQ(release(0, {40, 40}), Views::kHostAnswer);
    EXPECT_EQ(points(*object), before);
    EXPECT_EQ(changeNotices(), notices);
}

TEST_F(SceneViews, ReleaseWithoutADragAndTheRightButtonOnlyPassOn) {
    host::HostObject* object = selectedObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    const size_t notices = changeNotices();
    // The pointer hovers over a point but nothing was pressed, so the release must not be taken
    // for the end of a drag.
    EXPECT_EQ(release(0, p), Views::kHostAnswer);
    EXPECT_EQ(views->mouse(0, platform::MsgRButtonDown, p.x, p.y), Views::kHostAnswer);
    EXPECT_EQ(hostSaw(0, platform::MsgLButtonUp), 1u);
    EXPECT_EQ(hostSaw(0, platform::MsgRButtonDown), 1u);
    EXPECT_EQ(changeNotices(), notices);
}

TEST_F(SceneViews, ThePerspectiveViewTakesNoPart) {
    host::HostObject* object = selectedObject();
    const std::vector<Point3> before = points(*object);
    Pixel p;
    // The pixel comes from the perspective view's own projection, so the pointer is right on the
    // point and only the kind of view can rule the hover out.
    ASSERT_TRUE(views->controlPointPixel(3, *object, 0, p.x, p.y));
    move(3, p);
    EXPECT_FALSE(hovering(3));
    EXPECT_EQ(press(3, p), Views::kHostAnswer);
    move(3, {p.x + 10, p.y});
    release(3, {p.x + 10, p.y});
    EXPECT_EQ(points(*object), before);
}

// ---- what the inverse cannot do ------------------------------------------------------------

TEST_F(SceneViews, AZeroScaleNeverWritesANonFiniteValue) {
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("zero scale along axis " + std::to_string(axis));
        host::HostObject* object = selectedObject();
        // A zero scale flattens the object along one axis, so a world step has no inverse back
        // into the object's coordinates.
        object->transform.scale[axis] = 0.0;
        const std::vector<Point3> before = points(*object);
        const Pixel p = pixelOf(0, *object, 0);
        move(0, p);
        // The hover needs only the way from the object to the screen, which a zero scale leaves
        // usable.
        ASSERT_TRUE(hovering(0));
        views->redrawRequests.clear();
        press(0, p);
        move(0, {p.x + 10, p.y - 10});
        release(0, {p.x + 10, p.y - 10});
        // The whole step is dropped, including the part along axes whose scale is not zero.
        EXPECT_EQ(points(*object), before);
        EXPECT_EQ(views->redrawRequests, std::vector<int32_t>{ChangeCodeObjectChanged}) << "the step still asks for its redraw";
        views->deleteObject(object->id);
    }
}

TEST_F(SceneViews, AViewWithoutExtentNeverWritesANonFiniteValue) {
    for (bool zeroWidth : {true, false}) {
        SCOPED_TRACE(zeroWidth ? "nWidth 0" : "nHeight 0");
        // The conditional picks one of the two fields as an lvalue and sets it to 0, which leaves
        // no world length per pixel along that side.
        expectADragLeavesPointsFiniteAndInPlace(
            [zeroWidth](ViewInfo& v) { (zeroWidth ? v.nWidth : v.nHeight) = 0; });
    }
}

// screenToWorld of a view whose corners all land on one world point, and of one whose corners
// are so far apart that their distance overflows.
int32_t OLV_CALL cornersMeet(int32_t, int32_t, int32_t, Vec3Record* out) {
    *out = {1.0, 2.0, 3.0};
    // Reports success with the same point for every pixel, so the distance between any two corners
    // is 0.
    return 0;
}
int32_t OLV_CALL cornersOverflow(int32_t, int32_t x, int32_t y, Vec3Record* out) {
    // Finite in itself, but two corners on either side of pixel 100 are 3e308 apart along an axis,
    // beyond the largest double of about 1.8e308.
    const double far = 1.5e308;
    *out = {x < 100 ? -far : far, y < 100 ? -far : far, y < 100 ? -far : far};
    return 0;
}

TEST_F(SceneViews, AViewWhoseCornersMeetOrOverflowNeverWritesANonFiniteValue) {
    for (ScreenToWorldFn mapping : {cornersMeet, cornersOverflow})
        expectADragLeavesPointsFiniteAndInPlace([mapping](ViewInfo& v) { v.screenToWorld = mapping; });
}

// ---- missing host functions ----------------------------------------------------------------

TEST_F(SceneViews, MissingHostFunctionsAreSkipped) {
    struct Case {
        const char* name;
        std::function<void(host::ReferenceHost&, Views&)> remove;
        // What must still work in view 0 without the function; "moves" means that the drag changed
        // the points.
        bool markers, hover, moves;
    };
    // For functions that belong to the ViewInfo record: the returned remover installs the change
    // in every view, where it is applied to the records the plug-in receives.
    auto inEveryView = [](std::function<void(ViewInfo&)> change) {
        return [change](host::ReferenceHost&, Views& v) {
            for (int32_t i = 0; i < Views::kCount; ++i) v.view(i).adjustInfo = change;
        };
    };
    // Each row shows which step leans on the function. getObjectInfo is needed to take up a
    // selection, so nothing works without it. getViewInfo is not needed for markers, because a
    // redraw brings its own record. redrawViews is only a request, and its absence stops neither
    // markers nor drag.
    const Case cases[] = {
        {"nothing", [](host::ReferenceHost&, Views&) {}, true, true, true},
        {"getViewInfo", [](host::ReferenceHost& h, Views&) { h.scene().getViewInfo = nullptr; }, true, false, false},
        {"getObjectTransform", [](host::ReferenceHost& h, Views&) { h.scene().getObjectTransform = nullptr; }, true,
         false, false},
        {"getObjectInfo", [](host::ReferenceHost& h, Views&) { h.scene().getObjectInfo = nullptr; }, false, false,
         false},
        {"redrawViews", [](host::ReferenceHost& h, Views&) { h.scene().redrawViews = nullptr; }, true, true, true},
        {"drawLine", inEveryView([](ViewInfo& v) { v.drawLine = nullptr; }), false, true, true},
        {"worldToScreen", inEveryView([](ViewInfo& v) { v.worldToScreen = nullptr; }), false, false, false},
        {"screenToWorld", inEveryView([](ViewInfo& v) { v.screenToWorld = nullptr; }), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("without ") + c.name);
        // The removers write into the live descriptor, so a full copy is kept for the end of the
        // case.
        const SceneDescriptor saved = host.scene();
        host::HostObject* object = makeObject(kThreePoints);
        const std::vector<Point3> before = points(*object);
        // Worked out while every function is in place, so each case aims at the same pixel.
        const Pixel p = pixelOf(0, *object, 0);
        // Must come before the selection: that is when getObjectInfo is called, and a later
        // removal would come too late to matter.
        c.remove(host, *views);
        views->select(object->id);
        clearLines();
        views->render();
        views->sendEvent(0, SceneEventRedraw);
        // Only the presence of lines is checked, since the redraw callback and the redraw event
        // may not both survive a removal.
        EXPECT_EQ(!views->view(0).lines.empty(), c.markers);
        move(0, p);
        EXPECT_EQ(hovering(0), c.hover);
        press(0, p);
        move(0, {p.x + 10, p.y});
        release(0, {p.x + 10, p.y});
        EXPECT_EQ(points(*object) != before, c.moves);
        // Points that did move are checked too, not just those that had to stay.
        for (const Point3& q : points(*object))
            for (double v : q) EXPECT_TRUE(std::isfinite(v));
        // Restored before the deletion, so that the event that ends the tracking runs with a
        // complete host.
        host.scene() = saved;
        for (int32_t i = 0; i < Views::kCount; ++i) views->view(i).adjustInfo = nullptr;
        views->deleteObject(object->id);
    }
}

// ---- the records' other bytes ----------------------------------------------------------------

void fillPattern(uint8_t* bytes, size_t count, uint8_t seed) {
    // Seed 0x66 gives 0x66, 0x61, 0x68. From i = 37 on i * 7 no longer fits a byte, and the cast
    // drops the upper bits.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed ^ (i * 7));
}

// A host may fill every byte the records leave to it: the plug-in reads only its fields, so
// markers, hover and drag come out exactly as with records whose other bytes are zero.
TEST_F(SceneViews, TheBytesTheRecordsLeaveToTheHostChangeNothing) {
    struct Outcome {
        std::vector<std::vector<host::LineCall>> lines;
        bool hover = false;
        std::vector<Point3> points;
    };
    // One run from a fresh object to its deletion. The two runs differ only in the hooks installed
    // first, so a difference in the outcome must come from the patterned bytes.
    auto run = [&](bool patterned) {
        if (patterned) {
            for (int32_t i = 0; i < Views::kCount; ++i)
                views->view(i).adjustInfo = [](ViewInfo& v) {
                    fillPattern(v.unused4, sizeof v.unused4, 0x11);
                    fillPattern(v.unused52, sizeof v.unused52, 0x22);
                    fillPattern(v.unused84, sizeof v.unused84, 0x33);
                    fillPattern(v.unused100, sizeof v.unused100, 0x44);
                    fillPattern(v.unused128, sizeof v.unused128, 0x55);
                };
            views->adjustTransform = [](ObjectTransform& t) { fillPattern(t.unused76, sizeof t.unused76, 0x66); };
            views->adjustObjectInfo = [](ObjectInfo& info) {
                fillPattern(info.unused12, sizeof info.unused12, 0x77);
                fillPattern(info.unused172, sizeof info.unused172, 0x88);
                fillPattern(info.unused276, sizeof info.unused276, 0x99);
                fillPattern(info.unused1068, sizeof info.unused1068, 0xAA);
            };
        }
        Outcome outcome;
        host::HostObject* object = selectedObject();
        object->transform.rotation[2] = 30.0;
        object->transform.translation[0] = 2.0;
        clearLines();
        views->redraw();
        // The lists are copied before the mouse steps, which could add lines of their own.
        for (int32_t i = 0; i < Views::kCount; ++i) outcome.lines.push_back(views->view(i).lines);
        // Point 1 and not point 0, so an index that is zero by accident does not pass.
        const Pixel p = pixelOf(0, *object, 1);
        move(0, p);
        outcome.hover = hovering(0);
        press(0, p);
        move(0, {p.x + 8, p.y - 4});
        release(0, {p.x + 8, p.y - 4});
        outcome.points = points(*object);
        views->deleteObject(object->id);
        // All hooks come off again, because the views outlive the run and a later one has to start
        // without patterns.
        for (int32_t i = 0; i < Views::kCount; ++i) views->view(i).adjustInfo = nullptr;
        views->adjustTransform = nullptr;
        views->adjustObjectInfo = nullptr;
        return outcome;
    };
    const Outcome plain = run(false), patterned = run(true);
    EXPECT_EQ(plain.lines[0].size(), 3u * 12u);  // the redraw, the one the redraw event asks for, its own pass
    // Two runs that both fail to hover would agree with each other, so the plain run is checked on
    // its own.
    EXPECT_TRUE(plain.hover);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_EQ(patterned.lines[i], plain.lines[i]) << "view " << i;
    EXPECT_EQ(patterned.hover, plain.hover);
    EXPECT_EQ(patterned.points, plain.points);
}

// The record an object keeps from createObject stays the host's: the object calls the host
// functions in it and writes no byte of it.
TEST_F(SceneViews, TheObjectsHostContextIsOnlyRead) {
    PatternRecord context(sizeof(ObjectHostContext));
    ObjectHostContext* c = context.as<ObjectHostContext>();
    c->hostCallback = host.objectContext().hostCallback;
    c->fillObjectInfo = host.objectContext().fillObjectInfo;
    c->objectChanged = host.objectContext().objectChanged;
    // The three functions are written first and then sealed in, so they too belong to what the
    // plug-in must leave alone.
    context.seal();

    host::HostObject guarded;
    // createObject is called directly because makeObject leaves no way to pass this record; the
    // object made here is also deleted directly at the end.
    guarded.pluginObject = host.objectType().createObject(c);
    ASSERT_NE(guarded.pluginObject, nullptr);
    host.objectType().resetObject(guarded.pluginObject);
    host::HostObject* model = makeObject(kThreePoints);
    host.readStoredForm(guarded, host.storedForm(*model));
    // Forgets the calls made while the object was created and loaded.
    host.calls.clear();

    std::string text;
    // The lambda has no captures, so it can be passed as a plain function, and the string travels
    // through the void pointer.
    host.objectType().exportObject(guarded.pluginObject, &text, "Guarded", [](void* t, const char* piece) {
        *static_cast<std::string*>(t) += piece;
    });
    // Selected as a scene object of this plug-in's type, and one point dragged.
    const int32_t id = views->addForeignObject("BSpline");
    host::ForeignObject* other = views->foreign(id);
    other->pluginObject = guarded.pluginObject;
    // Name and identifier now both match, so the selection accepts the entry and the drag works on
    // the guarded object behind it.
    std::memcpy(other->type.extensionId, host.objectType().extensionId, 8);
    views->select(id);
    const auto values = host::currentValues(host, guarded);
    ASSERT_TRUE(values.has_value());
    Pixel p;
    // The scene holds the foreign entry and not `guarded`, so the pixel is put together from the
    // entry's transform and the guarded object's first point.
    ASSERT_TRUE(views->pixelOf(0, host::placePoint(other->transform, values->points[0]), p.x, p.y));
    move(0, p);
    ASSERT_TRUE(hovering(0));
    press(0, p);
    move(0, {p.x + 8, p.y});
    release(0, {p.x + 8, p.y});

    std::vector<std::string> called;
    // The model object shares the same log, so calls for other objects are left out.
    for (const host::HostCall& call : host.calls)
        if (call.object == guarded.pluginObject) called.push_back(call.function);
    // The single drag move sends one objectChanged and the release another; the fillObjectInfo
    // call comes before both.
    EXPECT_EQ(called, (std::vector<std::string>{"fillObjectInfo", "objectChanged", "objectChanged"}));
    EXPECT_EQ(context.strayWrite(), "");
    // The scene entry is removed while the object behind it still exists, so the deletion event
    // does not meet a freed object.
    views->deleteObject(id);
    host.objectType().deleteObject(guarded.pluginObject);
}

// ---- unloading -----------------------------------------------------------------------------

TEST_F(SceneViews, UnloadingWithHookedViewsGivesTheHostItsProceduresBack) {
    host::HostObject* object = selectedObject();
    // Hovering first means that the plug-in is unloaded with mouse state still set.
    move(0, pixelOf(0, *object, 0));
    for (int32_t i = 0; i < Views::kCount; ++i) ASSERT_TRUE(hooked(i));
    host.unload();  // no views-going event
    for (int32_t i = 0; i < Views::kCount; ++i) {
        // A procedure left behind would point into code that is no longer there, and the next
        // message to the window would call it.
        EXPECT_EQ(platform::getWindowProc(views->view(i).window), Views::hostProcedure()) << i;
        views->view(i).received.clear();
        // A press now goes straight to the host's procedure, which answers it and sees it exactly
        // once.
        EXPECT_EQ(views->mouse(i, platform::MsgLButtonDown, 3, 4), Views::kHostAnswer);
        EXPECT_EQ(hostSaw(i, platform::MsgLButtonDown), 1u);
    }
}

}  // namespace
