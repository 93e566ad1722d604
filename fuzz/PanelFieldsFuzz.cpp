// libFuzzer target: the property panel as the host meets it, through the object-type
// descriptor: made in a host window, pointed at an object (or at none), its numeric fields
// described and applied with any id and value, its buttons, check box and list clicked, the
// construction dialog opened and cancelled at once, and the panel destroyed and made again in
// between. After every step: describeField answers 1 exactly for the five numeric fields and
// writes no byte past its record, applyField answers 17, every click changes the object as its
// handler says with the host calls it says, and the object's stored form stays whole.
//
// Making a panel or a construction dialog costs as much as hundreds of other inputs (every
// window gets its pixels): the panel made at the start stays for the next inputs, each of which
// shows its own object in it first, as the host does when the selection changes; making the
// panel again and opening the construction dialog happen in one input of kRareInputs, chosen
// by a checksum of the input, so that an input always does the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FieldValues.h"
#include "fuzz/InProcessPlugin.h"
#include "host/bspline/StoredForm.h"
#include "Olvenar/resources/resource.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/support/ByteStream.h"
#include "tests/support/PanelControls.h"

namespace {

constexpr int kLargestSteps = 32;
constexpr size_t kLargestPoints = 12;  // add-point clicks stop here: the work per input
constexpr uint32_t kRareInputs = 1024;
constexpr const auto& kNumericIds = testsupport::kNumericFieldIds;
// The panel's controls, the ids just outside its numeric range, one of another dialog, 0 and -1.
constexpr int32_t kInterestingIds[] = {IDC_RADIUS_X - 1,     IDC_RADIUS_X,        IDC_RADIUS_Y,   IDC_RADIUS_Y + 1,
                                       IDC_RADIAL_DIVISIONS, IDC_WIRE_FRAME_MODE, IDC_PRIMITIVE,  IDC_MODE_LABEL,
                                       IDC_SHOW_POINTS,      IDC_ROTATION,        IDC_RESOLUTION, IDC_START,
                                       IDC_CONSTRUCT,        IDC_ADD_LINEAR,      IDC_ADD_EXTRAPOLATED, 0, -1};

[[noreturn]] void fault(const char* what, int32_t id) {
    std::fprintf(stderr, "%s (control %d)\n", what, id);
    std::abort();
}

struct Host {
    ObjectHostContext context{};
    int notifications = 0;
    platform::WindowHandle window = nullptr;
    void* panel = nullptr;
    void* object = nullptr;
    void* shown = nullptr;
} state;

int32_t OLV_CALL hostCallback(void*, int32_t, int32_t) { return 0; }
int32_t OLV_CALL fillObjectInfo(void*, ObjectInfo*) { return 0; }
int32_t OLV_CALL objectChanged(void*, int32_t code) {
    if (code != ChangeCodeObjectChanged) fault("notifyChanged with another code than ChangeCodeObjectChanged", code);
    ++state.notifications;
    return 0;
}

// The last mouse message the host's window heard.
struct HeardMessage {
    uint32_t message = 0;
    platform::WParam w = 0;
    platform::LParam l = 0;
} heard;

platform::LResult OLV_WINDOW_PROC_CALL hostWindowProcedure(platform::WindowHandle, uint32_t message, platform::WParam w,
                                                           platform::LParam l) {
    if (message == platform::MsgMouseMove || message == platform::MsgLButtonDown || message == platform::MsgLButtonUp)
        heard = {message, w, l};
    return 0;
}

bool sameValues(const host::BSplineValues& a, const host::BSplineValues& b) {
    // Bit for bit: a NaN coordinate is the same NaN.
    return a.points.size() == b.points.size() &&
           (a.points.empty() ||
            std::memcmp(a.points.data(), b.points.data(), a.points.size() * sizeof a.points[0]) == 0) &&
           std::memcmp(&a.radiusX, &b.radiusX, sizeof a.radiusX) == 0 &&
           std::memcmp(&a.radiusY, &b.radiusY, sizeof a.radiusY) == 0 && a.radialDivisions == b.radialDivisions &&
           a.primitive == b.primitive && a.wireFrameMode == b.wireFrameMode &&
           a.showControlPoints == b.showControlPoints && a.crossSectionRotation == b.crossSectionRotation &&
           a.resolution == b.resolution;
}

host::BSplineValues values(ObjectTypeDescriptor& d) {
    // The stored form, written into room made once.
    static testsupport::ByteStream form(64 * 1024);
    form.clear();
    d.writeObject(state.object, testsupport::ByteStream::write, &form);
    const auto decoded = host::decodeStoredForm(form.bytes());
    if (!decoded) fault("the object's stored form is no longer whole", 0);
    return *decoded;
}

void makeObject(ObjectTypeDescriptor& d, FuzzedDataProvider& in) {
    state.object = d.createObject(&state.context);
    if (state.object == nullptr) fault("createObject answered null", 0);
    host::BSplineValues v = values(d);  // the plug-in's own values for what is not fuzzed
    v.points.clear();
    const size_t points = in.ConsumeIntegralInRange<size_t>(0, 5);
    for (size_t i = 0; i < points; ++i)
        v.points.push_back({fuzzing::pickDouble(in), in.ConsumeFloatingPointInRange<double>(-30, 30), 0.5 * i});
    v.wireFrameMode = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, 2) : fuzzing::pickInt(in);
    v.showControlPoints = in.ConsumeBool() ? in.ConsumeIntegralInRange<int32_t>(0, 1) : fuzzing::pickInt(in);
    v.primitive = in.ConsumeIntegralInRange<int32_t>(-1, 4);
    const std::vector<uint8_t> form = host::encodeStoredForm(v);
    testsupport::ByteStream stream(form.data(), form.size());
    d.readObject(state.object, testsupport::ByteStream::read, &stream, 0);
}

