// The real Win32 property panel and BSpline Creation dialog, made by the plug-in DLL from its
// own resources inside the reference host's windows, worked through their controls.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/panel/Panel.h"
#include "host/bspline/StoredForm.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/host/HostFixture.h"
#include "tests/unit/win32/DialogTemplateCheck.h"
#include "Olvenar/resources/resource.h"

namespace {

using win32test::ControlLayout;

// Gives each test a loaded plug-in and a visible host window with the plug-in's panel in it. Tests
// work the controls through `panel` and look at the real windows through `dialog`.
class PanelWin32 : public LoadedPlugin {
protected:
    void SetUp() override {
        // The base comes first, because host::Panel needs the plug-in loaded to get its panel
        // window.
        LoadedPlugin::SetUp();
        panel = std::make_unique<host::Panel>(host);
        // A fatal failure here keeps the test body from running, so tests may use `dialog` without
        // checking it.
        ASSERT_NE(panel->panelWindow(), nullptr);
        platform::showWindow(panel->hostWindow(), platform::ShowNormal);
        dialog = static_cast<HWND>(panel->panelWindow());
    }
    void TearDown() override {
        // Reverses SetUp: the panel goes before the base class takes its own part down.
        panel.reset();
        LoadedPlugin::TearDown();
    }
    // Reads the values from the object rather than from the controls, so that a test can compare
    // the two sides. If there are none, the failure is recorded and default values let the test
    // run on.
    host::BSplineValues values(const host::HostObject* object) {
        const auto v = host::currentValues(host, *object);
        EXPECT_TRUE(v.has_value());
        return v.value_or(host::BSplineValues{});
    }
    std::string text(int id) { return platform::getWindowText(panel->control(id)); }

    std::unique_ptr<host::Panel> panel;
    HWND dialog = nullptr;
};

TEST_F(PanelWin32, IsTemplate102AsAChildDialogOfTheHostWindow) {
    EXPECT_EQ(GetParent(dialog), static_cast<HWND>(panel->hostWindow()));
    // "#32770" is the class name Windows gives its dialogs.
    EXPECT_EQ(win32test::className(dialog), "#32770");
    EXPECT_NE(static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)) & WS_CHILD, 0u);
    EXPECT_EQ(win32test::dialogFontFace(dialog), "MS Sans Serif");
    win32test::expectClientSize(dialog, 109, 251);

    const DWORD edit = WS_CHILD | ES_AUTOHSCROLL;
    // Entries with id -1 share that id, so only class, text and place tell them apart. A null text
    // marks a control whose text the layout does not state.
    const std::vector<ControlLayout> layout = {
        {-1, "Button", "OlvenarObject", {1, 0, 107, 248}, BS_GROUPBOX},
        {-1, "Static", "Radius X", {7, 14, 47, 13}, SS_CENTER},
        {IDC_RADIUS_X, "Edit", nullptr, {55, 14, 47, 13}, edit},
        {-1, "Static", "Radius Y", {7, 27, 47, 13}, SS_CENTER},
        {IDC_RADIUS_Y, "Edit", nullptr, {55, 27, 47, 13}, edit},
        {-1, "Static", "Radial\nDivisions", {7, 45, 45, 17}, 0},
        {IDC_RADIAL_DIVISIONS, "Edit", nullptr, {55, 46, 47, 13}, edit},
        {IDC_CONSTRUCT, "Button", "Mathematically construct", {7, 66, 95, 14}, WS_DISABLED},
        {IDC_WIRE_FRAME_MODE, "Button", "Wire Frame\nMode", {8, 87, 45, 20}, BS_MULTILINE},
        {IDC_MODE_LABEL, "Static", nullptr, {51, 87, 51, 20}, SS_CENTER},  // initialisation writes modeLabel
        {IDC_SHOW_POINTS, "Button", "Show Control Points", {10, 111, 98, 10}, BS_AUTOCHECKBOX},
        {IDC_ADD_LINEAR, "Button", "Add Point Linear", {7, 124, 95, 14}, 0},
        {IDC_ADD_EXTRAPOLATED, "Button", "Add Point Extrapolated", {7, 143, 95, 14}, 0},
        {-1, "Static", "B-Spline Resolution", {9, 171, 93, 8}, 0},
        {IDC_RESOLUTION, "Edit", nullptr, {7, 179, 95, 14}, edit},
        {-1, "Static", "Cross Section Rotation", {7, 198, 95, 8}, 0},
        {IDC_ROTATION, "Edit", nullptr, {7, 206, 95, 14}, edit},
        {-1, "Static", "Primitive", {7, 222, 34, 8}, 0},
        {IDC_PRIMITIVE, "ComboBox", nullptr, {7, 230, 95, 0}, CBS_DROPDOWNLIST},
    };
    win32test::expectLayout(dialog, layout);
    // No object has been shown yet. The test of the creation dialog calls show before it clicks
    // this button.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_CONSTRUCT)));
    // The primitive list was filled when the panel initialised.
    HWND list = GetDlgItem(dialog, IDC_PRIMITIVE);
    // The count is asserted first, so each index read below exists.
    ASSERT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 5);
    const char* const names[] = {"Triangle", "Smooth Triangle", "Sphere", "Box", "Mesh"};
    for (int i = 0; i < 5; ++i) {
        // CB_GETLBTEXT takes no buffer size, so the buffer must be large enough beforehand: the
        // longest name, "Smooth Triangle", needs 16 bytes with its terminator. Zero-filled, it
        // compares as an empty string if nothing is written.
        char item[32] = {};
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        EXPECT_STREQ(item, names[i]);
    }
}

