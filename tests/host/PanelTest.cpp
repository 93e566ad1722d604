// The property panel as the host meets it: made in a host window by createPanel, pointed at an
// object by showObjectInPanel, its numeric fields run through describeField/applyField, its
// buttons, check box and list worked with command messages and user input, and what it then
// asks of the host (notifyChanged, redrawViews) recorded in order with its trace.
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/panel/Panel.h"
#include "host/views/Views.h"
#include "host/views/WireFrame.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/host/PanelFixture.h"
#include "Olvenar/resources/resource.h"
#include "tests/support/PanelControls.h"

namespace {

using host::PanelEvent;

// This one answer comes back for stored values, for values that are dropped and for ids that name
// no field alike. It says nothing about the outcome, so the tests read the object back after each
// call.
constexpr int32_t kApplied = ApplyFieldAnswer;
// The host calls a change of the object makes, as calls() lists them.
const std::vector<std::string> kNotified{"notify " + std::to_string(ChangeCodeObjectChanged)};
// Carries the same code as kNotified, so only the kind of call tells the two apart. Comparing a
// whole list with either constant also requires that exactly one host call was made.
const std::vector<std::string> kRedrawn{"redraw " + std::to_string(ChangeCodeObjectChanged)};

class PropertyPanel : public LoadedPanel {
protected:
    // Selects the object in the views and shows it in the panel, so that clicks and applied values
    // land on it. Returns null when the object cannot be made.
    host::HostObject* shownObject(const std::string& json = "{}") {
        host::HostObject* object = makeObject(json);
        if (object == nullptr) return nullptr;
        views->select(object->id);
        panel->show(object);
        // Showing and selecting may leave events of their own. Dropping them here means that the
        // next takeEvents holds only what the test itself caused.
        panel->takeEvents();
        return object;
    }
    // Decodes the object anew on each call and returns a copy, so a value read before a click does
    // not change with it. The check is an EXPECT because ASSERT can only return from a void
    // function, and the defaults keep the test from reading an empty optional.
    host::BSplineValues values(const host::HostObject& object) {
        auto v = host::currentValues(host, object);
        EXPECT_TRUE(v.has_value());
        return v.value_or(host::BSplineValues{});
    }
    // The host calls among the events, as "notify N" / "redraw N".
    static std::vector<std::string> calls(const std::vector<PanelEvent>& events) {
        std::vector<std::string> out;
        // Trace events match neither kind and drop out, so a comparison gives the same result
        // whether or not the backend records the trace. The order of the calls is kept.
        for (const PanelEvent& e : events) {
            if (e.kind == PanelEvent::Notify) out.push_back("notify " + std::to_string(e.code));
            if (e.kind == PanelEvent::Redraw) out.push_back("redraw " + std::to_string(e.code));
        }
        return out;
    }
    std::string controlText(int id) { return platform::getWindowText(panel->control(id)); }
};

TEST_F(PropertyPanel, IsAChildOfTheHostWindowAndStaysOneWhateverParentIsNamedLater) {
    EXPECT_EQ(platform::getParent(panel->panelWindow()), panel->hostWindow());
    for (int id : testsupport::kPanelControlIds)
        EXPECT_NE(panel->control(id), nullptr) << id;
    // The button is disabled, yet its command still works when it is sent straight to the panel,
    // which the test of the creation dialog relies on.
    EXPECT_FALSE(platform::isWindowEnabled(panel->control(IDC_CONSTRUCT)));
    // A second createPanel that names another parent window answers with the panel that already
    // exists instead of building a second one.
    EXPECT_EQ(host.objectType().createPanel(views->view(0).window), panel->panel());
}

// A default object starts in mode 2, so the clicks lead 2 to 0, 0 to 1 and 1 back to 2, which
// proves the wrap as well as the steps.
TEST_F(PropertyPanel, ThreeModeClicksFromComplexCycleWithOneNotificationEach) {
    host::HostObject* object = shownObject();
    const struct {
        int32_t mode;
        const char* label;
    } expected[] = {{0, "Ultra-Simple"}, {1, "Simple"}, {2, "Complex"}};
    for (const auto& step : expected) {
        panel->click(IDC_WIRE_FRAME_MODE);
        EXPECT_EQ(values(*object).wireFrameMode, step.mode);
        // The click writes the label itself; no describe is needed here, unlike after showing an
        // object. takeEvents then empties the list, so each step is held to its own single
        // notification.
        EXPECT_EQ(controlText(IDC_MODE_LABEL), step.label);
        EXPECT_EQ(calls(panel->takeEvents()), kNotified);
    }
}

TEST_F(PropertyPanel, ApplyFieldTruncatesIntegersKeepsOutOfRangeIdsAndAnswers17) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // What changes, read back from the stored form; nullptr: nothing does.
    using Field = int32_t host::BSplineValues::*;
    // Values are cut toward zero, neither rounded nor floored: 7.9 gives 7 and -1.5 gives -1.
    // Whether a value fits is decided after the cut, so 2147483647.9 is still stored as 2147483647
    // while 2147483648.0 changes nothing. A field's own range plays no part: 2147483647 is far
    // above the maximum of 10 for the resolution. The lowest int32 is written as a subtraction
    // because 2147483648 does not fit an int.
    const struct {
        int32_t id;
        double value;
        Field field;
        int32_t expected;
    } cases[] = {
        {IDC_RADIAL_DIVISIONS, 7.9, &host::BSplineValues::radialDivisions, 7},
        {IDC_RESOLUTION, -1.5, &host::BSplineValues::resolution, -1},
        {IDC_ROTATION, 89.99, &host::BSplineValues::crossSectionRotation, 89},
        {IDC_PRIMITIVE, 3.7, &host::BSplineValues::primitive, 3},
        {IDC_MODE_LABEL, 1.2, &host::BSplineValues::wireFrameMode, 1},
        {IDC_SHOW_POINTS, 1.0, &host::BSplineValues::showControlPoints, 1},
        {IDC_RESOLUTION, 2147483647.9, &host::BSplineValues::resolution, 2147483647},
        {IDC_RADIAL_DIVISIONS, -2147483648.9, &host::BSplineValues::radialDivisions, -2147483647 - 1},
        {IDC_RADIUS_X - 1, 3.0, nullptr, 0},
        {IDC_START, 3.0, nullptr, 0},
        {IDC_RADIUS_Y + 1, 3.0, nullptr, 0},
        // Values no int32 holds change nothing.
        {IDC_RADIAL_DIVISIONS, nan, nullptr, 0},
        {IDC_RADIAL_DIVISIONS, inf, nullptr, 0},
        {IDC_RESOLUTION, -inf, nullptr, 0},
        {IDC_RESOLUTION, 2147483648.0, nullptr, 0},
        {IDC_ROTATION, -2147483649.0, nullptr, 0},
        {IDC_SHOW_POINTS, 1e300, nullptr, 0},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps a value stored by one case from hiding a missing write
        // in the next.
        host::HostObject* object = shownObject();
        const host::BSplineValues before = values(*object);
        EXPECT_EQ(panel->apply(c.id, c.value), kApplied) << c.id << " " << c.value;
        host::BSplineValues want = before;
        // A null field leaves the expectation equal to the state before, so the same comparison
        // below also proves that nothing was written.
        if (c.field != nullptr) want.*c.field = c.expected;
        const host::BSplineValues after = values(*object);
        // Comparing the encoded forms covers every stored value at once: a call that sets the
        // right field but also disturbs another one fails here.
        EXPECT_EQ(host::encodeStoredForm(after), host::encodeStoredForm(want)) << c.id << " " << c.value;
        EXPECT_TRUE(calls(panel->takeEvents()).empty()) << "the panel does not notify: the host does";
        host.deleteObject(object->id);
    }
}

