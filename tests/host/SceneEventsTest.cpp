// The scene events: their trace lines and answers, and the views hooked and handed back.
#include "tests/host/SceneFixture.h"

namespace {

using host::Point3;
using host::Views;

// ---- events --------------------------------------------------------------------------------

TEST_F(SceneViews, EventsWriteTheirTraceLines) {
    if (!platform::traceIsRecorded()) GTEST_SKIP() << "this backend does not keep the trace";
    host::HostObject* object = makeObject();
    // Throws away what was traced while the object was made, so each comparison below sees the
    // lines of a single action.
    trace();
    views->sendEvent(0, 5);
    EXPECT_EQ(trace(), std::vector<std::string>{"Event code:5\n"});
    views->select(object->id);
    // A selection traces the event code and then the id selected; selecting 0 follows the same
    // form with the id 0.
    EXPECT_EQ(trace(), (std::vector<std::string>{"Event code:2\n", std::to_string(object->id) + "\n"}));
    views->select(0);
    EXPECT_EQ(trace(), (std::vector<std::string>{"Event code:2\n", "0\n"}));
    views->deleteObject(object->id);
    EXPECT_EQ(trace(), (std::vector<std::string>{"Event code:1\n", "Deleting object\n"}));
}

TEST_F(SceneViews, EventsAnswerZero) {
    // The bare numbers 3 and 99 stand beside the named events to show that the answer does not
    // depend on the code.
    for (int32_t code : std::vector<int32_t>{SceneEventObjectDeleted, SceneEventSelection, 3, SceneEventRedraw,
                                             SceneEventViewsCreated, SceneEventViewsGoing, 99})
        EXPECT_EQ(views->sendEvent(0, code), 0) << code;
}

TEST_F(SceneViews, ViewsAreHookedOnceAndHandedBackOnTheViewsGoingEvent) {
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(hooked(i)) << i;
    std::vector<platform::WindowProc> procedures;
    // The procedures are noted while the views are hooked. A second views-created event must leave
    // them as they are, since hooking over the hook would change them.
    for (int32_t i = 0; i < Views::kCount; ++i) procedures.push_back(platform::getWindowProc(views->view(i).window));
    views->sendEvent(0, SceneEventViewsCreated);
    for (int32_t i = 0; i < Views::kCount; ++i) {
        EXPECT_EQ(platform::getWindowProc(views->view(i).window), procedures[static_cast<size_t>(i)]);
        EXPECT_EQ(views->mouse(i, platform::MsgMouseMove, 1, 1), Views::kHostAnswer);
        EXPECT_EQ(hostSaw(i, platform::MsgMouseMove), 1u) << "each message reaches the host once";
    }
    views->sendEvent(0, SceneEventViewsGoing);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_FALSE(hooked(i)) << i;
    views->sendEvent(0, SceneEventViewsCreated);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(hooked(i)) << "hooked again " << i;
}

TEST_F(SceneViews, ViewsWithoutRecordOrWindowAreSkippedAndTriedAgainLater) {
    // The views start out hooked, so they are first handed back; otherwise the created event would
    // have nothing to show.
    views->sendEvent(0, SceneEventViewsGoing);
    // A non-zero result means the host gave no record for view 1. Views 2 and 3 do get one, but
    // with a null handle and the handle of a destroyed window.
    spy->view(1).infoResult = 5;
    spy->view(2).adjustInfo = [](ViewInfo& v) { v.hWnd = nullptr; };
    // The handle of a window that is gone: a made-up number may name some live window of the
    // desktop (Win32 takes a handle's low word alone).
    platform::WindowHandle gone = platform::createWindow("gone", Views::hostProcedure(), platform::Rect{});
    platform::destroyWindow(gone);
    ASSERT_FALSE(platform::isWindow(gone));
    // The handle is captured by value, as the spy keeps this function beyond the statement.
    spy->view(3).adjustInfo = [gone](ViewInfo& v) { v.hWnd = gone; };
    views->sendEvent(0, SceneEventViewsCreated);
    EXPECT_TRUE(hooked(0));
    EXPECT_FALSE(hooked(1));
    EXPECT_FALSE(hooked(2));
    EXPECT_FALSE(hooked(3)) << "a handle that names no window is not hooked";
    spy->view(1).infoResult = 0;
    spy->view(2).adjustInfo = nullptr;
    spy->view(3).adjustInfo = nullptr;
    // A repeated created event hooks the three views skipped before, while view 0 simply remains
    // hooked.
    views->sendEvent(0, SceneEventViewsCreated);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(hooked(i)) << i;
}

TEST_F(SceneViews, ViewsGoingEventKeepsAViewWhoseRecordIsMissing) {
    // Without its record view 1 cannot be handed back, so it must stay hooked and not be
    // forgotten: the next going event, with the record available again, completes the work.
    spy->view(1).infoResult = 5;
    views->sendEvent(0, SceneEventViewsGoing);
    EXPECT_FALSE(hooked(0));
    EXPECT_TRUE(hooked(1));
    spy->view(1).infoResult = 0;
    views->sendEvent(0, SceneEventViewsGoing);
    EXPECT_FALSE(hooked(1));
}

}  // namespace