TEST_F(PanelWin32, ClicksOnTheModeButtonCycleTheModeAndNotifyTheHost) {
    host::HostObject* object = makeObject();
    panel->show(object);
    // Drops whatever show reported, so that each click below is counted alone.
    panel->takeEvents();
    const char* const labels[] = {"Ultra-Simple", "Simple", "Complex"};
    // The first click must land on mode 0, so the test also depends on the mode a new object
    // starts with.
    const int32_t modes[] = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        panel->click(IDC_WIRE_FRAME_MODE);
        EXPECT_EQ(text(IDC_MODE_LABEL), labels[k]);
        EXPECT_EQ(values(object).wireFrameMode, modes[k]);
        const auto events = panel->takeEvents();
        // One event for each click: takeEvents also empties the list, or the second round would
        // find two.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, host::PanelEvent::Notify);
        EXPECT_EQ(events[0].code, ChangeCodeObjectChanged);
    }
}

TEST_F(PanelWin32, TheControlsExchangeTheirStateWithTheObject) {
    host::HostObject* object = makeObject(R"({"showControlPoints": 1, "primitive": 2})");
    panel->show(object);
    // Object to controls when it is shown.
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_SHOW_POINTS), BM_GETCHECK, 0, 0), BST_CHECKED);
    // The list position is the primitive's value itself, with no table between them: primitive 2
    // selects entry 2, "Sphere".
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_PRIMITIVE), CB_GETCURSEL, 0, 0), 2);
    // Controls to object as the user works them.
    panel->click(IDC_SHOW_POINTS);
    // The click has to change both sides: the box loses its check mark and the object's value
    // becomes 0.
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog, IDC_SHOW_POINTS), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(values(object).showControlPoints, 0);
    for (int32_t entry : {3, 4}) {
        panel->selectListEntry(IDC_PRIMITIVE, entry);
        EXPECT_EQ(values(object).primitive, entry);
    }
    // A numeric field as the host runs it.
    const host::Panel::Entry entry = panel->enter(IDC_RADIAL_DIVISIONS, 7.0);
    EXPECT_TRUE(entry.accepted) << entry.refusal;
    EXPECT_EQ(entry.result, ApplyFieldAnswer);
    EXPECT_EQ(values(object).radialDivisions, 7);
    // A refused entry must leave the object alone: 26 is turned down and the 7 accepted before it
    // stays.
    EXPECT_FALSE(panel->enter(IDC_RADIAL_DIVISIONS, 26.0).accepted);
    EXPECT_EQ(values(object).radialDivisions, 7);
}

// What the script saw inside the BSpline Creation dialog's modal loop.
struct CreationSeen {
    // Stays false if no modal loop ran; the other members then hold only their defaults.
    bool ran = false;
    std::string caption, increment, end, amplitude, slope, labelBefore, labelAfter;
    bool startListFocused = false;
    std::vector<int> missing;
    // Kept only to tell whether the pad was found. The checks run after the dialog's loop has
    // ended, so style, rectangles and pixel counts are copied while the window exists.
    HWND pad = nullptr;
    DWORD padStyle = 0;
    RECT padRect{}, dialogClient{};
    int width = 0, height = 0, green = 0, white = 0, black = 0;
};

