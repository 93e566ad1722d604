// Windows of registered classes: creation with the creation hook, styles and frames, client
// rectangles, showing, enabling, texts, focus, repaint requests, sizes and destruction order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Window.h"

namespace {

using namespace platform;

// One message as it arrived at the recording procedure, with the window it was sent to, so that
// tests can check order and parameters across several windows.
struct Heard {
    WindowHandle window;
    uint32_t message;
    WParam w;
    LParam l;
};
// Shared by all windows of the test class. Tests clear it just before the action they check, so
// that messages from creation do not count.
std::vector<Heard> heard;

// Records before the default handling runs, so messages that the default handling sends in turn
// stand after the message that caused them. The destruction order test depends on this.
LResult OLV_WINDOW_PROC_CALL recordingProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    heard.push_back({window, message, w, l});
    return defaultWindowProc(window, message, w, l);
}

// Records nothing, so the parent's own messages do not appear in the list. The class tests also
// use it as a second procedure that can be told apart from the recording one.
LResult OLV_WINDOW_PROC_CALL hostProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return defaultWindowProc(window, message, w, l);
}

const char kClass[] = "OlvenarTestChild";

// Keeps the order of arrival, which callers rely on when they compare positions.
std::vector<uint32_t> messagesTo(WindowHandle window) {
    std::vector<uint32_t> list;
    for (const Heard& h : heard)
        if (h.window == window) list.push_back(h.message);
    return list;
}
int count(WindowHandle window, uint32_t message) {
    int n = 0;
    for (const Heard& h : heard) n += (h.window == window && h.message == message) ? 1 : 0;
    return n;
}

class PlatformChildWindow : public ::testing::Test {
protected:
    // Runs before each test, while nothing here unregisters the class, so registering a name again
    // has to succeed. The parent's first paint is served and the list emptied last, so a test
    // starts with no messages from the setup.
    void SetUp() override {
        ASSERT_TRUE(registerWindowClass(kClass, ClassStyleGlobalClass | ClassStyleClassDC, recordingProcedure));
        parent = createWindow("parent", hostProcedure, {100, 50, 500, 450});
        ASSERT_NE(parent, nullptr);
        showWindow(parent, ShowNormal);
        processPendingPaints();
        heard.clear();
    }
    // The children go with the parent, and their destruction is recorded too, so the list is
    // cleared after the destruction and not before.
    void TearDown() override {
        destroyWindow(parent);
        heard.clear();
    }
    // The default rectangle gives edges, not sizes: 185 - 10 and 195 - 20 make a 175 x 175 window.
    // Without StyleVisible in the style the child starts hidden.
    WindowHandle child(uint32_t style, const Rect& rect = {10, 20, 185, 195}, int id = 7) {
        return createWindowEx(0, kClass, "Drawing Pad", StyleChild | style, rect, parent, id);
    }
    WindowHandle parent = nullptr;
};

TEST_F(PlatformChildWindow, RegisteringTwiceKeepsTheFirstClass) {
    // The answer is true although the new procedure is not taken; a caller cannot learn from it
    // whether its procedure is in use. The next lines show that the first one still is.
    EXPECT_TRUE(registerWindowClass(kClass, ClassStyleGlobalClass | ClassStyleClassDC, hostProcedure));
    WindowHandle w = child(StyleVisible);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(getWindowProc(w), &recordingProcedure);
    EXPECT_FALSE(registerWindowClass("", 0, hostProcedure));
    EXPECT_EQ(createWindowEx(0, "NoSuchClassAnywhere", "", StyleChild, {0, 0, 5, 5}, parent, 1), nullptr);
}

