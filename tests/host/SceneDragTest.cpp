// Dragging a control point in a view, and the drags that the inverse cannot do.
#include "tests/host/SceneFixture.h"

namespace {

using host::Point3;
using host::Views;

// ---- dragging ------------------------------------------------------------------------------

TEST_F(SceneViews, DragStepsFollowEachViewsAxes) {
    // Each case drags point 0 in one view and checks the whole exchange: who answers each message,
    // how many change notices and redraws result, and that just this point moves, by the expected
    // world step.
    struct Case {
        int32_t view, dx, dy;
        Point3 change;
    };
    // 4 pixels per world unit: 10 pixels are 2.5 units. View y grows downwards; in kind 2 the
    // world's y runs to the left.
    const Case cases[] = {
        {0, 10, 0, {2.5, 0, 0}}, {0, 0, -10, {0, 2.5, 0}}, {1, 10, 0, {2.5, 0, 0}},
        {1, 0, -10, {0, 0, 2.5}}, {2, 10, 0, {0, -2.5, 0}}, {2, 0, -10, {0, 0, 2.5}},
        {0, -6, 8, {-1.5, -2, 0}},
    };
    // Every case makes a fresh object and deletes it at the end, so no earlier drag shifts the
    // starting point.
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view) + " by " + std::to_string(c.dx) + ", " + std::to_string(c.dy));
        host::HostObject* object = selectedObject();
        const std::vector<Point3> before = points(*object);
        const Pixel p = pixelOf(c.view, *object, 0);
        // Emptied here because the list is later compared as a whole: one drag step must ask for
        // exactly one redraw.
        spy->redrawRequests.clear();
        const size_t notices = changeNotices();
        // The move must come before the press, so that the point is already under the pointer. The
        // press then answers 0 instead of kHostAnswer, because the plug-in keeps it for the drag.
        EXPECT_EQ(move(c.view, p), Views::kHostAnswer);
        EXPECT_EQ(press(c.view, p), 0);
        EXPECT_EQ(move(c.view, {p.x + c.dx, p.y + c.dy}), Views::kHostAnswer);
        // The step gives one change notice and the release a second, hence +1 here and +2 after
        // the release.
        EXPECT_EQ(changeNotices(), notices + 1);
        EXPECT_EQ(spy->redrawRequests, std::vector<int32_t>{ChangeCodeObjectChanged});
        EXPECT_EQ(release(c.view, {p.x + c.dx, p.y + c.dy}), Views::kHostAnswer);
        EXPECT_EQ(changeNotices(), notices + 2);
        EXPECT_EQ(hostSaw(c.view, platform::MsgLButtonDown), 0u) << "the press is the plug-in's";
        const std::vector<Point3> after = points(*object);
        // A tolerance of 0 is possible because quarters are exact in binary: -6 pixels are -1.5
        // units, and 8 pixels down are -2.
        expectNear(after[0], {before[0][0] + c.change[0], before[0][1] + c.change[1], before[0][2] + c.change[2]}, 0);
        EXPECT_EQ(after[1], before[1]);
        EXPECT_EQ(after[2], before[2]);
        views->deleteObject(object->id);
        // Some views occur in several cases, and hostSaw counts all messages since the last
        // clearing, so this view's list has to start empty again.
        spy->view(c.view).received.clear();
    }
}

TEST_F(SceneViews, StepsAddUpAndTheHoverWaitsForTheNextMove) {
    host::HostObject* object = selectedObject();
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    // Both positions count from the start pixel, so the drag ends 8 pixels right and 4 up: 2 and 1
    // units, taking (4, 4, 4) to (6, 5, 4). Adding each full offset again would give 4 + 8 = 12
    // pixels and x = 7.
    drag(0, p, {{p.x + 4, p.y}, {p.x + 8, p.y - 4}});
    EXPECT_EQ(points(*object)[0], (Point3{6.0, 5.0, 4.0}));
    EXPECT_TRUE(hovering(0)) << "the point stays under the pointer's last hover until the next move";
    move(0, {p.x + 100, p.y});
    EXPECT_FALSE(hovering(0));
}

