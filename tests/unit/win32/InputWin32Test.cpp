// The scripted user on real Win32 controls and modal loops: the controls' own notifications
// reach the dialog, and a script runs inside the modal loop of the next dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Olvenar/resources/resource.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {

using platform::WindowHandle;
namespace input = platform::input;

// The dialog procedure is a plain function without a fixture to write to, so the list is shared by
// the tests of this file, and each one that reads it clears it first.
std::vector<std::pair<int, uint32_t>> commands;  // (control id, notification code)

// Records each command in order of arrival. OK and Cancel also end the dialog with their own id as
// the result, which is how a modal loop returns in the tests that press them.
intptr_t OLV_WINDOW_PROC_CALL recordingDialog(WindowHandle dialog, uint32_t message, platform::WParam w,
                                              platform::LParam) {
    // TRUE leaves the first focus to the system.
    if (message == platform::MsgInitDialog) return TRUE;
    if (message != platform::MsgCommand) return FALSE;
    commands.push_back({platform::commandId(w), platform::commandCode(w)});
    const int id = platform::commandId(w);
    if (id == IDOK || id == IDCANCEL) platform::endDialog(dialog, id);
    return TRUE;
}

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        commands.clear();
        dialog = platform::createDialog(IDD_BSPLINE_CREATION, nullptr, recordingDialog, 0);
        ASSERT_NE(dialog, nullptr);
        platform::showWindow(dialog, platform::ShowNormal);
        commands.clear();  // the focus that the dialog gave its first control
    }
    void TearDown() override { platform::destroyWindow(dialog); }
    // Hands over the list and leaves an empty one, so each call returns just the commands since
    // the call before.
    std::vector<std::pair<int, uint32_t>> takeCommands() { return std::exchange(commands, {}); }
    WindowHandle dialog = nullptr;
};

TEST_F(Controls, TypingFocusesTheFieldAndTheFieldThatLostTheFocusSaysSo) {
    input::typeText(platform::getDialogItem(dialog, IDC_INCREMENT), "0.25");
    // Drops what the first typing caused; the commands seen below come from the second one alone.
    takeCommands();
    input::typeText(platform::getDialogItem(dialog, IDC_END), "2");
    const auto seen = takeCommands();
    EXPECT_EQ(platform::getWindowText(platform::getDialogItem(dialog, IDC_INCREMENT)), "0.25");
    EXPECT_EQ(platform::getWindowText(platform::getDialogItem(dialog, IDC_END)), "2");
    // Looks for a command anywhere in the list, since the order and number of the other
    // notifications do not matter here.
    auto has = [&](int id, uint32_t code) {
        for (auto c : seen)
            if (c.first == id && c.second == code) return true;
        return false;
    };
    EXPECT_TRUE(has(IDC_INCREMENT, platform::NotifyEditKillFocus));
    EXPECT_TRUE(has(IDC_END, platform::NotifyEditChange));
    EXPECT_EQ(platform::getFocus(), platform::getDialogItem(dialog, IDC_END));
}

TEST_F(Controls, ChoosingFromTheListNotifiesAChangeOnlyWhenThereIsOne) {
    WindowHandle list = platform::getDialogItem(dialog, IDC_START);
    // Index 2 is chosen below, so the list needs at least three entries.
    for (const char* item : {"-PI", "-PI/2", "0"})
        platform::sendMessage(list, platform::MsgComboAddString, 0, reinterpret_cast<platform::LParam>(item));
    input::selectListItem(list, 2);
    EXPECT_EQ(platform::sendMessage(list, platform::MsgComboGetCurSel, 0, 0), 2);
    const std::vector<std::pair<int, uint32_t>> changed = {{IDC_START, platform::NotifyComboSelChange},
                                                           {IDC_START, platform::NotifyComboCloseUp}};
    EXPECT_EQ(takeCommands(), changed);
    // The entry is already chosen: the list still closes, but there is no change to report.
    input::selectListItem(list, 2);
    const std::vector<std::pair<int, uint32_t>> same = {{IDC_START, platform::NotifyComboCloseUp}};
    EXPECT_EQ(takeCommands(), same);
    // Index -1 clears the choice. That counts as a change, and the list then answers ComboError
    // when asked for its selection.
    input::selectListItem(list, -1);
    EXPECT_EQ(platform::sendMessage(list, platform::MsgComboGetCurSel, 0, 0), platform::ComboError);
    EXPECT_EQ(takeCommands(), changed);
}

TEST_F(Controls, AClickedButtonTellsItsDialog) {
    input::clickButton(platform::getDialogItem(dialog, IDC_PREVIEW));
    // The click takes the focus first: the start list, which had it, says so before.
    const auto seen = takeCommands();
    // Guards the back() calls below, which need at least one command.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(IDC_PREVIEW, static_cast<uint32_t>(platform::NotifyButtonClicked)));
    // Other commands may come before the click, but the click itself must arrive exactly once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), seen.back()), 1);
    EXPECT_EQ(platform::getFocus(), platform::getDialogItem(dialog, IDC_PREVIEW));
    // A disabled button cannot be clicked.
    platform::enableWindow(platform::getDialogItem(dialog, IDC_PREVIEW), false);
    // Not even a focus notification may arrive.
    input::clickButton(platform::getDialogItem(dialog, IDC_PREVIEW));
    EXPECT_TRUE(takeCommands().empty());
}