TEST_F(PlatformChildWindow, AnUnregisteredClassIsGoneUntilItIsRegisteredAgain) {
    const char name[] = "OlvenarTestLeavingClass";
    ASSERT_TRUE(registerWindowClass(name, ClassStyleGlobalClass, hostProcedure));
    WindowHandle w = createWindowEx(0, name, "", StyleChild, {0, 0, 5, 5}, parent, 1);
    ASSERT_NE(w, nullptr);
    // The refusal must leave the class intact, since the same call has to succeed once the window
    // is destroyed.
    EXPECT_FALSE(unregisterWindowClass(name)) << "a window of the class still exists";
    destroyWindow(w);
    EXPECT_TRUE(unregisterWindowClass(name));
    EXPECT_FALSE(unregisterWindowClass(name)) << "already gone";
    EXPECT_EQ(createWindowEx(0, name, "", StyleChild, {0, 0, 5, 5}, parent, 1), nullptr);
    // Registered again, the class takes the new procedure.
    ASSERT_TRUE(registerWindowClass(name, ClassStyleGlobalClass, recordingProcedure));
    w = createWindowEx(0, name, "", StyleChild, {0, 0, 5, 5}, parent, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(getWindowProc(w), &recordingProcedure);
    destroyWindow(w);
    EXPECT_TRUE(unregisterWindowClass(name));
}

TEST_F(PlatformChildWindow, ChildHasParentIdStyleAndPlace) {
    // The place is relative to the parent at (100, 50), while getWindowRect answers in screen
    // coordinates: 100 + 10 = 110 and 50 + 20 = 70, and the far edges 100 + 185 = 285 and 50 + 195
    // = 245.
    WindowHandle w = child(StyleVisible | StyleTabStop, {10, 20, 185, 195}, 1234);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(getParent(w), parent);
    EXPECT_EQ(getDialogControlId(w), 1234);
    EXPECT_EQ(getWindowStyle(w) & (StyleChild | StyleVisible | StyleTabStop), StyleChild | StyleVisible | StyleTabStop);
    EXPECT_EQ(getWindowText(w), "Drawing Pad");
    Rect r;
    ASSERT_TRUE(getWindowRect(w, &r));
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    EXPECT_EQ(r.right, 285);
    EXPECT_EQ(r.bottom, 245);
    // Text and class must both match here; the null text in the next search leaves the class to
    // decide, and the parent has no child of that class.
    EXPECT_EQ(findChildWindow(parent, kClass, "Drawing Pad"), w);
    EXPECT_EQ(findChildWindow(parent, "Static", nullptr), nullptr);
    // Creation: the window is made, then told its size.
    const std::vector<uint32_t> first = messagesTo(w);
    const auto created = std::find(first.begin(), first.end(), static_cast<uint32_t>(MsgCreate));
    const auto sized = std::find(first.begin(), first.end(), static_cast<uint32_t>(MsgSize));
    // Checks presence as well as order: if the creation message were missing, its iterator would
    // be the end and could not be less than the other.
    EXPECT_TRUE(created < sized && sized != first.end());
    EXPECT_EQ(count(w, MsgSize), 1);
}

TEST_F(PlatformChildWindow, ClientAreaLeavesOutTheFrame) {
    // The expected sizes follow from 175: a border takes 1 pixel on each side (173), a dialog or
    // thick frame 3 (169), a caption with a thick frame 4 (167). A caption takes another 19 from
    // the height: 169 - 19 = 150 and 167 - 19 = 148.
    struct Case {
        uint32_t style;
        int width, height;
    };
    // A 175 x 175 window with each kind of frame.
    const Case cases[] = {
        {0, 175, 175},
        {StyleBorder, 173, 173},
        {StyleDialogFrame, 169, 169},
        {StyleThickFrame, 169, 169},
        {StyleCaption, 169, 150},
        {StyleCaption | StyleThickFrame, 167, 148},
        {StyleDialogFrame | StyleSysMenu | StyleGroup | StyleTabStop, 169, 169},
    };
    for (const Case& c : cases) {
        WindowHandle w = child(c.style);
        ASSERT_NE(w, nullptr);
        Rect r;
        ASSERT_TRUE(getClientRect(w, &r));
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, c.width) << std::hex << c.style;
        EXPECT_EQ(r.bottom, c.height) << std::hex << c.style;
        destroyWindow(w);
    }
}

// Takes the border bits out before the window exists, as a pad does.
class Borderless : public Window {
public:
    bool refuse = false;
    // The style as the hook received it, kept before the hook changes it, to show that the
    // caller's bits arrive unaltered.
    uint32_t requested = 0;
    std::vector<uint32_t> seen;

protected:
    // The edited style is the one the window is made with, and returning false stops the creation.
    bool preCreateWindow(CreateParams& params) override {
        requested = params.style;
        params.style &= ~(StyleBorder | StyleThickFrame);
        return !refuse;
    }
    // Notes the message and still passes it on, so the window behaves as it would without this
    // override.
    LResult windowProc(uint32_t message, WParam w, LParam l) override {
        seen.push_back(message);
        return defaultProc(message, w, l);
    }
};