TEST_F(SceneViews, ARotatedAndScaledObjectMovesAlongWorldAxes) {
    host::HostObject* object = selectedObject();
    host::Transform& t = object->transform;
    t = host::Transform{};
    // Unequal scales together with rotations on all three axes keep the object's own axes well
    // apart from the world's.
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
    // The world position before the drag is the yardstick, as the drag is defined in world units
    // while the stored point is in the object's coordinates.
    const Point3 world = host::placePoint(t, before[0]);
    const Pixel p = pixelOf(0, *object, 0);
    move(0, p);
    ASSERT_TRUE(hovering(0));
    drag(0, p, {{p.x + 8, p.y - 4}});
    const std::vector<Point3> after = points(*object);
    // 8 pixels right and 4 up are +2 and +1 in the world, and z must stay. The default tolerance
    // allows for rounding on the way through the inverse transform and back.
    expectNear(host::placePoint(t, after[0]), {world[0] + 2.0, world[1] + 1.0, world[2]});
    // In the object's own coordinates the step is not the world's (2, 1, 0).
    const double dx = after[0][0] - before[0][0] - 2.0, dy = after[0][1] - before[0][1] - 1.0,
                 dz = after[0][2] - before[0][2];
    // Makes sure that the case is a real one: if the world step were simply added to the stored
    // point, this distance would be 0.
    EXPECT_GT(std::sqrt(dx * dx + dy * dy + dz * dz), 0.5);
    EXPECT_EQ(after[1], before[1]);
}

TEST_F(SceneViews, APressInABusyViewIsSwallowedAndStartsNoDrag) {
    // Both non-zero states must behave alike. The press is kept from the host and no drag begins,
    // yet the release still reaches the host.
    for (int32_t state : {1, 2}) {
        SCOPED_TRACE("viewState " + std::to_string(state));
        host::HostObject* object = selectedObject();
        views->view(0).viewState = state;
        const std::vector<Point3> before = points(*object);
        const Pixel p = pixelOf(0, *object, 0);
        const size_t notices = changeNotices();
        move(0, p);
        EXPECT_EQ(press(0, p), 0);
        EXPECT_EQ(hostSaw(0, platform::MsgLButtonDown), 0u);
        move(0, {p.x + 10, p.y});
        EXPECT_EQ(release(0, {p.x + 10, p.y}), Views::kHostAnswer);
        EXPECT_EQ(hostSaw(0, platform::MsgLButtonUp), 1u);
        EXPECT_EQ(points(*object), before);
        EXPECT_EQ(changeNotices(), notices);
        // The view outlives the loop's object, so its state and message list are put back for the
        // next round.
        views->view(0).viewState = 0;
        spy->view(0).received.clear();
        views->deleteObject(object->id);
    }
}

TEST_F(SceneViews, APressAwayFromEveryPointGoesToTheHost) {
    host::HostObject* object = selectedObject();
    const std::vector<Point3> before = points(*object);
    move(0, {5, 5});
    // Called for its side effect: it drops the lines recorded so far, so that the later comparison
    // sees those of the press alone.
    trace();
    EXPECT_EQ(press(0, {5, 5}), Views::kHostAnswer);
    EXPECT_EQ(hostSaw(0, platform::MsgLButtonDown), 1u);
    ASSERT_FALSE(spy->view(0).mouseMessages().empty());
    // The host must receive the press as it was sent, with the position packed into l and the
    // left-button flag, 1, in w.
    EXPECT_EQ(spy->view(0).mouseMessages().back().l, platform::packPoint(5, 5));
    EXPECT_EQ(spy->view(0).mouseMessages().back().w, 1u);
    if (platform::traceIsRecorded()) {
        EXPECT_EQ(trace(), (std::vector<std::string>{"Left button down\n", "Moving index < 0\n"}));
    }
    const size_t notices = changeNotices();
    // This move carries the button flag, since the press set leftHeld, and still must not move a
    // point: holding the button is not enough without a press on a point.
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
    // The pointer is over a point, but no press came before, so there is no drag to finish and no
    // change to announce.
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
    // The point does have a pixel in this view. The missing hover below is therefore the view's
    // own rule and not a failed projection.
    ASSERT_TRUE(views->controlPointPixel(3, *object, 0, p.x, p.y));
    move(3, p);
    EXPECT_FALSE(hovering(3));
    const testsupport::DragAnswers answers = drag(3, p, {{p.x + 10, p.y}});
    EXPECT_EQ(answers.press, Views::kHostAnswer);
    EXPECT_EQ(points(*object), before);
}

