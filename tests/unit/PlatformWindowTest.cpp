// The window class over the backend's windows: taking a window over, passing messages on,
// handing it back, and what happens when others subclass on top.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

using platform::LParam;
using platform::LResult;
using platform::WindowHandle;
using platform::WParam;

// One entry for each procedure that a message passes through, so the order of entries shows the
// path through the chain.
struct Seen {
    const char* who;
    uint32_t message;
    WParam w;
    LParam l;
};
std::vector<Seen> seen;

// The two answers differ so that a test can tell whose answer came back to the sender.
const LResult kOwnerAnswer = 0x0A11;
const LResult kTopAnswer = 0x70B;

// Adds w to its answer for mouse moves, which shows that the parameter arrived and the answer
// returned intact: w = 5 gives 0x0A16.
LResult OLV_WINDOW_PROC_CALL ownerProcedure(WindowHandle, uint32_t message, WParam w, LParam l) {
    seen.push_back({"owner", message, w, l});
    return message == platform::MsgMouseMove ? kOwnerAnswer + static_cast<LResult>(w) : 0;
}

// A procedure installed on top of ours by somebody else; it passes on to what it replaced.
platform::WindowProc belowTop = nullptr;
// Drops the answer from below and returns its own, so the sender sees kTopAnswer even though the
// owner ran. belowTop must be set before the first message comes through here.
LResult OLV_WINDOW_PROC_CALL topProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    seen.push_back({"top", message, w, l});
    platform::callWindowProc(belowTop, window, message, w, l);
    return kTopAnswer;
}

// Sees every message first, keeps left presses to itself, passes the rest on.
class Recorder : public platform::Window {
protected:
    LResult windowProc(uint32_t message, WParam w, LParam l) override {
        seen.push_back({"object", message, w, l});
        // Returning without defaultProc ends the chain here, so the owner never sees the press.
        if (message == platform::MsgLButtonDown) return 0;
        return defaultProc(message, w, l);
    }
};

class PlatformWindow : public ::testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        window = platform::createWindow("test", ownerProcedure, {10, 20, 330, 260});
        ASSERT_NE(window, nullptr);
        // Creation may already have sent messages to the owner; tests count from an empty list.
        seen.clear();
    }
    void TearDown() override {
        platform::destroyWindow(window);
        // Destroying the window logs messages too, so the list is emptied after it and not before.
        seen.clear();
    }
    // Names come in the order in which the procedures were entered, which lets a test compare a
    // whole chain at once.
    std::vector<std::string> whoSaw(uint32_t message) const {
        std::vector<std::string> names;
        for (const Seen& s : seen)
            if (s.message == message) names.push_back(s.who);
        return names;
    }
    LResult move(int x, int y, WParam w = 0) {
        return platform::sendMessage(window, platform::MsgMouseMove, w, platform::packPoint(x, y));
    }

    WindowHandle window = nullptr;
};