TEST_F(PlatformChildWindow, CreationHookChangesTheStyleBeforeTheWindowExists) {
    const uint32_t asked = StyleChild | StyleCaption | StyleSysMenu | StyleThickFrame | StyleGroup | StyleTabStop;
    Borderless pad;
    ASSERT_TRUE(pad.createEx(0, kClass, "Drawing Pad", asked, {490, 10, 665, 185}, parent, 0));
    ASSERT_NE(pad.handle(), nullptr);
    EXPECT_EQ(pad.requested, asked);
    // StyleCaption is made of the border and dialog frame bits. Clearing the border therefore
    // leaves StyleDialogFrame, and the window has no caption any more, which is why the client
    // area below is 169 high and not 150.
    EXPECT_EQ(getWindowStyle(pad.handle()) & ~StyleVisible,
              StyleChild | StyleDialogFrame | StyleSysMenu | StyleGroup | StyleTabStop);
    Rect r;
    ASSERT_TRUE(getClientRect(pad.handle(), &r));
    EXPECT_EQ(r.right, 169);
    EXPECT_EQ(r.bottom, 169);
    // Taken over at once: later messages reach the object first.
    setWindowText(pad.handle(), "renamed");
    EXPECT_NE(std::find(pad.seen.begin(), pad.seen.end(), static_cast<uint32_t>(MsgSetText)), pad.seen.end());
    EXPECT_FALSE(pad.createEx(0, kClass, "again", StyleChild, {0, 0, 5, 5}, parent, 0)) << "holds one window";
    // Copied because the object drops its handle on destruction, and the test still has to ask
    // whether that window exists.
    WindowHandle made = pad.handle();
    pad.destroyWindow();
    EXPECT_FALSE(isWindow(made));
    EXPECT_EQ(pad.handle(), nullptr);

    Borderless refused;
    // After a refusal the object must hold no handle and the parent must have gained no child.
    refused.refuse = true;
    EXPECT_FALSE(refused.createEx(0, kClass, "no", StyleChild, {0, 0, 5, 5}, parent, 0));
    EXPECT_EQ(refused.handle(), nullptr);
    EXPECT_EQ(findChildWindow(parent, kClass, "no"), nullptr);
}

TEST_F(PlatformChildWindow, ShowEnableAndText) {
    WindowHandle w = child(0);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(isWindowVisible(w));
    EXPECT_FALSE(showWindow(w, ShowNormal)) << "answers whether it was visible";
    EXPECT_TRUE(isWindowVisible(w));
    EXPECT_EQ(count(w, MsgShowWindow), 1);
    // Hiding the parent does not change the child's own state: once the parent is back, hiding the
    // child answers that it was visible.
    showWindow(parent, ShowHide);
    EXPECT_FALSE(isWindowVisible(w)) << "a child shows only inside a visible parent";
    showWindow(parent, ShowNormal);
    EXPECT_TRUE(showWindow(w, ShowHide));
    EXPECT_FALSE(isWindowVisible(w));

    EXPECT_TRUE(isWindowEnabled(w));
    // The answer means success, not the former state: it is true both for disabling and for
    // enabling again, and false for a null window.
    EXPECT_TRUE(enableWindow(w, false));
    EXPECT_FALSE(isWindowEnabled(w));
    EXPECT_NE(getWindowStyle(w) & StyleDisabled, 0u);
    EXPECT_TRUE(enableWindow(w, true));
    EXPECT_TRUE(isWindowEnabled(w));
    EXPECT_FALSE(enableWindow(nullptr, true));

    heard.clear();
    EXPECT_TRUE(setWindowText(w, "Some text"));
    EXPECT_EQ(count(w, MsgSetText), 1);
    EXPECT_EQ(getWindowText(w), "Some text");
    EXPECT_TRUE(setWindowText(w, ""));
    EXPECT_EQ(getWindowText(w), "");
}