// ---- modal loops ---------------------------------------------------------------------------

platform::LResult OLV_WINDOW_PROC_CALL ownerProcedure(WindowHandle window, uint32_t message, platform::WParam w,
                                                      platform::LParam l) {
    return DefWindowProcA(static_cast<HWND>(window), message, w, l);
}

// Both flags start with the opposite of what the test expects, so a script that never ran makes it
// fail.
bool ownerEnabledInScript = true;
bool visibleInScript = false;

TEST(ModalLoop, TheScriptRunsInsideTheLoopOnceTheDialogShows) {
    commands.clear();
    WindowHandle owner = platform::createWindow("owner", ownerProcedure, {0, 0, 100, 100});
    // The script must be in place before dialogBox is called, since that call returns only after
    // the dialog has ended. The click on OK inside the script is what ends it: recordingDialog
    // answers with endDialog(IDOK).
    input::whenNextModalLoopRuns([owner](WindowHandle dialog) {
        // A modal loop runs while its owner is disabled.
        ownerEnabledInScript = platform::isWindowEnabled(owner);
        visibleInScript = platform::isWindowVisible(dialog);
        input::clickButton(platform::getDialogItem(dialog, IDOK));
    });
    EXPECT_EQ(platform::dialogBox(IDD_BSPLINE_CREATION, owner, recordingDialog, 0), IDOK);
    EXPECT_FALSE(ownerEnabledInScript);
    EXPECT_TRUE(visibleInScript);
    // The owner must be usable again once the loop is over.
    EXPECT_TRUE(platform::isWindowEnabled(owner));
    // One loop only: nothing of this thread waits for the next one.
    for (HWND w = nullptr; (w = FindWindowExA(HWND_MESSAGE, w, "OlvenarModalScript", nullptr)) != nullptr;)
        EXPECT_NE(GetWindowThreadProcessId(w, nullptr), GetCurrentThreadId());
    platform::destroyWindow(owner);
}

TEST(ModalLoop, ADialogTheScriptLeavesOpenIsCancelled) {
    commands.clear();
    WindowHandle seen = nullptr;
    // The script only notes the handle and returns without ending the dialog. Capturing by
    // reference works because the script runs before dialogBox returns, while the variable still
    // exists.
    input::whenNextModalLoopRuns([&seen](WindowHandle dialog) { seen = dialog; });
    EXPECT_EQ(platform::dialogBox(IDD_BSPLINE_CREATION, nullptr, recordingDialog, 0), IDCANCEL);
    // Focus changes send commands too, so only those of the two closing buttons are compared.
    std::vector<std::pair<int, uint32_t>> buttons;
    for (auto c : commands)
        if (c.first == IDOK || c.first == IDCANCEL) buttons.push_back(c);
    // The cancel arrives as an ordinary click on the Cancel button, once, so the dialog procedure
    // can react as it would to a user.
    const std::vector<std::pair<int, uint32_t>> cancelled = {{IDCANCEL, platform::NotifyButtonClicked}};
    EXPECT_EQ(buttons, cancelled);
    EXPECT_NE(seen, nullptr);
    EXPECT_FALSE(platform::isWindow(seen));
}

// The results 77 and 42 differ from IDOK and IDCANCEL (1 and 2), so they can only come from the
// endDialog calls and not from a button.
TEST(ModalLoop, EndDialogGivesItsResultAndAScriptCanOpenTheNextDialog) {
    intptr_t inner = 0;
    input::whenNextModalLoopRuns([&inner](WindowHandle outer) {
        // The outer dialog has already used up its own script, so this one goes to the inner
        // dialog. It must be set before the inner dialogBox call, which blocks until the script
        // ends that dialog with 77; only then is the outer one ended.
        input::whenNextModalLoopRuns([](WindowHandle dialog) { platform::endDialog(dialog, 77); });
        inner = platform::dialogBox(IDD_BSPLINE_CREATION, outer, recordingDialog, 0);
        platform::endDialog(outer, 42);
    });
    EXPECT_EQ(platform::dialogBox(IDD_BSPLINE_CREATION, nullptr, recordingDialog, 0), 42);
    EXPECT_EQ(inner, 77);
}

TEST(ModalLoop, EndDialogDestroysAModelessDialog) {
    WindowHandle dialog = platform::createDialog(IDD_BSPLINE_CREATION, nullptr, recordingDialog, 0);
    ASSERT_NE(dialog, nullptr);
    // A modeless dialog has no loop that could return the result, so ending it destroys the window
    // at once.
    EXPECT_TRUE(platform::endDialog(dialog, 1));
    EXPECT_FALSE(platform::isWindow(dialog));
    // An id without a template makes dialogBox return -1 and createDialog return null, with no
    // window to clean up.
    EXPECT_EQ(platform::dialogBox(9999, nullptr, recordingDialog, 0), -1);
    EXPECT_EQ(platform::createDialog(9999, nullptr, recordingDialog, 0), nullptr);
}

}  // namespace