// 12.5 lies above the described maximum of 10 and -0.25 below the minimum of 0.1, yet both are
// stored.
TEST_F(PropertyPanel, RadiiTakeAnyFiniteValueAndNoNonFiniteOne) {
    host::HostObject* object = shownObject();
    EXPECT_EQ(panel->apply(IDC_RADIUS_X, 12.5), kApplied);  // the range is the host's to check
    EXPECT_EQ(panel->apply(IDC_RADIUS_Y, -0.25), kApplied);
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        // The non-finite values get the usual answer too. One look at the radii after the loop is
        // enough, because nothing in the loop could bring 12.5 or -0.25 back once it was
        // overwritten.
        EXPECT_EQ(panel->apply(IDC_RADIUS_X, bad), kApplied);
        EXPECT_EQ(panel->apply(IDC_RADIUS_Y, bad), kApplied);
    }
    EXPECT_EQ(values(*object).radiusX, 12.5);
    EXPECT_EQ(values(*object).radiusY, -0.25);
}

// The record filled over a pattern: which bytes the call wrote shows.
struct PatternedInfo {
    NumericFieldInfo info;
    // Every byte starts as 0xA5, so even a zero written by the call can be told from a field it
    // left alone.
    PatternedInfo() { std::memset(&info, 0xA5, sizeof info); }
    // The offset and the width count bytes from the start of the record, across its members, so
    // half a member can be checked.
    bool untouched(size_t offset, size_t width) const {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&info);
        for (size_t b = offset; b < offset + width; ++b)
            if (bytes[b] != 0xA5) return false;
        return true;
    }
};

