// Dialogs from the module's templates: every control of the property panel (102) and of the
// BSpline Creation dialog (136) by id, text, kind and place, the conversion of dialog units,
// modal results, data exchange both ways, and the notifications of the controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/module/Dialog.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "Olvenar/resources/resource.h"

namespace {

using namespace platform;

// Builds real dialogs from the two templates, drives them with messages and simulated input, and
// compares what they then hold or report with fixed expectations. The fixture supplies one visible
// host window per test, which serves as the panel's parent and the modal dialog's owner. Recording
// sits between the platform's Dialog and the tests: it stores commands and counters before passing
// control on, and the tests clear its list just before the action they measure. Exchanging and
// Modal add data exchange on top. Dialog objects are locals of a test body, so their windows go
// before the fixture destroys the host.
constexpr int kPanel = IDD_OBJECT_PANEL;
constexpr int kCreation = IDD_BSPLINE_CREATION;

LResult OLV_WINDOW_PROC_CALL hostProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return defaultWindowProc(window, message, w, l);
}

// One command as the dialog received it, already split into control id and notification code. The
// control stays a raw message parameter, so a test that checks it casts the expected window handle
// to the same type.
struct Notice {
    int id;
    uint32_t code;
    LParam control;
};

// Records every command that reaches it and leaves it to the default handling.
class Recording : public Dialog {
public:
    Recording(int id, WindowHandle parent) : Dialog(id, parent) {}
    // Grows with every command, including those that arrive during creation and focus moves. Clear
    // it right before the action under test, or earlier notices end up in the comparison.
    std::vector<Notice> notices;
    // Starts as true, the opposite of what the modal test expects, so that test also fails if
    // onInitDialog is never called.
    bool visibleAtInit = true;
    // Stays -1 in a dialog that has no start list, which keeps "no such control" apart from "an
    // empty list", whose count is 0.
    LResult listItemsAtInit = -1;
    int okCount = 0, cancelCount = 0;

protected:
    // Takes both samples before the base class initialises the dialog. Taken afterwards, they
    // could no longer show that the list was filled, and the window still hidden, before
    // initialisation.
    bool onInitDialog() override {
        visibleAtInit = isWindowVisible(handle());
        if (WindowHandle list = item(IDC_START)) listItemsAtInit = sendMessage(list, MsgComboGetCount, 0, 0);
        return Dialog::onInitDialog();
    }
    // Stores the notice first, because the base handling of a command may end the dialog. The base
    // class's answer is returned unchanged, so recording does not alter how a command is routed.
    bool onCommand(WParam w, LParam l) override {
        notices.push_back({commandId(w), commandCode(w), l});
        return Dialog::onCommand(w, l);
    }
    // Counts the call and then lets the base class finish the dialog. Without the base call in
    // this method and in onCancel, a modal loop would not end with the button's result.
    void onOK() override {
        ++okCount;
        Dialog::onOK();
    }
    void onCancel() override {
        ++cancelCount;
        Dialog::onCancel();
    }
};

// The control's rectangle in its dialog's client coordinates.
Rect placeInDialog(WindowHandle dialog, WindowHandle control) {
    // Works out where the client area starts from the sizes alone: the side borders share the
    // difference in width, and the height left over after two borders is the caption. A window of
    // 676 by 373 with a client area of 670 by 348 has a frame of 3 and a caption of 373 - 348 - 6
    // = 19, so its client area starts 3 pixels right of and 22 below the window's corner. This
    // holds only while the border is equally thick on all four sides.
    Rect window, client, inner;
    getWindowRect(dialog, &window);
    getClientRect(dialog, &client);
    getWindowRect(control, &inner);
    const int frame = ((window.right - window.left) - client.right) / 2;
    const int caption = (window.bottom - window.top) - client.bottom - 2 * frame;
    const int left = window.left + frame, top = window.top + frame + caption;
    return {inner.left - left, inner.top - top, inner.right - left, inner.bottom - top};
}

// One expected control, with its place and size in dialog units as in the template, not in pixels.
// A row with id -1 needs a class and text that no sibling shares, since that pair is all that
// finds it.
struct ControlRow {
    int id;  // -1: found by class and text
    const char* className;
    const char* text;
    int x, y, cx, cy;
};