TEST_F(PlatformChildWindow, FocusMovesWithKillBeforeSet) {
    WindowHandle a = child(StyleVisible, {0, 0, 50, 50}, 1);
    WindowHandle b = child(StyleVisible, {60, 0, 110, 50}, 2);
    setFocus(a);
    EXPECT_EQ(getFocus(), a);
    heard.clear();
    // setFocus answers the window that held the focus before.
    EXPECT_EQ(setFocus(b), a);
    EXPECT_EQ(getFocus(), b);
    std::vector<Heard> focusMessages;
    for (const Heard& h : heard)
        if (h.message == MsgKillFocus || h.message == MsgSetFocus) focusMessages.push_back(h);
    ASSERT_EQ(focusMessages.size(), 2u);
    EXPECT_EQ(focusMessages[0].window, a);
    EXPECT_EQ(focusMessages[0].message, MsgKillFocus);
    // Each message names the other window: the loser is told who gains the focus, the gainer who
    // lost it.
    EXPECT_EQ(focusMessages[0].w, reinterpret_cast<WParam>(b));
    EXPECT_EQ(focusMessages[1].window, b);
    EXPECT_EQ(focusMessages[1].message, MsgSetFocus);
    EXPECT_EQ(focusMessages[1].w, reinterpret_cast<WParam>(a));
    enableWindow(b, false);
    EXPECT_NE(getFocus(), b) << "a disabled window loses the focus";
    destroyWindow(a);
    destroyWindow(b);
}

TEST_F(PlatformChildWindow, RepaintRequestsMergeIntoOnePaint) {
    WindowHandle w = child(StyleVisible);
    // Serves the paint left over from creation, so that the counts below come from the requests
    // made here.
    processPendingPaints();
    heard.clear();
    // The two rectangles do not touch, yet a single paint has to serve them both.
    Rect first{1, 2, 10, 12}, second{30, 40, 50, 60};
    EXPECT_TRUE(invalidateRect(w, &first, false));
    EXPECT_TRUE(invalidateRect(w, &second, true));
    EXPECT_EQ(count(w, MsgPaint), 0) << "the paint comes later";
    processPendingPaints();
    EXPECT_EQ(count(w, MsgPaint), 1);
    processPendingPaints();
    EXPECT_EQ(count(w, MsgPaint), 1) << "painting validated the window";
    // A null rectangle asks for the whole window. updateWindow then paints at once, without
    // waiting for processPendingPaints, and still answers true when nothing is left to paint.
    invalidateRect(w, nullptr, false);
    EXPECT_TRUE(updateWindow(w));
    EXPECT_EQ(count(w, MsgPaint), 2);
    EXPECT_TRUE(updateWindow(w));
    EXPECT_EQ(count(w, MsgPaint), 2) << "nothing left to paint";

    showWindow(w, ShowHide);
    invalidateRect(w, nullptr, false);
    processPendingPaints();
    EXPECT_EQ(count(w, MsgPaint), 2) << "a hidden window is not painted";
}

TEST_F(PlatformChildWindow, MovingToANewSizeSendsTheClientSize) {
    WindowHandle w = child(StyleVisible | StyleBorder);
    heard.clear();
    // The rectangle is the outer one, 100 x 50; the 1-pixel border on each side leaves 98 x 48,
    // and the size message carries that client size.
    ASSERT_TRUE(moveWindow(w, {5, 5, 105, 55}));
    ASSERT_EQ(count(w, MsgSize), 1);
    for (const Heard& h : heard)
        if (h.message == MsgSize) {
            EXPECT_EQ(pointX(h.l), 98);
            EXPECT_EQ(pointY(h.l), 48);
        }
    Rect r;
    getClientRect(w, &r);
    EXPECT_EQ(r.right, 98);
    EXPECT_EQ(r.bottom, 48);
}

TEST_F(PlatformChildWindow, DestroyingAParentDestroysItsChildrenFirstToLast) {
    WindowHandle outer = child(StyleVisible, {0, 0, 100, 100}, 1);
    // Its parent is the outer child and not the fixture's window, so destroying outer has to reach
    // it.
    WindowHandle inner = createWindowEx(0, kClass, "inner", StyleChild | StyleVisible, {0, 0, 10, 10}, outer, 2);
    ASSERT_NE(inner, nullptr);
    heard.clear();
    destroyWindow(outer);
    EXPECT_FALSE(isWindow(outer));
    EXPECT_FALSE(isWindow(inner));
    std::vector<std::pair<WindowHandle, uint32_t>> order;
    for (const Heard& h : heard)
        if (h.message == MsgDestroy || h.message == MsgNcDestroy) order.push_back({h.window, h.message});
    // A parent hears MsgDestroy before its child does, but MsgNcDestroy after the child is
    // completely gone. Code that cleans up in MsgNcDestroy can therefore count on the children
    // having finished.
    const std::vector<std::pair<WindowHandle, uint32_t>> expected = {
        {outer, MsgDestroy}, {inner, MsgDestroy}, {inner, MsgNcDestroy}, {outer, MsgNcDestroy}};
    EXPECT_EQ(order, expected);
}

}  // namespace
