// Which object the views edit: selection, objects of other types and plug-ins, the selection
// record, and deletion while hovering or dragging.
#include "tests/host/SceneFixture.h"

namespace {

using host::Point3;
using host::Views;

TEST_F(SceneViews, SelectionDecidesWhichObjectTheViewsEdit) {
    host::HostObject* object = makeObject(kThreePoints);
    const Pixel p = pixelOf(0, *object, 0);
    // The pointer is right on point 0, so the missing hover is due to the missing selection and
    // not to the position.
    move(0, p);
    EXPECT_FALSE(hovering(0)) << "before any selection the views edit nothing";
    views->select(object->id);
    move(0, p);
    EXPECT_TRUE(hovering(0));
    const int32_t sphere = views->addForeignObject("Sphere");
    views->select(sphere);
    // Asked without a move in between: the selection event itself has to drop the hover.
    EXPECT_FALSE(hovering(0)) << "a foreign selection clears the hover at once";
    move(0, p);
    EXPECT_FALSE(hovering(0));
    views->select(0);
    move(0, p);
    EXPECT_FALSE(hovering(0));
    // An earlier foreign or empty selection must not shut the object out for good.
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
    // The baseline is taken after the selection, so only notices from the drags count.
    const size_t notices = changeNotices();
    // The second round shows that the first press left no drag or hover state behind.
    for (int i = 0; i < 2; ++i) {
        const testsupport::DragAnswers answers = drag(0, p, {{p.x + 10, p.y}});
        EXPECT_EQ(answers.press, Views::kHostAnswer);
        EXPECT_EQ(answers.release, Views::kHostAnswer);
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
    // The rows after the first each differ from it in one thing: letter case, an extra or missing
    // character, a trailing blank, an empty name, another kind, or no descriptor.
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
        // Clears the object matched by an earlier row, so that a row that should fail cannot hover
        // on it.
        views->select(0);
        const int32_t id = views->addForeignObject(c.typeName, c.objectKind);
        host::ForeignObject* other = views->foreign(id);
        // A real object of the plug-in stands behind every row, so a wrong match shows as a hover
        // at p.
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
        // The name fits; these 8 bytes are what tells the type apart from this plug-in's.
        std::memcpy(other->type.extensionId, foreignId, 8);
        views->select(id);
        move(0, p);
        EXPECT_FALSE(hovering(0));
        clearLines();
        views->render();
        EXPECT_TRUE(views->view(0).lines.empty()) << "no markers for a foreign object";
    }
    // The same pixel hovers for the real object, which ties the failures above to the identifier.
    views->select(object->id);
    move(0, p);
    EXPECT_TRUE(hovering(0));
}

TEST_F(SceneViews, TheSelectionRecordIsZeroFilledAndHeaded) {
    host::HostObject* object = selectedObject();
    ASSERT_FALSE(views->objectInfoRequests.empty());
    const host::ObjectInfoRequest& request = views->objectInfoRequests.back();
    EXPECT_EQ(request.objectId, object->id);
    ASSERT_EQ(request.bytes.size(), sizeof(ObjectInfo));
    ObjectInfo info;
    // The request keeps the record as raw bytes; copying them into a typed record allows access by
    // field name.
    std::memcpy(&info, request.bytes.data(), sizeof info);
    EXPECT_EQ(info.size, 260);
    EXPECT_EQ(info.version, 102);
    EXPECT_EQ(info.typeBlockSize, 800);
    EXPECT_EQ(info.typeBlockVersion, 104);
    EXPECT_EQ(info.extraBlockSize, 6168);
    EXPECT_EQ(info.extraBlockVersion, 102);
    // The block pointers lead into the record the plug-in passed, so they are compared with its
    // original address and not with that of the copy.
    const auto* base = static_cast<const uint8_t*>(request.address);
    EXPECT_EQ(+info.typeBlock, base + offsetof(ObjectInfo, typeBlockSize));
    EXPECT_EQ(+info.extraBlock, base + offsetof(ObjectInfo, extraBlockSize));
    // With the six header fields and the two pointers cleared, every member left over must be
    // zero.
    ObjectInfo rest = info;
    rest.size = rest.version = rest.typeBlockSize = rest.typeBlockVersion = 0;
    rest.extraBlockSize = rest.extraBlockVersion = 0;
    rest.typeBlock = rest.extraBlock = nullptr;
    std::vector<uint8_t> bytes(sizeof rest);
    std::memcpy(bytes.data(), &rest, sizeof rest);
    // std::count returns a signed number, hence the cast of the size.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), uint8_t{0}), static_cast<long>(bytes.size()));
    // No selection asks nothing of the host.
    const size_t asked = views->objectInfoRequests.size();
    views->select(0);
    EXPECT_EQ(views->objectInfoRequests.size(), asked);
}

TEST_F(SceneViews, RecordsPassedToTheHostCarryTheirVersions) {
    host::HostObject* object = selectedObject();
    move(0, pixelOf(0, *object, 0));
    // The move and the render make the plug-in ask for view records and transforms; the assertions
    // then keep the loops from passing over empty lists.
    views->render();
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
    // An object of another type goes through the same event and must not disturb the tracked one
    // either.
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
    // Drops the lines of the selection and the deletion, so that the press is compared alone.
    trace();
    const size_t notices = changeNotices();
    EXPECT_EQ(press(0, p), Views::kHostAnswer);
    EXPECT_EQ(hostSaw(0, platform::MsgLButtonDown), 1u);
    if (platform::traceIsRecorded()) {
        // The press stops at the missing object, before it looks for a point.
        EXPECT_EQ(trace(), (std::vector<std::string>{"Left button down\n", "Object is null\n"}));
    }
    EXPECT_EQ(release(0, p), Views::kHostAnswer);
    // Neither half of the click may report a change for the deleted object.
    EXPECT_EQ(changeNotices(), notices);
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
    // The new points lie at pixels (80, 200) and (240, 40), away from p at (176, 104), so a drag
    // could only come from the old hover.
    host::HostObject* next = selectedObject(R"({"points": [[-20, -20, 0], [20, 20, 0]]})");
    const std::vector<Point3> before = points(*next);
    const testsupport::DragAnswers answers = drag(0, p, {{p.x + 10, p.y}});
    EXPECT_EQ(answers.press, Views::kHostAnswer);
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
    const testsupport::DragAnswers answers = drag(0, p, {{p.x + 10, p.y}});
    EXPECT_EQ(answers.press, Views::kHostAnswer) << "no point of the new object is under the pointer";
    EXPECT_EQ(points(*second), secondBefore);

    views->select(first->id);
    move(0, p);
    ASSERT_EQ(press(0, p), 0);  // a drag of the first object
    // The button has not been released yet, so the drag is still open here and the selection alone
    // has to end it.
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
    // The reference for the rest of the test: one step of 1 unit has been made, and nothing later
    // may add to it.
    const std::vector<Point3> dragged = points(*object);
    EXPECT_EQ(dragged[0][0], 5.0);  // 4 pixels are 1 unit
    releaseOutside();
    const size_t moves = hostSaw(0, platform::MsgMouseMove);
    // A drag still running would shift the point by 9 units right and 10 down here.
    EXPECT_EQ(move(0, {p.x + 40, p.y + 40}), Views::kHostAnswer);
    EXPECT_EQ(hostSaw(0, platform::MsgMouseMove), moves + 1);
    EXPECT_EQ(points(*object), dragged);
    move(0, {p.x + 60, p.y});
    EXPECT_EQ(points(*object), dragged) << "the drag is over";
    EXPECT_FALSE(hovering(0));
}

TEST_F(SceneViews, DeletingTheTrackedObjectDuringADragEndsIt) {
    host::HostObject* object = selectedObject();
    // Never selected; it must still be readable with its 5 points after the deleted object's drag
    // has been played out.
    host::HostObject* survivor = makeObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_EQ(press(0, p), 0);
    const size_t notices = changeNotices();
    views->deleteObject(object->id);
    // The dragged object is gone by now; a drag kept alive would work on a deleted object.
    move(0, {p.x + 10, p.y});
    EXPECT_EQ(release(0, {p.x + 10, p.y}), Views::kHostAnswer);
    EXPECT_EQ(changeNotices(), notices);
    EXPECT_EQ(points(*survivor).size(), 5u);
}

// Event 1 for the tracked object, and no deleteObject: the host announces the deletion first, or
// never deletes the object at all. Before it, view 0 drags point 0 and views 1 and 2 hover over
// it; after it, no view knows the object.
class ObjectDeletedEvent : public SceneViews {
protected:
    static constexpr int32_t kOrthographic = 3;
    void SetUp() override {
        SceneViews::SetUp();
        object = selectedObject();
        ASSERT_NE(object, nullptr);
        for (int32_t i = 0; i < kOrthographic; ++i) at[i] = pixelOf(i, *object, 0);
        move(0, at[0]);
        ASSERT_EQ(press(0, at[0]), 0);
        for (int32_t i = 1; i < kOrthographic; ++i) {
            views->mouse(i, platform::MsgMouseMove, at[i].x, at[i].y);
            ASSERT_TRUE(hovering(i)) << i;
        }
        before = points(*object);
        views->sendEvent(object->id, SceneEventObjectDeleted);
        trace();
        for (int32_t i = 0; i < Views::kCount; ++i) views->view(i).received.clear();
    }
    host::HostObject* object = nullptr;
    Pixel at[kOrthographic];
    std::vector<Point3> before;
};

// Every view forgets the object: no point under the mouse, none being dragged, no object to
// edit. Moves over its point hover nothing, drag nothing and ask nothing of the host; the next
// click goes to the host; no markers are drawn for it; the object itself is left as it was.
TEST_F(ObjectDeletedEvent, EveryViewForgetsTheTrackedObject) {
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_FALSE(hovering(i)) << i;
    const size_t notices = changeNotices();
    const size_t transforms = views->transformVersions.size();
    for (int32_t i = 0; i < kOrthographic; ++i) {
        const Pixel p = at[i];
        EXPECT_EQ(views->mouse(i, platform::MsgMouseMove, p.x + 10, p.y - 10, 1), Views::kHostAnswer) << i;
        EXPECT_EQ(views->mouse(i, platform::MsgMouseMove, p.x, p.y), Views::kHostAnswer) << i;
        EXPECT_FALSE(hovering(i)) << i;
        trace();
        EXPECT_EQ(press(i, p), Views::kHostAnswer) << i;
        EXPECT_EQ(hostSaw(i, platform::MsgLButtonDown), 1u) << i;
        if (platform::traceIsRecorded()) {
            EXPECT_EQ(trace(), (std::vector<std::string>{"Left button down\n", "Object is null\n"})) << i;
        }
        EXPECT_EQ(move(i, {p.x + 10, p.y}), Views::kHostAnswer) << i;
        EXPECT_EQ(release(i, {p.x + 10, p.y}), Views::kHostAnswer) << i;
        EXPECT_EQ(hostSaw(i, platform::MsgLButtonUp), 1u) << i;
    }
    EXPECT_EQ(views->transformVersions.size(), transforms) << "a view still edits the object";
    EXPECT_EQ(changeNotices(), notices);
    EXPECT_EQ(points(*object), before);
    clearLines();
    views->redraw();
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(views->view(i).lines.empty()) << "markers in view " << i;
}

// The next object selected starts from nothing in every view: no hover, no point index and no
// drag is left over from the forgotten one, so neither the release of the old drag nor a press
// where the old point was reaches the new object.
TEST_F(ObjectDeletedEvent, TheNextSelectedObjectStartsFromNothing) {
    host::HostObject* next = selectedObject(R"({"points": [[-20, -20, 0], [20, 20, 0]]})");
    ASSERT_NE(next, nullptr);
    const std::vector<Point3> nextBefore = points(*next);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_FALSE(hovering(i)) << i;
    const size_t notices = changeNotices();
    EXPECT_EQ(release(0, at[0]), Views::kHostAnswer);
    EXPECT_EQ(changeNotices(), notices) << "the forgotten drag ended on the new object";
    for (int32_t i = 1; i < kOrthographic; ++i) {
        EXPECT_EQ(press(i, at[i]), Views::kHostAnswer) << i;
        EXPECT_EQ(move(i, {at[i].x + 10, at[i].y}), Views::kHostAnswer) << i;
        EXPECT_EQ(release(i, {at[i].x + 10, at[i].y}), Views::kHostAnswer) << i;
    }
    EXPECT_EQ(changeNotices(), notices);
    EXPECT_EQ(points(*next), nextBefore);
    EXPECT_EQ(points(*object), before);
}

}  // namespace