// Checks each row against the live dialog. The rows must give position and size, not two corners,
// because the two are converted separately.
void expectControls(WindowHandle dialog, const std::vector<ControlRow>& rows) {
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " #" + std::to_string(row.id));
        WindowHandle control =
            row.id != -1 ? getDialogItem(dialog, row.id) : findChildWindow(dialog, row.className, row.text);
        // A fatal failure here returns from this helper only: the remaining rows are skipped, but
        // the calling test goes on with its own checks.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(getDialogControlId(control), row.id);
        // Edit fields and lists are left out because their text is content that changes at run
        // time, not a caption. For the other classes the second lookup also confirms the class of
        // a control that was found by id.
        if (row.className != std::string("Edit") && row.className != std::string("ComboBox")) {
            EXPECT_EQ(getWindowText(control), row.text);
            EXPECT_EQ(findChildWindow(dialog, row.className, row.text) != nullptr, true) << "class " << row.className;
        }
        // Place and size convert one by one: the right edge is the converted left plus the
        // converted width.
        Rect units{row.x, row.y, row.cx, row.cy};
        ASSERT_TRUE(mapDialogRect(dialog, &units));
        // After the conversion, right and bottom hold a width and a height. The X amplitude field
        // at 15, 31 units wide, gets left 26 and width 54, so its right edge is 80; converting the
        // edge itself, 46 units, would give 81.
        const Rect expected{units.left, units.top, units.left + units.right, units.top + units.bottom};
        const Rect r = placeInDialog(dialog, control);
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.right, expected.right);
        // A closed drop-down list is one line high; its template height includes the list.
        if (row.className != std::string("ComboBox")) {
            EXPECT_EQ(r.bottom, expected.bottom);
        }
    }
}

// Global because a dialog procedure is a plain function with no object to keep state in. A test
// has to reset it before relying on its value.
int procedureCalls = 0;
// Counts every message, then answers 1 for initialisation and 0 for the rest; by the convention of
// dialog procedures, 0 leaves a message to the default handling.
intptr_t OLV_WINDOW_PROC_CALL countingProcedure(WindowHandle, uint32_t message, WParam, LParam) {
    ++procedureCalls;
    return message == MsgInitDialog ? 1 : 0;
}

class PlatformDialog : public ::testing::Test {
protected:
    void SetUp() override {
        host = createWindow("host", hostProcedure, {40, 30, 640, 630});
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the host
        // without checking it again.
        ASSERT_NE(host, nullptr);
        // A child window counts as visible only while its parent is, so the panel test's
        // visibility check depends on this call.
        showWindow(host, ShowNormal);
    }
    void TearDown() override { destroyWindow(host); }
    WindowHandle host = nullptr;
};