// Checks the part that describeField fills for numeric fields and other controls alike. The value
// and the extras are left to the caller because they differ by control. EXPECT_EQ takes its
// arguments by reference, so the doubles are first copied into aligned temporaries.
void expectFirstValues(const PatternedInfo& p, int32_t style, double minimum, double maximum, int32_t digits) {
    EXPECT_EQ(p.info.header, 100);
    EXPECT_EQ(p.info.style, style);
    EXPECT_EQ(double{p.info.minimum}, minimum);  // read by value: the record lies packed
    EXPECT_EQ(double{p.info.maximum}, maximum);
    EXPECT_EQ(p.info.digits, digits);
}

// The object holds a different number in each of the five fields, so a row that reads the wrong
// field shows up in its value.
TEST_F(PropertyPanel, DescribeFieldWritesTheFirstValuesThenTheRow) {
    shownObject(R"({"radiusX": 1.25, "radiusY": 3.5, "radialDivisions": 9, "crossSectionRotation": 30,
                    "resolution": 4})");
    const struct {
        int32_t id;
        int32_t style;
        double value, minimum, maximum;
        int32_t digits;
    } rows[] = {
        {IDC_RADIUS_X, 1, 1.25, 0.1, 10.0, 2},        {IDC_RADIUS_Y, 1, 3.5, 0.1, 10.0, 2},
        {IDC_RADIAL_DIVISIONS, 1, 9.0, 2.0, 25.0, 0}, {IDC_ROTATION, 3, 30.0, 0.0, 90.0, 0},
        {IDC_RESOLUTION, 3, 4.0, 1.0, 10.0, 0},
    };
    for (const auto& row : rows) {
        // The record must be new for each row: the bytes left by the previous row would otherwise
        // pass for written ones.
        PatternedInfo p;
        EXPECT_EQ(panel->describe(row.id, &p.info), 1) << row.id;
        expectFirstValues(p, row.style, row.minimum, row.maximum, row.digits);
        EXPECT_EQ(double{p.info.value}, row.value) << row.id;
        if (row.style == 1) {
            EXPECT_EQ(double{p.info.extra1}, 1.0);
            // Starts at -1 so that the 0 has to come from the record. With style 1 only the lower
            // four bytes of extra2 are written: extra2 begins at byte 44, its upper half at 48,
            // and the 24 bytes of extra3 to extra5 follow up to byte 76.
            int32_t low = -1;
            std::memcpy(&low, &p.info.extra2, 4);
            EXPECT_EQ(low, 0);
            EXPECT_TRUE(p.untouched(48, 4 + 24)) << row.id << ": extra2's upper half and extra3 to 5";
        }
    }
    // Unlike the style 1 rows, the two style 3 rows fill all five extras, and each has its own
    // set.
    PatternedInfo rotation, resolution;
    panel->describe(IDC_ROTATION, &rotation.info);
    panel->describe(IDC_RESOLUTION, &resolution.info);
    const double rotationExtras[] = {10.0, 0.0, 10.0, 0.0, 5.0}, resolutionExtras[] = {10.0, 0.0, 5.0, 0.0, 1.0};
    const double* got[2] = {&rotation.info.extra1, &resolution.info.extra1};
    for (int k = 0; k < 5; ++k) {
        double r = 0, s = 0;
        // The extras lie 8 bytes apart without padding and need not be aligned for a double, so
        // they are copied out by bytes. For k = 4 the copy starts 32 bytes after extra1, which is
        // extra5.
        std::memcpy(&r, reinterpret_cast<const uint8_t*>(got[0]) + 8 * k, 8);
        std::memcpy(&s, reinterpret_cast<const uint8_t*>(got[1]) + 8 * k, 8);
        EXPECT_EQ(r, rotationExtras[k]) << "extra" << k + 1;
        EXPECT_EQ(s, resolutionExtras[k]) << "extra" << k + 1;
    }
}