TEST_F(PanelWin32, MathematicallyConstructRunsTheRealCreationDialogWithItsPad) {
    panel->show(makeObject());
    CreationSeen seen;
    // The script is registered before the click on IDC_CONSTRUCT, because that click runs the
    // modal loop. Capturing `seen` by reference works since it outlives the loop. The script only
    // records: an ASSERT in it would leave the lambda, not the test.
    platform::input::whenNextModalLoopRuns([&seen](platform::WindowHandle window) {
        HWND d = static_cast<HWND>(window);
        seen.ran = true;
        seen.caption = win32test::windowText(d);
        for (int id : {IDC_START, IDC_INCREMENT, IDC_COUNT_LABEL, IDC_END, IDC_AMPLITUDE_X, IDC_FREQUENCY_X,
                       IDC_SLOPE_X, IDC_AMPLITUDE_Y, IDC_FREQUENCY_Y, IDC_SLOPE_Y, IDC_AMPLITUDE_Z, IDC_FUNCTION_X,
                       IDC_FUNCTION_Y, IDC_FREQUENCY_Z, IDC_SLOPE_Z, IDC_FUNCTION_Z, IDC_PREVIEW, IDOK, IDCANCEL})
            if (GetDlgItem(d, id) == nullptr) seen.missing.push_back(id);
        // The starting texts are read before the preview button is clicked, so they are what the
        // dialog filled in itself.
        seen.increment = win32test::windowText(GetDlgItem(d, IDC_INCREMENT));
        seen.end = win32test::windowText(GetDlgItem(d, IDC_END));
        seen.amplitude = win32test::windowText(GetDlgItem(d, IDC_AMPLITUDE_X));
        seen.slope = win32test::windowText(GetDlgItem(d, IDC_SLOPE_X));
        // The label counts again whenever the start list loses the focus, which the dialog gave
        // it: the placeholder holds only while the focus is still there.
        seen.startListFocused = GetFocus() == GetDlgItem(d, IDC_START);
        seen.labelBefore = win32test::windowText(GetDlgItem(d, IDC_COUNT_LABEL));
        // The preview makes the dialog count the points and show the pad, so the label is read
        // again and the pad looked up only after it.
        platform::input::clickButton(GetDlgItem(d, IDC_PREVIEW));
        seen.labelAfter = win32test::windowText(GetDlgItem(d, IDC_COUNT_LABEL));
        seen.pad = static_cast<HWND>(platform::findChildWindow(d, nullptr, "Drawing Pad"));
        // Leaves the remaining members at their defaults; the ASSERT on the pad after the loop
        // then ends the test before they are checked.
        if (seen.pad == nullptr) return;
        seen.padStyle = static_cast<DWORD>(GetWindowLongA(seen.pad, GWL_STYLE));
        GetClientRect(d, &seen.dialogClient);
        // Taken in the dialog's client coordinates, so it can be compared with dialogClient
        // directly.
        seen.padRect = win32test::clientRectOf(d, seen.pad);
        std::vector<uint32_t> pixels;
        // Pending paints are carried out first, or the pad could be read before its curve is
        // drawn.
        platform::processPendingPaints();
        // If the pixels cannot be read, all three colour counts stay 0 and the checks on them
        // fail.
        if (!platform::readWindowPixels(seen.pad, &pixels, &seen.width, &seen.height)) return;
        for (uint32_t p : pixels) {
            // Each comparison adds 1 or 0, so the sums count the pixels of exactly that colour.
            seen.green += p == 0x00FF00;
            seen.white += p == 0xFFFFFF;
            seen.black += p == 0x000000;
        }
    });
    // Returns once the dialog's modal loop has ended, so `seen` is complete from here on.
    panel->click(IDC_CONSTRUCT);
    ASSERT_TRUE(seen.ran);
    EXPECT_EQ(seen.caption, "BSpline Creation");
    EXPECT_TRUE(seen.missing.empty());
    EXPECT_EQ(seen.increment, ".1");
    EXPECT_EQ(seen.end, "1");
    EXPECT_EQ(seen.amplitude, "1.0");
    EXPECT_EQ(seen.slope, "0.0000");
    EXPECT_TRUE(seen.startListFocused);
    EXPECT_EQ(seen.labelBefore, "* PI = Y points");
    // An end of 1 * PI in steps of .1 gives 3.14159 / .1, about 31.4, shown as 31 whole points.
    EXPECT_EQ(seen.labelAfter, "* PI = 31 points");
    ASSERT_NE(seen.pad, nullptr);
    // A dialog frame, neither plain nor sizing border, so no title bar.
    EXPECT_EQ(seen.padStyle & (WS_BORDER | WS_THICKFRAME), 0u);
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this bit has to be set while the other
    // is clear.
    EXPECT_NE(seen.padStyle & WS_DLGFRAME, 0u);
    // A pad 175 wide that starts 180 from the right edge leaves a margin of 5 pixels.
    EXPECT_EQ(seen.padRect.left, seen.dialogClient.right - 180);
    EXPECT_EQ(seen.padRect.top, 10);
    EXPECT_EQ(seen.padRect.right - seen.padRect.left, 175);
    EXPECT_EQ(seen.padRect.bottom - seen.padRect.top, 175);
    // Black, white axes and label, and the green line of the 28 points drawn.
    EXPECT_GT(seen.green, 10);
    // The limits on green and white are loose lower bounds, so small differences in how lines and
    // text are drawn do not matter.
    EXPECT_GT(seen.white, 20);
    // The background must cover more than half of the pixels read, whatever size the pad's frame
    // leaves.
    EXPECT_GT(seen.black, seen.width * seen.height / 2);
}

}  // namespace
