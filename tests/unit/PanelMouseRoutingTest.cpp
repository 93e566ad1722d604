// Where the property-panel base sends mouse messages, row by row: a move goes to the host's
// window alone when the panel has one, to the default handling when it has none; a left-button
// press or release goes to the host's window first and then, in every case, to the default
// handling. Commands keep their normal routing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MFCPluginDialog.h"
#include "platform/Platform.h"
#include "tests/unit/DefaultHandlingProbe.h"

namespace {

constexpr platform::LResult kHostAnswer = 0x4D4F;

platform::LResult OLV_WINDOW_PROC_CALL hostWindowProcedure(platform::WindowHandle window, uint32_t message,
                                                           platform::WParam w, platform::LParam l) {
    switch (message) {
    case platform::MsgMouseMove:
    case platform::MsgLButtonDown:
    case platform::MsgLButtonUp:
        probe::seen().push_back({"host", message, w, l});
        return kHostAnswer;
    default:
        return platform::defaultWindowProc(window, message, w, l);
    }
}

class RoutingPanel : public MFCPluginDialog {
public:
    RoutingPanel(int templateId, platform::WindowHandle parent) : MFCPluginDialog(templateId, parent) {}
    void loadFromObject() override {}
    int32_t applyField(MFCPluginObject*, int32_t, double) override { return 0; }
    int32_t describeField(MFCPluginObject*, int32_t, NumericFieldInfo*) override { return 0; }
};

class PanelMouseRouting : public ::testing::Test {
protected:
    void SetUp() override {
        probe::seen().clear();
        hostWindow = platform::createWindow("host", hostWindowProcedure, {0, 0, 300, 500});
        ASSERT_NE(hostWindow, nullptr);
        // The panel's template as a child of the host's window; the creation dialog's template,
        // a pop-up, for a panel without a parent window.
        ASSERT_TRUE(child.create(hostWindow));
        ASSERT_TRUE(alone.create(nullptr));
        ASSERT_EQ(platform::getParent(child.handle()), hostWindow);
        ASSERT_EQ(platform::getParent(alone.handle()), nullptr);
        ASSERT_TRUE(probe::recordDefaultHandling(child));
        ASSERT_TRUE(probe::recordDefaultHandling(alone));
    }
    void TearDown() override {
        child.destroyWindow();
        alone.destroyWindow();
        platform::destroyWindow(hostWindow);
        probe::passedOnTo().clear();
    }
    platform::WindowHandle hostWindow = nullptr;
    RoutingPanel child{102, nullptr};
    RoutingPanel alone{136, nullptr};
};

TEST_F(PanelMouseRouting, EachMouseMessageReachesTheHostOrTheDefaultHandlingInOrder) {
    using Where = std::vector<std::string>;
    const struct {
        uint32_t message;
        platform::WParam keys;
        bool withParent;
        Where where;
    } rows[] = {
        {platform::MsgMouseMove, 0, true, {"host"}},
        {platform::MsgMouseMove, platform::KeyLeftButton, false, {"default"}},
        {platform::MsgLButtonDown, platform::KeyLeftButton, true, {"host", "default"}},
        {platform::MsgLButtonDown, platform::KeyLeftButton, false, {"default"}},
        {platform::MsgLButtonUp, 0, true, {"host", "default"}},
        {platform::MsgLButtonUp, 0, false, {"default"}},
    };
    for (const auto& row : rows) {
        probe::seen().clear();
        RoutingPanel& panel = row.withParent ? child : alone;
        const platform::LParam at = platform::packPoint(17, 23);
        const platform::LResult answer = platform::sendMessage(panel.handle(), row.message, row.keys, at);
        EXPECT_EQ(probe::whereSeen(row.message), row.where) << row.message << (row.withParent ? " with" : " without");
        // Whoever hears of it hears the same key flags and the same client point.
        for (const probe::Seen& s : probe::seen()) {
            if (s.message != row.message) continue;
            EXPECT_EQ(s.w, row.keys) << s.where;
            EXPECT_EQ(s.l, at) << s.where;
        }
        if (row.message == platform::MsgMouseMove && row.withParent) {
            EXPECT_EQ(answer, kHostAnswer) << "the move is the host's: its answer is the panel's";
        }
    }
}

TEST_F(PanelMouseRouting, CommandsTheBaseDoesNotHandleReachTheDefaultHandling) {
    const platform::WParam command = platform::packCommand(1234, platform::NotifyEditChange);
    platform::sendMessage(child.handle(), platform::MsgCommand, command, 0);
    const std::vector<std::string> expected = {"default"};
    EXPECT_EQ(probe::whereSeen(platform::MsgCommand), expected);
}

}  // namespace