TEST_F(PropertyPanel, DescribeFieldOfOtherControlsWritesOnlyTheFirstValues) {
    host::HostObject* object = shownObject(R"({"primitive": 1})");
    PatternedInfo check;
    EXPECT_EQ(panel->describe(IDC_SHOW_POINTS, &check.info), 0);
    expectFirstValues(check, 1, 0.0, 1.0, 3);
    EXPECT_EQ(double{check.info.extra1}, 1.0);
    // The value keeps its pattern, so a caller cannot learn the state of the check box from the
    // record. The answer 0 is what sets such controls apart from the numeric fields, which answer
    // 1.
    EXPECT_TRUE(check.untouched(8, 8)) << "value";
    EXPECT_TRUE(check.untouched(48, 28)) << "extra2's upper half and extra3 to 5";

    // The primitive list selects the object's primitive in the list, whatever the list showed.
    platform::WindowHandle list = panel->control(IDC_PRIMITIVE);
    EXPECT_EQ(platform::sendMessage(list, platform::MsgComboGetCurSel, 0, 0), 1);
    // Applying stores 3 in the object but does not move the list, which still shows 1. Only the
    // describe call below brings the list in line with the object.
    ASSERT_EQ(panel->apply(IDC_PRIMITIVE, 3.0), kApplied);
    EXPECT_EQ(platform::sendMessage(list, platform::MsgComboGetCurSel, 0, 0), 1);
    PatternedInfo primitive;
    EXPECT_EQ(panel->describe(IDC_PRIMITIVE, &primitive.info), 0);
    EXPECT_EQ(platform::sendMessage(list, platform::MsgComboGetCurSel, 0, 0), 3);
    EXPECT_TRUE(primitive.untouched(8, 8));
    // The last entry too.
    ASSERT_EQ(panel->apply(IDC_PRIMITIVE, 4.0), kApplied);
    EXPECT_EQ(panel->describe(IDC_PRIMITIVE, &primitive.info), 0);
    // Entries count from 0, so 4 is the last of the five.
    EXPECT_EQ(platform::sendMessage(list, platform::MsgComboGetCurSel, 0, 0), 4);

    // 1042 names the mode on the label; a mode outside 0 to 2 leaves the label as it is.
    EXPECT_EQ(controlText(IDC_MODE_LABEL), "");
    PatternedInfo label;
    EXPECT_EQ(panel->describe(IDC_MODE_LABEL, &label.info), 0);
    EXPECT_EQ(controlText(IDC_MODE_LABEL), "Complex");
    // Applying does not check the mode, so 7 is stored. Describing then finds no name for it and
    // the label keeps its last text.
    panel->apply(IDC_MODE_LABEL, 7.0);
    panel->describe(IDC_MODE_LABEL, &label.info);
    EXPECT_EQ(controlText(IDC_MODE_LABEL), "Complex");
    // Proves that the 7 did arrive; without this an apply that did nothing would pass the label
    // check as well.
    EXPECT_EQ(values(*object).wireFrameMode, 7);
}

// An entry's position in the list is the number stored as the primitive, so reordering the list
// would change what a selection means.
TEST_F(PropertyPanel, TheListHoldsThePrimitivesAndASelectionSetsThePrimitiveWithoutNotifying) {
    host::HostObject* object = shownObject();
    platform::WindowHandle list = panel->control(IDC_PRIMITIVE);
    ASSERT_EQ(platform::sendMessage(list, platform::MsgComboGetCount, 0, 0), 5);
    const char* names[] = {"Triangle", "Smooth Triangle", "Sphere", "Box", "Mesh"};
    for (int i = 0; i < 5; ++i) {
        // The message copies the text without being told the size of the buffer, so the buffer
        // must hold the longest entry and its terminating zero. "Smooth Triangle" needs 16 bytes.
        char text[64] = {};
        platform::sendMessage(list, platform::MsgComboGetLbText, static_cast<platform::WParam>(i),
                              reinterpret_cast<platform::LParam>(text));
        EXPECT_STREQ(text, names[i]);
    }
    for (int32_t entry : {2, 4}) {
        panel->selectListEntry(IDC_PRIMITIVE, entry);
        EXPECT_EQ(values(*object).primitive, entry);
        // Looks at all events and not just the host calls, so a trace line would fail here too.
        EXPECT_TRUE(panel->takeEvents().empty());
    }
}