TEST_F(PlatformWindow, CreatedWindowHasItsRectangleAndProcedure) {
    EXPECT_TRUE(platform::isWindow(window));
    EXPECT_EQ(platform::getWindowProc(window), &ownerProcedure);
    platform::Rect r;
    ASSERT_TRUE(platform::getWindowRect(window, &r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 330);
    EXPECT_EQ(r.bottom, 260);
    EXPECT_EQ(move(3, 4, 2), kOwnerAnswer + 2);
    ASSERT_EQ(whoSaw(platform::MsgMouseMove).size(), 1u);
    EXPECT_EQ(platform::pointX(seen.back().l), 3);
    EXPECT_EQ(platform::pointY(seen.back().l), 4);
}

TEST_F(PlatformWindow, SubclassedMessagesReachTheObjectFirstAndPassOnUnchanged) {
    Recorder recorder;
    ASSERT_TRUE(recorder.subclassWindow(window));
    EXPECT_EQ(recorder.handle(), window);
    EXPECT_NE(platform::getWindowProc(window), &ownerProcedure);
    EXPECT_EQ(move(7, 9, 5), kOwnerAnswer + 5);
    EXPECT_EQ(whoSaw(platform::MsgMouseMove), (std::vector<std::string>{"object", "owner"}));
    // Entry 0 is the object's and entry 1 the owner's, so this checks what was passed on, not what
    // was sent.
    EXPECT_EQ(seen[1].w, 5u);
    EXPECT_EQ(seen[1].l, platform::packPoint(7, 9));
    seen.clear();
    EXPECT_EQ(platform::sendMessage(window, platform::MsgLButtonDown, 1, platform::packPoint(1, 1)), 0);
    EXPECT_EQ(whoSaw(platform::MsgLButtonDown), std::vector<std::string>{"object"});
}

TEST_F(PlatformWindow, HandingBackRestoresTheOwnersProcedure) {
    Recorder recorder;
    ASSERT_TRUE(recorder.subclassWindow(window));
    ASSERT_TRUE(recorder.unsubclassWindow());
    EXPECT_EQ(recorder.handle(), nullptr);
    EXPECT_EQ(platform::getWindowProc(window), &ownerProcedure);
    EXPECT_EQ(move(1, 2), kOwnerAnswer);
    EXPECT_EQ(whoSaw(platform::MsgMouseMove), std::vector<std::string>{"owner"});
    // Nothing is held any more, so a second hand-back is refused.
    EXPECT_FALSE(recorder.unsubclassWindow());
    // The same object may take the window over again.
    EXPECT_TRUE(recorder.subclassWindow(window));
}

TEST_F(PlatformWindow, SubclassingRefusals) {
    Recorder first, second;
    EXPECT_FALSE(first.subclassWindow(nullptr));
    // A handle that was valid once and whose window is gone must be refused just like a null one.
    WindowHandle gone = platform::createWindow("gone", ownerProcedure, {0, 0, 10, 10});
    platform::destroyWindow(gone);
    EXPECT_FALSE(platform::isWindow(gone));
    EXPECT_FALSE(first.subclassWindow(gone));
    ASSERT_TRUE(first.subclassWindow(window));
    WindowHandle other = platform::createWindow("other", ownerProcedure, {0, 0, 10, 10});
    EXPECT_FALSE(first.subclassWindow(other)) << "an object holds one window";
    EXPECT_FALSE(second.subclassWindow(window)) << "a window is held by one object";
    // The refusal above must leave the object free to take another window.
    EXPECT_TRUE(second.subclassWindow(other));
    EXPECT_TRUE(second.unsubclassWindow());
    platform::destroyWindow(other);
}

TEST_F(PlatformWindow, ChainedSubclassRefusesHandBackUntilTheTopLeaves) {
    Recorder recorder;
    ASSERT_TRUE(recorder.subclassWindow(window));
    // Answers the procedure it replaces, here the one installed by the recorder, which
    // topProcedure needs to pass messages on.
    belowTop = platform::setWindowProc(window, topProcedure);
    ASSERT_NE(belowTop, nullptr);
    // The window's current procedure is no longer the recorder's. Writing the owner's back now
    // would cut topProcedure out of the chain, so the hand-back is refused and the recorder keeps
    // its hold.
    EXPECT_FALSE(recorder.unsubclassWindow());
    EXPECT_EQ(recorder.handle(), window);
    EXPECT_EQ(platform::getWindowProc(window), &topProcedure);
    EXPECT_EQ(move(1, 1), kTopAnswer);
    EXPECT_EQ(whoSaw(platform::MsgMouseMove), (std::vector<std::string>{"top", "object", "owner"}));
    // Once the top procedure is gone, the recorder's is the current one again and the hand-back
    // can succeed.
    platform::setWindowProc(window, belowTop);
    EXPECT_TRUE(recorder.unsubclassWindow());
    EXPECT_EQ(platform::getWindowProc(window), &ownerProcedure);
}

TEST_F(PlatformWindow, DestructorHandsTheWindowBack) {
    {
        // The inner scope ends the recorder's life while the window still exists.
        Recorder recorder;
        ASSERT_TRUE(recorder.subclassWindow(window));
    }
    EXPECT_EQ(platform::getWindowProc(window), &ownerProcedure);
    EXPECT_EQ(move(0, 0), kOwnerAnswer);
    EXPECT_EQ(whoSaw(platform::MsgMouseMove), std::vector<std::string>{"owner"});
}

TEST_F(PlatformWindow, DestroyedUnderAChainTheWindowStillReachesItsOwner) {
    {
        Recorder recorder;
        ASSERT_TRUE(recorder.subclassWindow(window));
        // The recorder dies while topProcedure still calls the procedure it installed. That
        // procedure must go on working without the object and lead straight to the owner, which is
        // why "object" is absent below.
        belowTop = platform::setWindowProc(window, topProcedure);
    }
    EXPECT_EQ(move(2, 2), kTopAnswer);
    EXPECT_EQ(whoSaw(platform::MsgMouseMove), (std::vector<std::string>{"top", "owner"}));
}

TEST_F(PlatformWindow, AWindowDestroyedWhileHeldIsReleased) {
    Recorder recorder;
    ASSERT_TRUE(recorder.subclassWindow(window));
    platform::destroyWindow(window);
    EXPECT_FALSE(platform::isWindow(window));
    EXPECT_EQ(recorder.handle(), nullptr);
    // The object still sees this message and passes it on; by the time destroyWindow returns, it
    // has let go of the handle.
    EXPECT_EQ(whoSaw(platform::MsgNcDestroy), (std::vector<std::string>{"object", "owner"}));
    EXPECT_FALSE(recorder.unsubclassWindow());
    // Stored in the fixture so that TearDown destroys a live window. The recorder must be able to
    // take it over after losing the first.
    window = platform::createWindow("again", ownerProcedure, {0, 0, 10, 10});
    EXPECT_TRUE(recorder.subclassWindow(window));
}

}  // namespace
