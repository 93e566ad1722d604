// Dialog 136 as Windows makes it from the module's compiled resources: every control of its
// layout with its class, text, style and place in pixels for the template's font.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "Olvenar/resources/resource.h"
#include "platform/Platform.h"
#include "tests/unit/win32/DialogTemplateCheck.h"

namespace {

using win32test::ControlLayout;

// Fills in nothing, so the controls show what the template alone gives them. TRUE on the init
// message lets Windows set the first focus; FALSE leaves other messages to the default dialog
// handling.
intptr_t OLV_WINDOW_PROC_CALL plainDialog(platform::WindowHandle, uint32_t message, platform::WParam,
                                          platform::LParam) {
    return message == platform::MsgInitDialog ? TRUE : FALSE;
}

// Makes a fresh dialog for each test. A fatal failure in SetUp keeps the test body from running,
// so the bodies use the handle without checking it.
class CreationTemplate : public ::testing::Test {
protected:
    void SetUp() override {
        dialog = static_cast<HWND>(platform::createDialog(IDD_BSPLINE_CREATION, nullptr, plainDialog, 0));
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override { platform::destroyWindow(dialog); }
    HWND dialog = nullptr;
};

// The automatic scrolling lets a number longer than these narrow fields be typed.
const DWORD kEdit = WS_CHILD | ES_AUTOHSCROLL;

TEST_F(CreationTemplate, IsAPopUpWithCaptionSystemMenuAndModalFrameInItsFont) {
    EXPECT_EQ(win32test::windowText(dialog), "BSpline Creation");
    const DWORD style = static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE));
    // WS_CAPTION is made of more than one bit, so the masked style is compared with the full set;
    // a test for non-zero would pass on a border alone.
    EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
    EXPECT_NE(static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)) & WS_EX_DLGMODALFRAME, 0u);
    EXPECT_EQ(win32test::dialogFontFace(dialog), "MS Sans Serif");
    win32test::expectClientSize(dialog, 383, 214);
}

TEST_F(CreationTemplate, EveryControlHasItsIdClassTextAndPlace) {
    // Places are x, y, width and height in dialog units. Controls with id -1 share that id, so
    // GetDlgItem cannot tell them apart.
    const std::vector<ControlLayout> layout = {
        {-1, "Button", "B-Spline Size - variable R", {7, 7, 239, 50}, BS_GROUPBOX},
        {-1, "Static", "Start at:", {17, 20, 0, 0}, 0},
        {-1, "Static", "Increment by:", {76, 20, 0, 0}, 0},
        {-1, "Static", "End at:", {131, 20, 0, 0}, 0},
        {IDC_START, "ComboBox", nullptr, {13, 31, 48, 0}, WS_CHILD | CBS_DROPDOWNLIST | WS_TABSTOP},
        {IDC_INCREMENT, "Edit", nullptr, {76, 31, 40, 14}, kEdit},
        {IDC_END, "Edit", nullptr, {131, 31, 40, 14}, kEdit},
        {IDC_COUNT_LABEL, "Static", "* PI = Y points", {173, 33, 69, 8}, 0},
        {-1, "Button", "Formulas", {7, 62, 240, 116}, BS_GROUPBOX},
        {-1, "Static", "X:", {15, 78, 0, 0}, 0},
        {-1, "Static", "Y:", {15, 108, 0, 0}, 0},
        {-1, "Static", "Z:", {15, 140, 0, 0}, 0},
        {IDC_AMPLITUDE_X, "Edit", nullptr, {15, 90, 31, 14}, kEdit},
        {IDC_AMPLITUDE_Y, "Edit", nullptr, {15, 119, 31, 14}, kEdit},
        {IDC_AMPLITUDE_Z, "Edit", nullptr, {15, 151, 31, 14}, kEdit},
        {IDC_FUNCTION_X, "Button", "SIN", {73, 90, 21, 14}, 0},
        {IDC_FUNCTION_Y, "Button", "SIN", {73, 119, 21, 14}, 0},
        {IDC_FUNCTION_Z, "Button", "SIN", {73, 151, 21, 14}, 0},
        {IDC_FREQUENCY_X, "Edit", nullptr, {124, 90, 32, 14}, kEdit},
        {IDC_FREQUENCY_Y, "Edit", nullptr, {124, 119, 32, 14}, kEdit},
        {IDC_FREQUENCY_Z, "Edit", nullptr, {124, 151, 32, 14}, kEdit},
        {IDC_SLOPE_X, "Edit", nullptr, {185, 90, 29, 14}, kEdit},
        {IDC_SLOPE_Y, "Edit", nullptr, {185, 119, 29, 14}, kEdit},
        {IDC_SLOPE_Z, "Edit", nullptr, {185, 151, 29, 14}, kEdit},
        {IDOK, "Button", "OK", {7, 194, 50, 14}, BS_DEFPUSHBUTTON},
        {IDC_PREVIEW, "Button", "Preview", {167, 194, 50, 14}, 0},
        {IDCANCEL, "Button", "Cancel", {326, 194, 50, 14}, 0},
    };
    win32test::expectLayout(dialog, layout);
    // The start list is not sorted.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(GetDlgItem(dialog, IDC_START), GWL_STYLE)) & CBS_SORT, 0u);
}