TEST_F(PropertyPanel, AddPointLinearRepeatsTheLastStepAndTheViewsFollow) {
    host::HostObject* object = shownObject();
    // The default path has 5 points, which gives (5 + 1) × 3 = 18 samples. Each counts itself and
    // the 6 points of its ring, so 18 × 7 = 126 vectors.
    EXPECT_EQ(host::collectWireFrame(host, *object).countedVectors, 18 * 7);
    panel->click(IDC_ADD_LINEAR);
    EXPECT_EQ(calls(panel->takeEvents()), kNotified);
    const host::BSplineValues v = values(*object);
    ASSERT_EQ(v.points.size(), 6u);
    // The new point is twice the last one minus the one before it. The expected x and y are
    // written to six decimals, so they may be off by up to half of the last digit, which is 5e-7.
    EXPECT_NEAR(v.points[5][0], 21.405765, 5e-7);
    EXPECT_NEAR(v.points[5][1], 19.714917, 5e-7);
    EXPECT_NEAR(v.points[5][2], 10.0, 1e-12);
    // (6 + 1) × 3 samples, each with its ring of 6 points in the Complex wire-frame.
    EXPECT_EQ(host::collectWireFrame(host, *object).countedVectors, 21 * 7);
}

TEST_F(PropertyPanel, AddPointRulesOnEveryPathLength) {
    // P(t) = (t², 2t, 3 − t²): its second difference is constant, so Extrapolated continues it
    // exactly; Linear continues its last step.
    const struct {
        const char* points;
        int button;
        std::array<double, 3> appended;
    } cases[] = {
        {"[[0,0,3],[1,2,2],[4,4,-1],[9,6,-6]]", IDC_ADD_EXTRAPOLATED, {16, 8, -13}},
        {"[[0,0,3],[1,2,2],[4,4,-1],[9,6,-6]]", IDC_ADD_LINEAR, {14, 8, -11}},
        {"[[1,2,3],[4,6,8]]", IDC_ADD_EXTRAPOLATED, {7, 10, 13}},  // two points: Linear
        {"[[1,2,3],[4,6,8]]", IDC_ADD_LINEAR, {7, 10, 13}},
        {"[[1.5,-2,7]]", IDC_ADD_EXTRAPOLATED, {1.5, -2, 7}},  // one point: repeated
        {"[[1.5,-2,7]]", IDC_ADD_LINEAR, {1.5, -2, 7}},
        {"[]", IDC_ADD_EXTRAPOLATED, {0, 0, 0}},
        {"[]", IDC_ADD_LINEAR, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        host::HostObject* object = shownObject(std::string(R"({"points": )") + c.points + "}");
        const size_t before = values(*object).points.size();
        panel->click(c.button);
        EXPECT_EQ(calls(panel->takeEvents()), kNotified) << c.points;
        const host::BSplineValues after = values(*object);
        ASSERT_EQ(after.points.size(), before + 1) << c.points;
        // Exact comparison works because the coordinates are small whole numbers or 1.5, which
        // doubles hold and add without rounding.
        EXPECT_EQ(after.points.back(), c.appended) << c.points << " button " << c.button;
        host.deleteObject(object->id);
    }
}

// The object starts with its markers on, so the first click turns them off and the second turns
// them on again. The two directions make different host calls.
TEST_F(PropertyPanel, MarkersOffRedrawsTheViewsMarkersOnNotifies) {
    host::HostObject* object = shownObject(R"({"showControlPoints": 1})");
    const int renders = spy->renderCount;
    panel->click(IDC_SHOW_POINTS);
    std::vector<PanelEvent> off = panel->takeEvents();
    EXPECT_EQ(calls(off), kRedrawn);
    // Only an increase is required, since how often the views render for one redraw is not fixed
    // here.
    EXPECT_GT(spy->renderCount, renders);
    EXPECT_EQ(values(*object).showControlPoints, 0);
    panel->click(IDC_SHOW_POINTS);
    std::vector<PanelEvent> on = panel->takeEvents();
    EXPECT_EQ(calls(on), kNotified);
    EXPECT_EQ(values(*object).showControlPoints, 1);
    // Where the trace is recorded, each click leaves two events, the trace line first and the host
    // call after it. Elsewhere there is no line to compare.
    if (platform::traceIsRecorded()) {
        ASSERT_EQ(off.size(), 2u);
        EXPECT_EQ(off[0].kind, PanelEvent::Trace);
        EXPECT_EQ(off[0].text, "Points off...\n");
        ASSERT_EQ(on.size(), 2u);
        EXPECT_EQ(on[0].text, "Points on....\n");
    }
}

// The object exists but is never shown. Its stored form must stay the same byte for byte, and the
// clicks must not leave even a trace line.
TEST_F(PropertyPanel, WithNoObjectShownNothingHappens) {
    host::HostObject* object = makeObject(R"({"showControlPoints": 1})");
    const std::vector<uint8_t> before = host.storedForm(*object);
    panel->show(nullptr);
    panel->takeEvents();
    for (int id : {IDC_WIRE_FRAME_MODE, IDC_SHOW_POINTS, IDC_ADD_LINEAR, IDC_ADD_EXTRAPOLATED}) panel->click(id);
    panel->selectListEntry(IDC_PRIMITIVE, 3);
    EXPECT_TRUE(panel->takeEvents().empty());
    EXPECT_EQ(host.storedForm(*object), before);
}

TEST_F(PropertyPanel, MouseMessagesReachTheHostInThePanelsOwnCoordinates) {
    shownObject();
    // Away from the host window's corner, so that converted coordinates would show.
    platform::moveWindow(panel->panelWindow(), {30, 40, 30 + 200, 40 + 400});
    const struct {
        uint32_t message;
        platform::WParam keys;
    } cases[] = {{platform::MsgMouseMove, 0}, {platform::MsgLButtonDown, platform::KeyLeftButton},
                 {platform::MsgLButtonUp, 0}};
    for (const auto& c : cases) {
        // The record keeps everything the host window receives, so it is emptied before each
        // message and filtered by message number afterwards.
        hostWindow.received.clear();
        const platform::LResult answer =
            platform::sendMessage(panel->panelWindow(), c.message, c.keys, platform::packPoint(17, 23));
        std::vector<host::ReceivedMessage> mouse;
        for (const host::ReceivedMessage& m : hostWindow.received)
            if (m.message == c.message) mouse.push_back(m);
        ASSERT_EQ(mouse.size(), 1u) << c.message;
        EXPECT_EQ(mouse[0].w, c.keys);
        // With the panel's corner at (30,40) in the host window, a converted point would arrive as
        // (47,63).
        EXPECT_EQ(platform::pointX(mouse[0].l), 17);
        EXPECT_EQ(platform::pointY(mouse[0].l), 23);
        // For a mouse move the panel also hands back the host window's own answer. The answers to
        // the button messages are not pinned down.
        if (c.message == platform::MsgMouseMove) {
            EXPECT_EQ(answer, host::Panel::kHostAnswer);
        }
    }
}

// ---- the lost-focus echo: what the radius X edit control receives -------------------------
std::vector<host::ReceivedMessage> editCommands;
// At file scope because a window procedure has a fixed signature and gets nothing from the test.
// It must hold the control's own procedure for as long as recordingEdit is installed.
platform::WindowProc editProcedure = nullptr;
// Notes the command messages and passes every message on, so the edit control behaves as before
// while it is watched.
platform::LResult OLV_WINDOW_PROC_CALL recordingEdit(platform::WindowHandle w, uint32_t message, platform::WParam wp,
                                                     platform::LParam lp) {
    if (message == platform::MsgCommand) editCommands.push_back({message, wp, lp});
    return platform::callWindowProc(editProcedure, w, message, wp, lp);
}

TEST_F(PropertyPanel, ALostFocusNotificationIsEchoedToTheEditControl) {
    shownObject();
    platform::WindowHandle edit = panel->control(IDC_RADIUS_X);
    editCommands.clear();
    // The call returns the procedure it replaces, which is needed both for passing messages on and
    // for putting it back at the end.
    editProcedure = platform::setWindowProc(edit, recordingEdit);
    ASSERT_NE(editProcedure, nullptr);
    const auto asL = reinterpret_cast<platform::LParam>(edit);

    // The user leaves the field.
    platform::input::moveFocus(edit);
    // Losing the focus makes the edit control send code 512 to its parent, the panel, which sends
    // the same command back to the control with both parameters unchanged.
    platform::input::moveFocus(panel->control(IDC_RADIUS_Y));
    ASSERT_EQ(editCommands.size(), 1u);
    EXPECT_EQ(editCommands[0].w, platform::packCommand(IDC_RADIUS_X, 512));
    EXPECT_EQ(editCommands[0].l, asL);

    // Other codes, and a code 512 naming no control of the panel, are only routed.
    editCommands.clear();
    platform::sendMessage(panel->panelWindow(), platform::MsgCommand, platform::packCommand(IDC_RADIUS_X, 0x0300), asL);
    // The last parameter still names the edit control here, so it is the id in the command that
    // decides whether the panel echoes it.
    platform::sendMessage(panel->panelWindow(), platform::MsgCommand, platform::packCommand(1234, 512), asL);
    EXPECT_TRUE(editCommands.empty());
    // The same message with the right id and code is echoed even when sent by hand. This shows
    // that the two before it were held back for their code and their id, not for the way they were
    // sent.
    platform::sendMessage(panel->panelWindow(), platform::MsgCommand, platform::packCommand(IDC_RADIUS_X, 512), asL);
    EXPECT_EQ(editCommands.size(), 1u);
    // The panel and its edit control live on until TearDown, so the recorder has to be taken out
    // before the test ends.
    platform::setWindowProc(edit, editProcedure);
}

// enter is the host's way in and checks the described range first, whereas apply reaches the panel
// directly and would store 10.5.
TEST_F(PropertyPanel, TheHostRefusesValuesOutsideAFieldsRangeAndRedrawsAfterAnAcceptedOne) {
    host::HostObject* object = shownObject();
    const int renders = spy->renderCount;
    const host::Panel::Entry tooLarge = panel->enter(IDC_RADIUS_X, 10.5);
    EXPECT_FALSE(tooLarge.accepted);
    EXPECT_NE(tooLarge.refusal.find("outside"), std::string::npos) << tooLarge.refusal;
    EXPECT_FALSE(panel->enter(IDC_RADIAL_DIVISIONS, 1.0).accepted);
    // 0.5 lies inside the 0 to 1 described for the check box, so this refusal cannot come from the
    // range.
    EXPECT_FALSE(panel->enter(IDC_SHOW_POINTS, 0.5).accepted);  // not a numeric field
    EXPECT_EQ(spy->renderCount, renders);
    EXPECT_EQ(values(*object).radiusX, 2.0);

    const host::Panel::Entry fine = panel->enter(IDC_RADIUS_X, 3.5);
    EXPECT_TRUE(fine.accepted);
    EXPECT_EQ(fine.result, kApplied);
    EXPECT_EQ(values(*object).radiusX, 3.5);
    EXPECT_GT(spy->renderCount, renders);
}

TEST_F(PropertyPanel, MathematicallyConstructRunsTheCreationDialogModallyWithoutAParent) {
    host::HostObject* object = shownObject();
    const std::vector<uint8_t> before = host.storedForm(*object);
    // The title and the parent start with values that a correct run cannot leave, so both checks
    // fail if no modal loop ever runs.
    std::string title = "(no modal loop ran)";
    platform::WindowHandle parent = panel->hostWindow();
    // The callback has to be in place before the click, because the click does not return while
    // the modal loop is running.
    platform::input::whenNextModalLoopRuns([&](platform::WindowHandle dialog) {
        title = platform::getWindowText(dialog);
        parent = platform::getParent(dialog);
    });
    panel->click(IDC_CONSTRUCT);  // disabled: the command message alone reaches the panel
    EXPECT_EQ(title, "BSpline Creation");
    EXPECT_EQ(parent, nullptr);
    EXPECT_TRUE(calls(panel->takeEvents()).empty());
    EXPECT_EQ(host.storedForm(*object), before);
}

TEST_F(PropertyPanel, DestroyPanelTakesTheWindowAndALaterCreatePanelMakesANewOne) {
    // Taken beforehand because the panel no longer gives out the handle once its window is
    // destroyed.
    platform::WindowHandle first = panel->panelWindow();
    EXPECT_EQ(panel->destroyPanel(), 0);
    EXPECT_FALSE(platform::isWindow(first));
    EXPECT_EQ(panel->panelWindow(), nullptr);
    ASSERT_TRUE(panel->createPanel());
    // Checked only for not being null: a window system may give a new window the handle value of a
    // destroyed one.
    EXPECT_NE(panel->panelWindow(), nullptr);
}

}  // namespace