platform::WindowHandle panelWindow() { return platform::findChildWindow(state.window, nullptr, nullptr); }
platform::WindowHandle control(int id) {
    platform::WindowHandle panel = panelWindow();
    return panel != nullptr ? platform::getDialogItem(panel, id) : nullptr;
}

void describe(ObjectTypeDescriptor& d, int32_t id, void* object) {
    // The record and a guard stretch behind it, in a pattern.
    uint8_t record[sizeof(NumericFieldInfo) + 16];
    for (size_t i = 0; i < sizeof record; ++i) record[i] = static_cast<uint8_t>(0xA5 ^ i);
    const int32_t result = d.describeField(object, id, reinterpret_cast<NumericFieldInfo*>(record));
    for (size_t i = sizeof(NumericFieldInfo); i < sizeof record; ++i)
        if (record[i] != static_cast<uint8_t>(0xA5 ^ i)) fault("describeField wrote past its record", id);
    bool numeric = false;
    for (int32_t n : kNumericIds) numeric |= n == id;
    const int32_t expected = state.panel != nullptr && object != nullptr && numeric ? 1 : 0;
    if (result != expected) fault("describeField answered otherwise than for its field", id);
    NumericFieldInfo info;
    std::memcpy(&info, record, sizeof info);
    if (result == 1 && !(info.header == 100 && info.minimum < info.maximum))
        fault("a numeric field's range is wrong", id);
}

void apply(ObjectTypeDescriptor& d, int32_t id, double value, void* object) {
    const int32_t result = d.applyField(object, id, value);
    const int32_t expected = state.panel != nullptr ? ApplyFieldAnswer : 0;
    if (result != expected) fault("applyField answered otherwise than ApplyFieldAnswer, or than 0 with no panel", id);
}