TEST_F(CreationTemplate, EachFormulaRowSpellsItsPatternAroundItsFields) {
    // The y positions of the edit fields of the X, Y and Z formulas in the layout above.
    const int rows[] = {90, 119, 151};
    // Left edges in dialog units with their texts. Together with the fields between them a row
    // reads: amplitude * { SIN ( R * frequency ) } + slope * R.
    const std::vector<std::pair<int, std::string>> pattern = {{53, "*"}, {59, "{"},  {99, "("},  {105, "R"},
                                                              {116, "*"}, {157, ")"}, {164, "}"}, {173, "+"},
                                                              {216, "*"}, {219, "R"}};
    for (int row : rows) {
        SCOPED_TRACE(testing::Message() << "row at y " << row);
        // The band is as high as the edit fields, 14 units. The labels "X:", "Y:" and "Z:" start
        // at 78, 108 and 140, outside all three bands, and so are not collected.
        const RECT band = win32test::unitsToPixels(dialog, {0, row, 383, 14});
        std::vector<std::pair<int, std::string>> labels;
        for (HWND child : win32test::children(dialog)) {
            const RECT at = win32test::clientRectOf(dialog, child);
            if (win32test::className(child) == "Static" && at.top >= band.top && at.top < band.bottom)
                labels.push_back({at.left, win32test::windowText(child)});
        }
        // The children need not come in order from left to right. The pattern is already
        // ascending, so after sorting the lists match one to one, and a missing or extra label
        // fails too.
        std::sort(labels.begin(), labels.end());
        std::vector<std::pair<int, std::string>> want;
        for (const auto& p : pattern) want.push_back({win32test::unitsToPixels(dialog, {p.first, 0, 0, 0}).left, p.second});
        EXPECT_EQ(labels, want);
    }
}

TEST_F(CreationTemplate, NoControlStandsWhereThePadGoes) {
    // The part right of x = 250 and above y = 190. The group boxes end at 246 and 247, and the row
    // of buttons starts below it at 194.
    const RECT free = win32test::unitsToPixels(dialog, {250, 0, 133, 190});
    for (HWND child : win32test::children(dialog)) {
        const RECT at = win32test::clientRectOf(dialog, child);
        // True for any overlap, not just full containment. The comparisons are strict, so a
        // control that merely touches the edge is allowed.
        const bool inside = at.right > free.left && at.left < free.right && at.bottom > free.top && at.top < free.bottom;
        EXPECT_FALSE(inside) << win32test::windowText(child) << " reaches into the pad's part";
    }
}

}  // namespace