// ---- what the inverse cannot do ------------------------------------------------------------

TEST_F(SceneViews, AZeroScaleNeverWritesANonFiniteValue) {
    // With one scale at 0 the transform has no inverse, so a world step cannot be turned back into
    // object coordinates. The points must then stay exactly as they were.
    for (int axis = 0; axis < 3; ++axis) {
        SCOPED_TRACE("zero scale along axis " + std::to_string(axis));
        host::HostObject* object = selectedObject();
        object->transform.scale[axis] = 0.0;
        const std::vector<Point3> before = points(*object);
        const Pixel p = pixelOf(0, *object, 0);
        move(0, p);
        // Hovering needs only the forward placement, which works with a zero scale, so the drag
        // really starts.
        ASSERT_TRUE(hovering(0));
        spy->redrawRequests.clear();
        drag(0, p, {{p.x + 10, p.y - 10}});
        EXPECT_EQ(points(*object), before);
        EXPECT_EQ(spy->redrawRequests, std::vector<int32_t>{ChangeCodeObjectChanged}) << "the step still asks for its redraw";
        views->deleteObject(object->id);
    }
}

TEST_F(SceneViews, AViewWithoutExtentNeverWritesANonFiniteValue) {
    for (bool zeroWidth : {true, false}) {
        SCOPED_TRACE(zeroWidth ? "nWidth 0" : "nHeight 0");
        // The flag is captured by value because the function is stored in the spy and called
        // later, each time the host fills the record.
        expectADragLeavesPointsFiniteAndInPlace(
            [zeroWidth](ViewInfo& v) { (zeroWidth ? v.nWidth : v.nHeight) = 0; });
    }
}

// screenToWorld of a view whose corners all land on one world point, and of one whose corners
// are so far apart that their distance overflows.
int32_t OLV_CALL cornersMeet(int32_t, int32_t, int32_t, Vec3Record* out) {
    *out = {1.0, 2.0, 3.0};
    return 0;
}
int32_t OLV_CALL cornersOverflow(int32_t, int32_t x, int32_t y, Vec3Record* out) {
    // Each corner is finite, but two of them lie 3e308 apart, beyond the largest double of about
    // 1.8e308, so their difference becomes infinite.
    const double far = 1.5e308;
    *out = {x < 100 ? -far : far, y < 100 ? -far : far, y < 100 ? -far : far};
    // The limit of 100 pixels merely separates the low corners from the high ones on both axes.
    return 0;
}

TEST_F(SceneViews, AViewWhoseCornersMeetOrOverflowNeverWritesANonFiniteValue) {
    // Meeting corners give a distance of 0 to divide by, overflowing ones an infinite distance.
    // Either could turn a step into NaN or infinity, which the shared check would find in the
    // points.
    for (ScreenToWorldFn mapping : {cornersMeet, cornersOverflow})
        expectADragLeavesPointsFiniteAndInPlace([mapping](ViewInfo& v) { v.screenToWorld = mapping; });
}

}  // namespace