// A click on control `id` and what it must do to the shown object, with its host calls.
void click(ObjectTypeDescriptor& d, int id, FuzzedDataProvider& in) {
    const bool active = state.panel != nullptr && state.shown != nullptr;
    const host::BSplineValues before = values(d);
    if ((id == IDC_ADD_LINEAR || id == IDC_ADD_EXTRAPOLATED) && before.points.size() >= kLargestPoints) return;
    const int notified = state.notifications;
    int listItem = -2;
    platform::WindowHandle target = control(id);
    const platform::LResult selected =
        target != nullptr && id == IDC_PRIMITIVE ? platform::sendMessage(target, platform::MsgComboGetCurSel, 0, 0) : -1;
    if (id == IDC_PRIMITIVE) {
        listItem = in.ConsumeIntegralInRange<int>(0, 3);  // the entries a user can pick
        if (target != nullptr) platform::input::selectListItem(target, listItem);
    } else if (id == IDC_CONSTRUCT) {
        // The construction dialog runs modally; with no script its user cancels it at once.
        if (platform::WindowHandle panel = panelWindow())
            platform::sendMessage(panel, platform::MsgCommand, platform::packCommand(id, platform::NotifyButtonClicked),
                                  reinterpret_cast<platform::LParam>(target));
    } else if (target != nullptr) {
        platform::input::clickButton(target);
    }
    const host::BSplineValues after = values(d);
    int expectedNotifications = 0;
    host::BSplineValues expected = before;
    if (active && id == IDC_WIRE_FRAME_MODE && before.wireFrameMode >= 0 && before.wireFrameMode <= 2) {
        expected.wireFrameMode = (before.wireFrameMode + 1) % 3;
        expectedNotifications = 1;
    }
    if (active && id == IDC_SHOW_POINTS) {
        expected.showControlPoints = before.showControlPoints != 0 ? 0 : 1;
        expectedNotifications = before.showControlPoints != 0 ? 0 : 1;  // turning off redraws the views instead
    }
    if (active && (id == IDC_ADD_LINEAR || id == IDC_ADD_EXTRAPOLATED)) {
        if (after.points.size() != before.points.size() + 1) fault("adding a point did not add one", id);
        expected.points = after.points;
        expectedNotifications = 1;
    }
    // Picking the entry already selected is no change of selection.
    if (active && id == IDC_PRIMITIVE && selected != listItem) expected.primitive = listItem;
    if (!sameValues(after, expected)) fault("a click changed the object otherwise", id);
    if (state.notifications - notified != expectedNotifications) fault("a click notified the host otherwise", id);
}

// A mouse message in the panel goes on to the host's window as it came; a command of any
// control and notification changes nothing the host can see but what a click would.
void mouseOrCommand(FuzzedDataProvider& in) {
    platform::WindowHandle panel = panelWindow();
    if (panel == nullptr) return;
    if (in.ConsumeBool()) {
        static const uint32_t messages[] = {platform::MsgMouseMove, platform::MsgLButtonDown, platform::MsgLButtonUp};
        const uint32_t message = messages[in.ConsumeIntegralInRange<int>(0, 2)];
        const platform::WParam w = in.ConsumeIntegralInRange<platform::WParam>(0, 3);
        const platform::LParam l = platform::packPoint(in.ConsumeIntegralInRange<int>(-5, 300), in.ConsumeIntegralInRange<int>(-5, 500));
        heard = {};
        platform::sendMessage(panel, message, w, l);
        if (heard.message != message || heard.w != w || heard.l != l) fault("a mouse message did not reach the host's window", 0);
        return;
    }
    // An edit field losing the focus, or any other notification of a field or label.
    static const int ids[] = {IDC_RADIUS_X,     IDC_RADIUS_Y,     IDC_RADIAL_DIVISIONS,
                              IDC_ROTATION,     IDC_RESOLUTION,   IDC_RADIUS_X - 1,
                              IDC_RADIUS_Y + 1, IDC_MODE_LABEL,   IDC_START};
    const int id = ids[in.ConsumeIntegralInRange<int>(0, 8)];
    const uint32_t code = in.ConsumeBool() ? platform::NotifyEditKillFocus : in.ConsumeIntegralInRange<uint32_t>(0, 0x400);
    platform::sendMessage(panel, platform::MsgCommand, platform::packCommand(id, code),
                          reinterpret_cast<platform::LParam>(platform::getDialogItem(panel, id)));
}