// Pins the scale on which every pixel value below rests: horizontal units times 7 / 4, vertical
// units times 13 / 8.
TEST_F(PlatformDialog, DialogUnitsFollowTheTemplateFont) {
    Recording creation(kCreation, nullptr);
    ASSERT_TRUE(creation.create());
    // 8-point "MS Sans Serif": 7 pixels per 4 horizontal units, 13 per 8 vertical units.
    Rect base{0, 0, 4, 8};
    ASSERT_TRUE(mapDialogRect(creation.handle(), &base));
    EXPECT_EQ(base.right, 7);
    EXPECT_EQ(base.bottom, 13);
    struct Case {
        Rect units, pixels;
    };
    const Case cases[] = {
        {{0, 0, 383, 214}, {0, 0, 670, 348}},  // rounded half away from zero
        {{1, 1, 2, 3}, {2, 2, 4, 5}},
        {{7, 194, 57, 208}, {12, 315, 100, 338}},
    };
    // In the second row, 1 unit across is 1.75 and becomes 2, 1 down is 1.625 and becomes 2, 2
    // across is 3.5 and becomes 4, and 3 down is 4.875 and becomes 5. The 3.5 is the exact half
    // that shows the direction of rounding.
    for (const Case& c : cases) {
        // The conversion overwrites the rectangle it is given, so each case works on a copy.
        Rect r = c.units;
        ASSERT_TRUE(mapDialogRect(creation.handle(), &r));
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
    Rect client;
    ASSERT_TRUE(getClientRect(creation.handle(), &client));
    EXPECT_EQ(client.right, 670);
    EXPECT_EQ(client.bottom, 348);
    EXPECT_FALSE(mapDialogRect(host, &base)) << "not a dialog";
}

TEST_F(PlatformDialog, CreationDialogHasEveryControlOfItsTemplate) {
    Recording creation(kCreation, nullptr);
    ASSERT_TRUE(creation.create());
    WindowHandle d = creation.handle();
    EXPECT_EQ(getWindowText(d), "BSpline Creation");
    const uint32_t frame = StylePopup | StyleCaption | StyleSysMenu;
    // Masked, so that other style bits the dialog may carry do not matter, while all three of
    // these must be set.
    EXPECT_EQ(getWindowStyle(d) & frame, frame);
    const std::vector<ControlRow> rows = {
        {-1, "Button", "B-Spline Size - variable R", 7, 7, 239, 50},
        {-1, "Static", "Start at:", 17, 20, 40, 8},
        {-1, "Static", "Increment by:", 76, 20, 50, 8},
        {-1, "Static", "End at:", 131, 20, 30, 8},
        {IDC_START, "ComboBox", "", 13, 31, 48, 55},
        {IDC_INCREMENT, "Edit", "", 76, 31, 40, 14},
        {IDC_END, "Edit", "", 131, 31, 40, 14},
        {IDC_COUNT_LABEL, "Static", "* PI = Y points", 173, 33, 69, 8},
        {-1, "Button", "Formulas", 7, 62, 240, 116},
        {-1, "Static", "X:", 15, 78, 10, 8},
        {-1, "Static", "Y:", 15, 108, 10, 8},
        {-1, "Static", "Z:", 15, 140, 10, 8},
        {IDC_AMPLITUDE_X, "Edit", "", 15, 90, 31, 14},
        {IDC_AMPLITUDE_Y, "Edit", "", 15, 119, 31, 14},
        {IDC_AMPLITUDE_Z, "Edit", "", 15, 151, 31, 14},
        {-1, "Static", "{", 59, 90, 8, 8},
        {IDC_FUNCTION_X, "Button", "SIN", 73, 90, 21, 14},
        {IDC_FUNCTION_Y, "Button", "SIN", 73, 119, 21, 14},
        {IDC_FUNCTION_Z, "Button", "SIN", 73, 151, 21, 14},
        {-1, "Static", "(", 99, 90, 5, 8},
        {-1, "Static", "R", 105, 90, 8, 8},
        {IDC_FREQUENCY_X, "Edit", "", 124, 90, 32, 14},
        {IDC_FREQUENCY_Y, "Edit", "", 124, 119, 32, 14},
        {IDC_FREQUENCY_Z, "Edit", "", 124, 151, 32, 14},
        {-1, "Static", ")", 157, 90, 6, 8},
        {-1, "Static", "}", 164, 90, 8, 8},
        {-1, "Static", "+", 173, 90, 8, 8},
        {IDC_SLOPE_X, "Edit", "", 185, 90, 29, 14},
        {IDC_SLOPE_Y, "Edit", "", 185, 119, 29, 14},
        {IDC_SLOPE_Z, "Edit", "", 185, 151, 29, 14},
        {-1, "Static", "*", 53, 90, 5, 8},
        {1, "Button", "OK", 7, 194, 50, 14},
        {IDC_PREVIEW, "Button", "Preview", 167, 194, 50, 14},
        {2, "Button", "Cancel", 326, 194, 50, 14},
    };
    expectControls(d, rows);
    EXPECT_EQ(getFocus(), getDialogItem(d, IDC_START)) << "the first control that takes the focus";
    // An edit field in a dialog has a sunken edge of two pixels.
    Rect field;
    ASSERT_TRUE(getClientRect(getDialogItem(d, IDC_INCREMENT), &field));
    // The field is 40 by 14 units, which is 70 by 23 pixels outside (14 * 13 / 8 = 22.75). The
    // edge takes two pixels on each side, leaving 66 by 19.
    EXPECT_EQ(field.right, 70 - 4);
    EXPECT_EQ(field.bottom, 23 - 4);
    // Edit fields scroll sideways; the start list is a drop-down list in the order given.
    for (int id : {IDC_INCREMENT, IDC_END, IDC_AMPLITUDE_X, IDC_FREQUENCY_X, IDC_SLOPE_X, IDC_AMPLITUDE_Y,
                   IDC_FREQUENCY_Y, IDC_SLOPE_Y, IDC_AMPLITUDE_Z, IDC_FREQUENCY_Z, IDC_SLOPE_Z})
        EXPECT_NE(getWindowStyle(getDialogItem(d, id)) & 0x80u, 0u) << id;
    // The start list holds its items from the dialog's initialisation data, in order, before
    // the dialog initialises; none is selected.
    EXPECT_EQ(creation.listItemsAtInit, 5);
    WindowHandle list = getDialogItem(d, IDC_START);
    const char* const items[] = {"-PI", "-PI/2", "0", "PI/2", "PI"};
    for (int i = 0; i < 5; ++i) {
        char text[16] = {};
        sendMessage(list, MsgComboGetLbText, static_cast<WParam>(i), reinterpret_cast<LParam>(text));
        EXPECT_STREQ(text, items[i]);
    }
    EXPECT_EQ(sendMessage(list, MsgComboGetCurSel, 0, 0), ComboError);
    EXPECT_EQ(getWindowText(list), "");
    const uint32_t start = getWindowStyle(getDialogItem(d, IDC_START));
    EXPECT_EQ(start & 0x3u, 0x3u);
    EXPECT_EQ(start & 0x100u, 0u) << "not sorted";
    // The low four bits of a button's style hold one kind as a number, not separate flags, so the
    // masked value is compared as a whole.
    EXPECT_EQ(getWindowStyle(getDialogItem(d, 1)) & 0xFu, 0x1u) << "OK is the default button";
    // Nothing to the right of 250 units but the place kept for the pad.
    Rect free{250, 0, 383, 214};
    // The limit becomes 438 pixels, from 437.5. The point-count label comes close, ending at 303 +
    // 121 = 424. Cancel is the one exception: it ends at 571 + 88 = 659 and is held to the client
    // width of 670 instead.
    mapDialogRect(d, &free);
    for (int id :
         {1, 2, IDC_START, IDC_INCREMENT, IDC_COUNT_LABEL, IDC_END, IDC_SLOPE_X, IDC_SLOPE_Y, IDC_SLOPE_Z, IDC_PREVIEW})
        EXPECT_LE(placeInDialog(d, getDialogItem(d, id)).right, id == 2 ? 670 : free.left) << id;
}

TEST_F(PlatformDialog, PanelHasEveryControlOfItsTemplate) {
    Recording panel(kPanel, host);
    ASSERT_TRUE(panel.create());
    WindowHandle d = panel.handle();
    EXPECT_EQ(getParent(d), host);
    EXPECT_NE(getWindowStyle(d) & StyleChild, 0u);
    EXPECT_EQ(getFocus(), getDialogItem(d, IDC_RADIUS_X));
    EXPECT_TRUE(isWindowVisible(d));
    Rect client;
    getClientRect(d, &client);
    EXPECT_EQ(client.right, 191);
    EXPECT_EQ(client.bottom, 408);
    const std::vector<ControlRow> rows = {
        {-1, "Button", "OlvenarObject", 1, 0, 107, 248},
        {-1, "Static", "Radius X", 7, 14, 47, 13},
        {IDC_RADIUS_X, "Edit", "", 55, 14, 47, 13},
        {-1, "Static", "Radius Y", 7, 27, 47, 13},
        {IDC_RADIUS_Y, "Edit", "", 55, 27, 47, 13},
        {-1, "Static", "Radial\nDivisions", 7, 45, 45, 17},
        {IDC_RADIAL_DIVISIONS, "Edit", "", 55, 46, 47, 13},
        {IDC_CONSTRUCT, "Button", "Mathematically construct", 7, 66, 95, 14},
        {IDC_WIRE_FRAME_MODE, "Button", "Wire Frame\nMode", 8, 87, 45, 20},
        {IDC_MODE_LABEL, "Static", "Complex", 51, 87, 51, 20},
        {IDC_SHOW_POINTS, "Button", "Show Control Points", 10, 111, 98, 10},
        {IDC_ADD_LINEAR, "Button", "Add Point Linear", 7, 124, 95, 14},
        {IDC_ADD_EXTRAPOLATED, "Button", "Add Point Extrapolated", 7, 143, 95, 14},
        {-1, "Static", "B-Spline Resolution", 9, 171, 93, 8},
        {IDC_RESOLUTION, "Edit", "", 7, 179, 95, 14},
        {-1, "Static", "Cross Section Rotation", 7, 198, 95, 8},
        {IDC_ROTATION, "Edit", "", 7, 206, 95, 14},
        {-1, "Static", "Primitive", 7, 222, 34, 8},
        {IDC_PRIMITIVE, "ComboBox", "", 7, 230, 95, 67},
    };
    expectControls(d, rows);
    EXPECT_FALSE(isWindowEnabled(getDialogItem(d, IDC_CONSTRUCT))) << "created disabled";
    EXPECT_EQ(getWindowStyle(getDialogItem(d, IDC_SHOW_POINTS)) & 0xFu, 0x3u) << "automatic check box";
    const uint32_t list = getWindowStyle(getDialogItem(d, IDC_PRIMITIVE));
    EXPECT_EQ(list & 0x3u, 0x3u) << "drop-down list, not typeable";
    EXPECT_EQ(list & 0x100u, 0u) << "not sorted";
    EXPECT_NE(getWindowStyle(getDialogItem(d, IDC_WIRE_FRAME_MODE)) & 0x2000u, 0u) << "two-line caption";
    for (int id : {IDC_RADIUS_X, IDC_RADIUS_Y, IDC_RADIAL_DIVISIONS, IDC_ROTATION, IDC_RESOLUTION})
        EXPECT_NE(getWindowStyle(getDialogItem(d, id)) & 0x80u, 0u) << id;
    // Items keep the order they are added in.
    WindowHandle primitives = getDialogItem(d, IDC_PRIMITIVE);
    for (const char* name : {"Triangle", "Smooth Triangle", "Sphere", "Box"})
        sendMessage(primitives, MsgComboAddString, 0, reinterpret_cast<LParam>(name));
    // Four after four additions also shows that the list started out empty.
    EXPECT_EQ(sendMessage(primitives, MsgComboGetCount, 0, 0), 4);
    char text[32] = {};
    // The two threes differ in meaning: the one sent is the zero-based index of the fourth item,
    // the one expected is the length of "Box".
    EXPECT_EQ(sendMessage(primitives, MsgComboGetLbText, 3, reinterpret_cast<LParam>(text)), 3);
    EXPECT_STREQ(text, "Box");
    // Adding items selects none of them, so code that fills the list has to choose an item itself.
    EXPECT_EQ(sendMessage(primitives, MsgComboGetCurSel, 0, 0), ComboError);
}

// Exchanges one text, one check state and one bound control.
class Exchanging : public Dialog {
public:
    explicit Exchanging(WindowHandle parent) : Dialog(kPanel, parent) {}
    std::string radius = "1.5";
    int showPoints = 1;
    Window modeButton;
    int exchanges = 0;

protected:
    // The same three calls serve both directions; the exchange object knows whether to read the
    // controls or write them. The function therefore runs on every update, and binding the button
    // again must leave the existing binding in place.
    void doDataExchange(DataExchange& exchange) override {
        ++exchanges;
        EXPECT_EQ(&exchange.owner(), this);
        exchange.control(IDC_WIRE_FRAME_MODE, modeButton);
        exchange.text(IDC_RADIUS_X, radius);
        exchange.check(IDC_SHOW_POINTS, showPoints);
    }
};

TEST_F(PlatformDialog, DataExchangeRunsBothWays) {
    Exchanging panel(host);
    EXPECT_FALSE(panel.updateData(false)) << "no window yet";
    ASSERT_TRUE(panel.create());
    // A count of one also shows that the updateData call refused above, before there was a window,
    // never got as far as doDataExchange.
    EXPECT_EQ(panel.exchanges, 1) << "initialisation writes the members into the controls";
    EXPECT_EQ(panel.itemText(IDC_RADIUS_X), "1.5");
    EXPECT_EQ(sendMessage(panel.item(IDC_SHOW_POINTS), MsgButtonGetCheck, 0, 0), Checked);
    EXPECT_EQ(panel.modeButton.handle(), panel.item(IDC_WIRE_FRAME_MODE));

    // Changes the controls only. The members keep their old values until updateData(true) copies
    // the controls into them.
    panel.setItemText(IDC_RADIUS_X, "2.75");
    sendMessage(panel.item(IDC_SHOW_POINTS), MsgButtonSetCheck, Unchecked, 0);
    ASSERT_TRUE(panel.updateData(true));
    EXPECT_EQ(panel.radius, "2.75");
    EXPECT_EQ(panel.showPoints, 0);
    EXPECT_EQ(panel.modeButton.handle(), panel.item(IDC_WIRE_FRAME_MODE)) << "bound once";

    // The opposite direction: the members change first, and the controls follow only with
    // updateData(false).
    panel.radius = "9";
    panel.showPoints = 1;
    ASSERT_TRUE(panel.updateData(false));
    EXPECT_EQ(getWindowText(panel.item(IDC_RADIUS_X)), "9");
    EXPECT_EQ(sendMessage(panel.item(IDC_SHOW_POINTS), MsgButtonGetCheck, 0, 0), Checked);
    EXPECT_FALSE(panel.create()) << "holds one window";
}

// The start field of the creation dialog, exchanged as text.
class Modal : public Recording {
public:
    Modal(WindowHandle parent) : Recording(kCreation, parent) {}
    // Shown in the field at the start, and also the value that must survive a cancelled dialog
    // after something else was typed.
    std::string increment = ".1";

protected:
    void doDataExchange(DataExchange& exchange) override { exchange.text(IDC_INCREMENT, increment); }
};

TEST_F(PlatformDialog, ModalOkReadsTheControlsAndCancelLeavesTheMembers) {
    struct Case {
        int button;
        intptr_t result;
        const char* increment;
    };
    // Both runs type the same text and differ only in the button, so the value left in the member
    // depends on the button alone.
    for (const Case& c : {Case{ResultOk, ResultOk, "0.25"}, Case{ResultCancel, ResultCancel, ".1"}}) {
        Modal dialog(host);
        WindowHandle seen = nullptr;
        bool hostEnabled = true;
        // The script has to be registered before doModal, which does not return until the dialog
        // has ended. It stores what can be seen only while the loop runs, and hostEnabled starts
        // as true so that a script that never ran fails the check below.
        input::whenNextModalLoopRuns([&](WindowHandle d) {
            seen = d;
            hostEnabled = isWindowEnabled(host);
            EXPECT_TRUE(isWindowVisible(d));
            EXPECT_EQ(d, dialog.handle());
            EXPECT_EQ(getWindowText(getDialogItem(d, IDC_INCREMENT)), ".1");
            input::typeText(getDialogItem(d, IDC_INCREMENT), "0.25");
            input::clickButton(getDialogItem(d, c.button));
        });
        EXPECT_EQ(dialog.doModal(), c.result);
        EXPECT_NE(seen, nullptr);
        EXPECT_FALSE(isWindow(seen)) << "the loop destroys the dialog";
        EXPECT_EQ(dialog.handle(), nullptr);
        EXPECT_FALSE(dialog.visibleAtInit) << "initialised before it shows";
        EXPECT_FALSE(hostEnabled) << "the owner is disabled while the dialog runs";
        EXPECT_TRUE(isWindowEnabled(host));
        // OK copies the typed "0.25" into the member; Cancel skips that exchange and leaves ".1".
        EXPECT_EQ(dialog.increment, c.increment);
    }
}

TEST_F(PlatformDialog, ModalEndsWithTheResultGivenOrIsCancelledWhenTheScriptLeavesItOpen) {
    {
        Modal dialog(nullptr);
        // Ending the dialog directly hands 7 back to the caller and does not pass through
        // onCancel.
        input::whenNextModalLoopRuns([&](WindowHandle) { dialog.endDialog(7); });
        EXPECT_EQ(dialog.doModal(), 7);
        EXPECT_EQ(dialog.cancelCount, 0);
    }
    {
        Modal dialog(nullptr);
        // The script types but closes nothing, so the dialog is cancelled once it returns, and the
        // typed "3" is never copied into the member.
        input::whenNextModalLoopRuns([&](WindowHandle d) { input::typeText(getDialogItem(d, IDC_INCREMENT), "3"); });
        EXPECT_EQ(dialog.doModal(), ResultCancel);
        EXPECT_EQ(dialog.cancelCount, 1) << "closed as the user would";
        EXPECT_EQ(dialog.increment, ".1");
    }
    {
        // The script serves one loop only; the dialog can run again.
        Modal dialog(nullptr);
        int runs = 0;
        input::whenNextModalLoopRuns([&](WindowHandle) {
            ++runs;
            input::clickButton(getDialogItem(dialog.handle(), ResultOk));
        });
        EXPECT_EQ(dialog.doModal(), ResultOk);
        // The second run needs its own registration. If the first script ran again, it would press
        // OK and the result would not be Cancel.
        input::whenNextModalLoopRuns([&](WindowHandle d) {
            ++runs;
            input::clickButton(getDialogItem(d, ResultCancel));
        });
        EXPECT_EQ(dialog.doModal(), ResultCancel);
        EXPECT_EQ(runs, 2);
    }
    EXPECT_EQ(dialogBox(9999, nullptr, nullptr, 0), -1) << "no such template";
}

TEST_F(PlatformDialog, ModalLoopWithoutAScriptHasNoUser) {
    // Only the headless backend runs without a user; it is also the one that keeps its trace.
    if (!traceIsRecorded()) GTEST_SKIP() << "a real modal loop waits for its user";
    Modal dialog(nullptr);
    // With no script registered the outcome is the same as for a script that leaves the dialog
    // open: one cancel, made through onCancel.
    EXPECT_EQ(dialog.doModal(), ResultCancel);
    EXPECT_EQ(dialog.cancelCount, 1);
}

// Keeps the order of arrival, so comparing with an expected list checks the sequence as well as
// the contents. The control handle is dropped; a test that needs it has to read the notices
// directly.
std::vector<std::pair<int, uint32_t>> codes(const std::vector<Notice>& notices) {
    std::vector<std::pair<int, uint32_t>> list;
    for (const Notice& n : notices)
        // Leaves out the gaining of the focus, the edit field's update and change, and the end of a
        // choice in a list, which come with the actions under test.
        if (n.code != 0x0100 && n.code != 3 && n.code != 0x0400 && n.code != NotifyEditChange && n.code != 10)
            list.push_back({n.id, n.code});
    return list;
}

TEST_F(PlatformDialog, ControlsNotifyTheirDialog) {
    Recording creation(kCreation, nullptr);
    ASSERT_TRUE(creation.create());
    WindowHandle d = creation.handle();
    WindowHandle increment = getDialogItem(d, IDC_INCREMENT), end = getDialogItem(d, IDC_END),
                 start = getDialogItem(d, IDC_START);

    input::typeText(increment, "0.5");
    // Typing also moves the focus into the field, which is why the next focus move makes it report
    // the loss.
    EXPECT_EQ(getFocus(), increment);
    EXPECT_EQ(getWindowText(increment), "0.5");
    creation.notices.clear();
    input::moveFocus(end);
    ASSERT_EQ(codes(creation.notices), (std::vector<std::pair<int, uint32_t>>{{IDC_INCREMENT, NotifyEditKillFocus}}));
    for (const Notice& n : creation.notices)
        if (n.code == NotifyEditKillFocus) {
            EXPECT_EQ(n.control, reinterpret_cast<LParam>(increment));
        }

    creation.notices.clear();
    input::selectListItem(start, 2);
    EXPECT_EQ(codes(creation.notices), (std::vector<std::pair<int, uint32_t>>{{IDC_START, NotifyComboSelChange},
                                                                              {IDC_START, NotifyComboCloseUp}}));
    EXPECT_EQ(sendMessage(start, MsgComboGetCurSel, 0, 0), 2);
    // Item 2 of the start list is "0", a text of one character.
    EXPECT_EQ(sendMessage(start, MsgComboGetLbTextLen, 2, 0), 1);
    creation.notices.clear();
    input::selectListItem(start, 2);
    EXPECT_EQ(codes(creation.notices), (std::vector<std::pair<int, uint32_t>>{{IDC_START, NotifyComboCloseUp}}))
        << "no change, no selection notice";
    creation.notices.clear();
    // Index -1 removes the selection. That counts as a change, so two notices come, whereas
    // choosing the same item again gave only one.
    input::selectListItem(start, -1);
    EXPECT_EQ(sendMessage(start, MsgComboGetCurSel, 0, 0), ComboError);
    EXPECT_EQ(codes(creation.notices).size(), 2u);

    // Choosing items above did not make the end field report a loss of focus, so the list is given
    // the focus explicitly. The notices of that move are cleared before the list loses it again.
    input::moveFocus(start);
    creation.notices.clear();
    input::moveFocus(increment);
    EXPECT_EQ(codes(creation.notices), (std::vector<std::pair<int, uint32_t>>{{IDC_START, NotifyComboKillFocus}}));

    creation.notices.clear();
    // The focus is still in the increment field from the step before, so its loss is the first
    // notice expected.
    input::clickButton(getDialogItem(d, IDC_PREVIEW));
    EXPECT_EQ(codes(creation.notices), (std::vector<std::pair<int, uint32_t>>{{IDC_INCREMENT, NotifyEditKillFocus},
                                                                              {IDC_PREVIEW, NotifyButtonClicked}}))
        << "the button takes the focus before it reports the click";
    EXPECT_EQ(getFocus(), getDialogItem(d, IDC_PREVIEW));
}

TEST_F(PlatformDialog, CheckBoxesToggleAndDisabledButtonsCannotBeClicked) {
    Recording panel(kPanel, host);
    ASSERT_TRUE(panel.create());
    WindowHandle check = panel.item(IDC_SHOW_POINTS);
    // Moves the focus to the check box beforehand, so that the clicks are not mixed with another
    // control's loss of focus.
    input::moveFocus(check);
    panel.notices.clear();
    EXPECT_EQ(sendMessage(check, MsgButtonGetCheck, 0, 0), Unchecked);
    input::clickButton(check);
    EXPECT_EQ(sendMessage(check, MsgButtonGetCheck, 0, 0), Checked);
    input::clickButton(check);
    EXPECT_EQ(sendMessage(check, MsgButtonGetCheck, 0, 0), Unchecked);
    EXPECT_EQ(codes(panel.notices), (std::vector<std::pair<int, uint32_t>>{{IDC_SHOW_POINTS, NotifyButtonClicked},
                                                                           {IDC_SHOW_POINTS, NotifyButtonClicked}}));
    panel.notices.clear();
    input::clickButton(panel.item(IDC_CONSTRUCT));
    // Looks at the unfiltered list: clicking a disabled button must not even move the focus.
    EXPECT_TRUE(panel.notices.empty());
    // A command message still reaches the dialog, as a host may send one.
    sendMessage(panel.handle(), MsgCommand, packCommand(IDC_CONSTRUCT, NotifyButtonClicked),
                reinterpret_cast<LParam>(panel.item(IDC_CONSTRUCT)));
    EXPECT_EQ(codes(panel.notices), (std::vector<std::pair<int, uint32_t>>{{IDC_CONSTRUCT, NotifyButtonClicked}}));
    // Push buttons have no check state.
    sendMessage(panel.item(IDC_ADD_LINEAR), MsgButtonSetCheck, Checked, 0);
    EXPECT_EQ(sendMessage(panel.item(IDC_ADD_LINEAR), MsgButtonGetCheck, 0, 0), Unchecked);
}

TEST_F(PlatformDialog, ModelessEndDestroysAndTheObjectLetsGo) {
    Recording panel(kPanel, host);
    ASSERT_TRUE(panel.create());
    WindowHandle d = panel.handle();
    // For a dialog without a modal loop, ending it destroys the window at once and clears the
    // object's handle. The handle was copied beforehand so that it can still be tested.
    panel.endDialog(ResultOk);
    EXPECT_FALSE(isWindow(d));
    EXPECT_EQ(panel.handle(), nullptr);
    {
        Recording gone(kPanel, host);
        ASSERT_TRUE(gone.create());
        d = gone.handle();
    }
    EXPECT_FALSE(isWindow(d)) << "the object destroys the window it holds";
    // A missing template gives a null window here, while the modal call reports it as -1.
    EXPECT_EQ(createDialog(9999, host, nullptr, 0), nullptr);
}

// A dialog left with the system's handling alone: no message reaches the procedure it was made
// with, also while the dialog is destroyed, and its controls are still found.
TEST_F(PlatformDialog, AClearedDialogProcedureHearsNothingMore) {
    procedureCalls = 0;
    // No Dialog object owns this window, so the test has to destroy it itself.
    WindowHandle d = createDialog(kPanel, host, countingProcedure, 0);
    ASSERT_NE(d, nullptr);
    // Shows that the procedure really was connected; without this, the zero at the end would prove
    // nothing.
    ASSERT_GT(procedureCalls, 0);
    clearDialogProcedure(d);
    // Reset after the clearing, so that only messages from here on count. The final check comes
    // after the window is destroyed and thus covers the messages of its destruction too.
    procedureCalls = 0;
    sendMessage(d, MsgCommand, packCommand(IDC_WIRE_FRAME_MODE, NotifyButtonClicked), 0);
    sendMessage(d, MsgMouseMove, 0, packPoint(3, 4));
    EXPECT_NE(getDialogItem(d, IDC_WIRE_FRAME_MODE), nullptr);
    destroyWindow(d);
    EXPECT_FALSE(isWindow(d));
    EXPECT_EQ(procedureCalls, 0);
}

}  // namespace