void createPanel(ObjectTypeDescriptor& d) {
    state.panel = d.createPanel(state.window);
    if (state.panel == nullptr || panelWindow() == nullptr) fault("createPanel made no panel", 0);
    state.shown = nullptr;
}

void destroyPanel(ObjectTypeDescriptor& d) {
    if (d.destroyPanel(state.panel) != 0) fault("destroyPanel answered non-zero", 0);
    state.panel = nullptr;
    state.shown = nullptr;
    if (panelWindow() != nullptr) fault("destroyPanel left the panel's window", 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ObjectTypeDescriptor& d = fuzzing::objectType();
    FuzzedDataProvider in(data, size);
    uint32_t checksum = 2166136261u;
    for (size_t i = 0; i < size; ++i) checksum = (checksum ^ data[i]) * 16777619u;
    const bool rare = checksum % kRareInputs == 0;
    state.context.hostCallback = hostCallback;
    state.context.fillObjectInfo = fillObjectInfo;
    state.context.objectChanged = objectChanged;
    state.notifications = 0;
    if (state.window == nullptr)
        state.window = platform::createWindow("Properties", hostWindowProcedure, {0, 0, 240, 480});
    if (state.panel == nullptr) createPanel(d);
    makeObject(d, in);
    d.showObjectInPanel(state.object);
    state.shown = state.object;

    const int clickIds[] = {IDC_WIRE_FRAME_MODE, IDC_SHOW_POINTS,      IDC_PRIMITIVE,
                            IDC_ADD_LINEAR,      IDC_ADD_EXTRAPOLATED, IDC_CONSTRUCT};
    for (int step = 0; step < kLargestSteps && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange<int>(0, 9)) {
        case 0:
        case 1: {
            const int32_t id = in.ConsumeBool() ? kInterestingIds[in.ConsumeIntegralInRange<size_t>(
                                                      0, sizeof kInterestingIds / sizeof kInterestingIds[0] - 1)]
                                                : in.ConsumeIntegral<int32_t>();
            if (in.ConsumeBool()) describe(d, id, state.shown);
            else apply(d, id, fuzzing::pickDouble(in), state.shown);
            break;
        }
        case 2:
        case 3:
        case 4: {
            const int id = clickIds[in.ConsumeIntegralInRange<int>(0, 5)];
            if (id != IDC_CONSTRUCT || rare) click(d, id, in);
            break;
        }
        case 5:
            // Nothing shown, or the object again.
            state.shown = in.ConsumeBool() ? nullptr : state.object;
            d.showObjectInPanel(state.shown);
            break;
        case 6:
            if (!rare) break;
            destroyPanel(d);
            // The callbacks with no panel at all.
            describe(d, kNumericIds[in.ConsumeIntegralInRange<int>(0, 4)], state.object);
            apply(d, kNumericIds[in.ConsumeIntegralInRange<int>(0, 4)], fuzzing::pickDouble(in), state.object);
            d.showObjectInPanel(state.object);
            createPanel(d);
            if (in.ConsumeBool()) {
                d.showObjectInPanel(state.object);
                state.shown = state.object;
            }
            break;
        case 7:
            describe(d, kNumericIds[in.ConsumeIntegralInRange<int>(0, 4)], state.shown);
            break;
        case 8:
            mouseOrCommand(in);
            break;
        case 9:
            // The object shown is deleted with the panel not told first: the panel forgets it,
            // and its clicks reach no object until the host shows the next one.
            d.deleteObject(state.object);
            state.shown = nullptr;
            makeObject(d, in);
            break;
        }
    }
    // The host shows nothing before it deletes the object shown.
    d.showObjectInPanel(nullptr);
    state.shown = nullptr;
    d.deleteObject(state.object);
    state.object = nullptr;
    platform::takeTraceLines();
    return 0;
}
