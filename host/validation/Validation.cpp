/*
 * Judges a plug-in library by loading it and driving its exported functions, its object type and
 * its panel. Each check takes the library's path, loads the plug-in for itself and returns either
 * a pass or the first failure as text. checkExports and checkHandshake work on the bare library;
 * the others go through Loaded and stop at its problem text. Stored forms serve as the measure of
 * an object's state: equal bytes before and after count as no change. conformanceChecks offers the
 * checks as a table for a caller to run.
 */
#include "host/validation/Validation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/plugin/ByteStreams.h"
#include "host/views/HostWindow.h"
#include "host/panel/Panel.h"
#include "host/plugin/ReferenceHost.h"
#include "host/validation/BSplineChecks.h"
#include "platform/Input.h"

namespace host {
namespace {

CheckOutcome pass(const std::string& detail) { return {true, detail}; }
CheckOutcome fail(const std::string& detail) { return {false, detail}; }

// A loaded plug-in whose object type accepted its descriptor, or why not.
struct Loaded {
    ReferenceHost host;
    // Empty means that the host is ready. A check must look at this before it touches the host,
    // since the constructor reports a failed load in no other way.
    std::string problem;
    explicit Loaded(const std::string& path) {
        if (!host.load(path)) problem = "cannot load: " + host.error();
        else if (!host.hasObjectType()) problem = "no object type accepted its descriptor";
    }
};

// ---- the checks ---------------------------------------------------------------------------
CheckOutcome checkExports(const std::string& path) {
    PluginLibrary library;
    // Finding the exports is left to load, whose error text becomes the detail of the failure.
    if (!library.load(path)) return fail(library.error());
    return pass("GetDLLInfo and GetInterfaceFunctions found");
}

CheckOutcome checkHandshake(const std::string& path) {
    PluginLibrary library;
    if (!library.load(path)) return fail(library.error());
    PluginInfo* info = nullptr;
    if (library.getDLLInfo(&info) != 1 || info == nullptr) return fail("GetDLLInfo did not answer 1 with a record");
    if (info->infoVersion != PluginInfoVersion) return fail("PluginInfo version " + std::to_string(info->infoVersion));
    // The bound keeps a nonsense count from steering the loop over the extensions below.
    const int count = info->extensionCount;
    if (count < 1 || count > 64) return fail("extension count " + std::to_string(count));
    // Index 0 is valid here, as count is at least 1, so the null record is the only reason left
    // for a refusal.
    if (library.getInterfaceFunctions(0, nullptr) != ErrNullRecord) return fail("a null record was not refused");
    // Real memory for a plug-in that writes in spite of a bad index. The two calls probe just
    // outside either end: with 3 extensions, the indexes -1 and 3.
    uint8_t spare[1024] = {};
    if (library.getInterfaceFunctions(-1, spare) != ErrBadIndex || library.getInterfaceFunctions(count, spare) != ErrBadIndex)
        return fail("an index outside the extensions was not refused with ErrBadIndex");
    for (int i = 0; i < count; ++i) {
        const int kind = info->extensions[i].kind, version = info->extensions[i].version;
        // Only these two kinds have a record whose size is known here; extensions of another kind
        // are passed over without a failure.
        if (kind != ExtensionKindObjectType && kind != ExtensionKindScene) continue;
        // The smallest record is the one this host writes: the plug-in fills that much of it.
        const uint32_t minimum = kind == ExtensionKindObjectType ? sizeof(ObjectTypeDescriptor) : sizeof(SceneDescriptor);
        // Each case spoils one thing at most: a size one byte short, then a version 100 too high,
        // then one 100 too low. The last claims 200 bytes more than the minimum with the right
        // version and must be accepted, as a newer host with a longer record would need.
        struct Case {
            uint32_t size;
            int32_t version;
            int expected;
        } cases[] = {{minimum - 1, version, ErrRecordSize},
                     {minimum, version + 100, ErrVersion},
                     {minimum, version - 100, ErrVersion},
                     {minimum + 200, version, 0}};
        for (const Case& c : cases) {
            // The buffer is longer than the largest size claimed. In the accepted case minimum +
            // 200 bytes are claimed, so the last 200 keep the 0xA5 pattern and show a write past
            // the end.
            std::vector<uint8_t> record(minimum + 400, 0xA5);
            // The size goes into bytes 0 to 3 and the version into bytes 4 to 7, before the copy
            // is taken, so that `before` is exactly what the plug-in was given.
            std::memcpy(record.data(), &c.size, 4);
            std::memcpy(record.data() + 4, &c.version, 4);
            const std::vector<uint8_t> before = record;
            const int result = library.getInterfaceFunctions(i, record.data());
            const std::string which = "extension " + std::to_string(i) + " record of " + std::to_string(c.size) +
                                      " bytes, version " + std::to_string(c.version);
            if (result != c.expected)
                return fail(which + " answered " + std::to_string(result) + ", not " + std::to_string(c.expected));
            // A refusal must leave the whole buffer alone, while an accepted record may be filled
            // up to its stated size.
            if (c.expected != 0 && record != before) return fail(which + ": a refused record was written");
            if (c.expected == 0 && !std::equal(record.begin() + c.size, record.end(), before.begin() + c.size))
                return fail(which + ": written beyond its size");
        }
    }
    return pass(std::to_string(count) + " extensions; sizes, versions and indexes judged");
}

CheckOutcome checkObjects(const std::string& path) {
    Loaded l(path);
    if (!l.problem.empty()) return fail(l.problem);
    // Ids are kept rather than pointers because deletion goes by id. All 50 objects exist together
    // before the first one is deleted.
    std::vector<int32_t> ids;
    for (int i = 0; i < 50; ++i) {
        HostObject* object = l.host.createObject();
        if (object == nullptr) return fail("createObject answered null");
        ids.push_back(object->id);
    }
    for (int32_t id : ids) l.host.deleteObject(id);
    return pass("50 objects created, reset and deleted");
}

CheckOutcome checkStoreLoad(const std::string& path) {
    Loaded l(path);
    if (!l.problem.empty()) return fail(l.problem);
    HostObject* first = l.host.createObject();
    HostObject* second = l.host.createObject();
    if (first == nullptr || second == nullptr) return fail("createObject answered null");
    const std::vector<uint8_t> stored = l.host.storedForm(*first);
    if (!l.host.error().empty()) return fail(l.host.error());
    if (l.host.readStoredForm(*second, stored) == 0) return fail("its own stored form was refused");
    if (l.host.storedForm(*second) != stored) return fail("store, load, store gave other bytes");
    // The same bytes are now fed to the plug-in's own readObject through a stream that hands them
    // over in small pieces. This catches a reader that takes a short read for the end of the data.
    MemoryStream trickle;
    trickle.bytes = stored;
    trickle.writing = false;
    trickle.smallReads = true;
    HostObject* third = l.host.createObject();
    if (l.host.objectType().readObject(third->pluginObject, MemoryStream::transfer, &trickle, 0) == 0)
        return fail("a form handed over a few bytes at a time was refused");
    if (l.host.storedForm(*third) != stored) return fail("a form handed over a few bytes at a time read back otherwise");
    return pass(std::to_string(stored.size()) + " bytes identical, also in " + std::to_string(trickle.calls) + " small reads");
}

CheckOutcome checkDamagedForms(const std::string& path) {
    Loaded l(path);
    if (!l.problem.empty()) return fail(l.problem);
    HostObject* object = l.host.createObject();
    if (object == nullptr) return fail("createObject answered null");
    const std::vector<uint8_t> whole = l.host.storedForm(*object);
    // Truncated: every shorter form is refused and leaves the object as it was.
    for (size_t n = 0; n < whole.size(); ++n) {
        // n starts at 0, the empty form, and stops one byte short of the whole: a form of 10 bytes
        // gives 10 cuts, of 0 to 9 bytes.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(n));
        bool damaged = false;
        l.host.readStoredForm(*object, cut, &damaged);
        // The object is compared before the refusal is judged, so a cut form that was both
        // accepted and changed something is reported as a change.
        if (l.host.storedForm(*object) != whole) return fail("a form cut to " + std::to_string(n) + " bytes changed the object");
        if (!damaged) return fail("a form cut to " + std::to_string(n) + " bytes was accepted");
    }
    // Random: whatever is refused leaves the object as it was.
    std::mt19937 random(20260);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        // Lengths run from 0 to 199. The seed is fixed, so the same forms come up on each run and
        // a failure can be repeated.
        std::vector<uint8_t> bytes(random() % 200);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        // A small count where a form starts with a version byte and a 32-bit count, as BSpline's does.
        if (round % 3 == 0 && bytes.size() >= 5) bytes[1] = bytes[2] = bytes[3] = bytes[4] = 0;
        // Taken anew in each round: an accepted random form may change the object, and the next
        // refusal is then measured against that new state.
        const std::vector<uint8_t> before = l.host.storedForm(*object);
        bool damaged = false;
        l.host.readStoredForm(*object, bytes, &damaged);
        if (damaged) {
            ++refused;
            if (l.host.storedForm(*object) != before) return fail("a refused random form changed the object");
        }
    }
    return pass(std::to_string(whole.size()) + " truncations and 400 random forms (" + std::to_string(refused) +
                " refused) left the object whole");
}

struct TextScan {
    bool nonFinite = false;
    size_t longest = 0, pieces = 0;
    // The export callback. The plug-in passes `context` back untouched, which is how a static
    // function reaches the scan it belongs to.
    static void OLV_CALL take(void* context, const char* text) {
        auto* s = static_cast<TextScan*>(context);
        ++s->pieces;
        const size_t n = std::strlen(text);
        s->longest = std::max(s->longest, n);
        if (std::strstr(text, "nan") != nullptr || std::strstr(text, "inf") != nullptr) s->nonFinite = true;
    }
};

struct FrameCount {
    int32_t vectors = 0, edges = 0;
    bool outside = false;
    // Must be set before the build starts, because addEdge compares against it during the calls;
    // left at 0, it would mark each edge as outside.
    int32_t limit = 0;
    static void OLV_CALL addVector(void* f, double, double, double) { ++static_cast<FrameCount*>(f)->vectors; }
    static void OLV_CALL addEdge(void* f, int32_t a, int32_t b) {
        auto* frame = static_cast<FrameCount*>(f);
        ++frame->edges;
        // With a limit of 4 the indexes 0 to 3 are good. The limit is the announced total, not the
        // vectors added so far, so an edge may come before the vectors it names.
        if (a < 0 || b < 0 || a >= frame->limit || b >= frame->limit) frame->outside = true;
    }
};

// What the host sees of an object with the values it holds now: the wire-frame's counts agree
// with its calls and name only vectors that exist, and the export text is finite and in pieces
// that fit the plug-in's buffer. Empty when it is so, else what is not.
std::string judgeOutputs(ObjectTypeDescriptor& d, HostObject& object, uint32_t flags) {
    // Starting at -1 exposes a plug-in that leaves the counts unfilled, since the number of calls
    // can never be negative.
    int32_t vectors = -1, edges = -1;
    d.countWireFrame(object.pluginObject, &vectors, &edges);
    FrameCount frame;
    frame.limit = vectors;
    d.buildWireFrame(object.pluginObject, &frame, FrameCount::addVector, FrameCount::addEdge);
    // This comes before the test of `outside`: only once the calls match the counts does the limit
    // stand for vectors that were really added.
    if (frame.vectors != vectors || frame.edges != edges)
        return "counts " + std::to_string(vectors) + "/" + std::to_string(edges) + " but calls " +
               std::to_string(frame.vectors) + "/" + std::to_string(frame.edges);
    if (frame.outside) return "an edge names a vector that does not exist";
    TextScan text;
    d.setObjectFlags(object.pluginObject, 0, flags);
    d.exportObject(object.pluginObject, &text, "validated", TextScan::take);
    if (text.nonFinite) return "export text holds nan or inf";
    // A piece of 2047 characters fills 2048 bytes with its terminating null and passes; one of
    // 2048 characters fails.
    if (text.longest >= 2048) return "a text piece of " + std::to_string(text.longest) + " characters";
    return "";
}

// The numeric fields the type describes for an object without a panel: ids 1 to 0xFFFF, the
// first 64 of them (more would make the rounds long, not the check stronger).
std::vector<std::pair<int32_t, NumericFieldInfo>> describedFields(ObjectTypeDescriptor& d, HostObject& object) {
    std::vector<std::pair<int32_t, NumericFieldInfo>> fields;
    // Both entries are optional. Without either one the list stays empty, and checkFieldValues
    // still judges the object's outputs as they are.
    if (d.describeField == nullptr || d.applyField == nullptr) return fields;
    for (int32_t id = 1; id <= 0xFFFF && fields.size() < 64; ++id) {
        NumericFieldInfo info{};
        // Fields with an infinite, nan or reversed range are left out, because the distribution in
        // checkFieldValues needs finite bounds in order.
        if (d.describeField(object.pluginObject, id, &info) == 1 && std::isfinite(info.minimum) &&
            std::isfinite(info.maximum) && info.minimum <= info.maximum)
            fields.push_back({id, info});
    }
    return fields;
}

// Random values of every field, 300 times. They reach the object through its stored form where
// the host knows the type's form (BSpline), else through the numeric fields the type describes,
// each value in its range or as far outside it.
CheckOutcome checkFieldValues(const std::string& path) {
    Loaded l(path);
    if (!l.problem.empty()) return fail(l.problem);
    HostObject* object = l.host.createObject();
    if (object == nullptr) return fail("createObject answered null");
    ObjectTypeDescriptor& d = l.host.objectType();
    constexpr int kRounds = 300;
    if (isBSplineType(d)) {
        // Made in advance and used by index, so the round number in a failure names the form that
        // caused it.
        const std::vector<std::vector<uint8_t>> forms = randomBSplineForms(kRounds);
        for (int round = 0; round < kRounds; ++round) {
            if (l.host.readStoredForm(*object, forms[static_cast<size_t>(round)]) == 0)
                return fail("a well-formed form was refused");
            // The flags alternate between 0 and 1, so the export is judged under both.
            const std::string problem = judgeOutputs(d, *object, static_cast<uint32_t>(round % 2));
            if (!problem.empty()) return fail(problem + " (round " + std::to_string(round) + ")");
        }
        return pass("300 objects: counts agree with calls, no nan or inf in export text");
    }
    const std::vector<std::pair<int32_t, NumericFieldInfo>> fields = describedFields(d, *object);
    std::mt19937 random(4711);
    for (int round = 0; round < kRounds; ++round) {
        for (const auto& [id, info] : fields) {
            const double span = info.maximum - info.minimum;
            // Reaches one span and 1 more beyond either end: a range of 0 to 10 is drawn from -11
            // to 21, so about a third of the values lie inside. The extra 1 keeps the interval
            // from being empty when minimum and maximum are equal.
            std::uniform_real_distribution<double> value(info.minimum - span - 1.0, info.maximum + span + 1.0);
            // The answer is not looked at: the plug-in may take, limit or refuse the value, and
            // only the outputs that follow are judged.
            d.applyField(object->pluginObject, id, value(random));
        }
        const std::string problem = judgeOutputs(d, *object, static_cast<uint32_t>(round % 2));
        if (!problem.empty()) return fail(problem + " (round " + std::to_string(round) + ")");
    }
    const char* described = fields.size() == 1 ? " described field" : " described fields";
    return pass("300 objects over " + std::to_string(fields.size()) + described +
                ": counts agree with calls, no nan or inf in export text");
}

CheckOutcome checkUnknownIds(const std::string& path) {
    Loaded l(path);
    if (!l.problem.empty()) return fail(l.problem);
    HostObject* object = l.host.createObject();
    if (object == nullptr) return fail("createObject answered null");
    ObjectTypeDescriptor& d = l.host.objectType();
    const std::vector<uint8_t> before = l.host.storedForm(*object);
    // The last entry is the smallest 32-bit value, written as a subtraction because its magnitude
    // does not fit a positive int32_t.
    for (int32_t id : {-1, 0, 7, 999, 12345, 0x7FFFFFFF, -0x7FFFFFFF - 1}) {
        NumericFieldInfo info{};
        // Null entries are skipped here and below, so a plug-in is judged only on the functions it
        // offers.
        if (d.describeField != nullptr && d.describeField(object->pluginObject, id, &info) != 0)
            return fail("describeField(" + std::to_string(id) + ") answered non-zero");
        if (d.applyField != nullptr && d.applyField(object->pluginObject, id, 1.5) != 0)
            return fail("applyField(" + std::to_string(id) + ") answered non-zero");
        if (d.objectQuery != nullptr && d.objectQuery(object->pluginObject, id) != 0)
            return fail("objectQuery(" + std::to_string(id) + ") answered non-zero");
        // The second argument follows the low byte of the id: 7 gives 1007 and -1 gives 1255.
        if (l.host.hasScene() && l.host.scene().onEvent(id, 1000 + (id & 0xFF)) != 0)
            return fail("an unknown scene event answered non-zero");
    }
    // Answering 0 is not enough; the object must also store the same bytes as before the calls.
    if (l.host.storedForm(*object) != before) return fail("an unknown id changed the object");
    return pass("describeField, applyField, objectQuery and scene events answer 0");
}

platform::LResult OLV_WINDOW_PROC_CALL parentProcedure(platform::WindowHandle window, uint32_t message,
                                                      platform::WParam w, platform::LParam l) {
    // The window only has to exist as a parent for panels, so each message gets the default
    // answer.
    return defaultWindowResult(window, message, w, l);
}

// The numeric-field protocol once, with the record followed by a guard stretch in a pattern:
// the answer, or -1 when the plug-in wrote past the record's 76 bytes.
int32_t describeGuarded(Panel& panel, int32_t id, NumericFieldInfo* info) {
    uint8_t record[sizeof(NumericFieldInfo) + 32];
    // The pattern differs from byte to byte, so a stray run of one repeated value, such as zeros,
    // can match it in one place at most. The last 32 bytes are the guard.
    for (size_t i = 0; i < sizeof record; ++i) record[i] = static_cast<uint8_t>(0x5A ^ i);
    const int32_t answer = panel.describe(id, reinterpret_cast<NumericFieldInfo*>(record));
    for (size_t i = sizeof(NumericFieldInfo); i < sizeof record; ++i)
        if (record[i] != static_cast<uint8_t>(0x5A ^ i)) return -1;
    // Bytes the plug-in did not write still hold the pattern, so a caller must go by the answer
    // before it uses `info`. On -1 `info` is left untouched.
    std::memcpy(info, record, sizeof *info);
    return answer;
}

bool isRange(const NumericFieldInfo& info) {
    // The value has to be finite but may lie outside the range; workPanel tests that separately
    // once it has entered a minimum.
    return std::isfinite(info.minimum) && std::isfinite(info.maximum) && std::isfinite(info.value) &&
           info.minimum <= info.maximum;
}

// A panel in a host window worked as a host and its user work it: an object shown; every
// control id of the panel asked to describe itself; each numeric field set to its minimum as a
// host enters it, then back; every other control clicked (a dialog that opens is cancelled at
// once) and every entry of a list picked; the object still stores and loads; the panel
// destroyed. Empty when it all went as a host expects, else what did not; `done` says what ran.
std::string workPanel(ReferenceHost& host, HostObject& object, std::string& done) {
    Panel panel(host);
    if (panel.panel() == nullptr) return "createPanel made no panel in a host window, though it made one before";
    platform::WindowHandle panelWindow = panel.panelWindow();
    if (panelWindow == nullptr) return "the panel has no window inside the host's window";
    panel.show(&object);
    // The yardstick for the numeric fields, taken before anything is entered or clicked.
    const std::vector<uint8_t> original = host.storedForm(object);

    std::vector<int32_t> fields, controls;
    // The host cannot know which ids a panel uses, so it asks for the whole range. An id that
    // describes itself becomes a field, and only otherwise is it looked up as a control, so no id
    // lands in both lists and fields are not clicked.
    for (int32_t id = 1; id <= 0xFFFF; ++id) {
        NumericFieldInfo info{};
        const int32_t answer = describeGuarded(panel, id, &info);
        if (answer == -1) return "describeField(" + std::to_string(id) + ") wrote past the 76-byte record";
        if (answer == 1) {
            if (!isRange(info)) return "field " + std::to_string(id) + " is described with no finite range";
            fields.push_back(id);
        } else if (platform::getDialogItem(panelWindow, id) != nullptr) {
            controls.push_back(id);
        }
    }
    for (int32_t id : fields) {
        NumericFieldInfo before{}, after{};
        describeGuarded(panel, id, &before);
        if (!panel.enter(id, before.minimum).accepted) return "field " + std::to_string(id) + " refused its own minimum";
        // The field need not describe exactly the minimum afterwards, only a value inside the
        // range, which leaves room for a plug-in that rounds.
        if (describeGuarded(panel, id, &after) != 1 || !isRange(after) || after.value < after.minimum ||
            after.value > after.maximum)
            return "field " + std::to_string(id) + " set to its minimum describes a value outside its range";
        // Each field is put back before the next one is tried, so the byte comparison after the
        // loop can expect the original form.
        panel.apply(id, before.value);
    }
    if (host.storedForm(object) != original) return "the numeric fields set back to their values left the object changed";

    int picked = 0;
    const auto noUser = [](platform::WindowHandle) {};  // a dialog that opens is closed at once
    for (int32_t id : controls) {
        // Armed before each click, and again before each pick below, because either may open a
        // dialog that would otherwise wait for a user who is not there.
        platform::input::whenNextModalLoopRuns(noUser);
        panel.click(id);
        // Looked up after the click, since the click itself may have removed or replaced the
        // control; one that is gone counts as having no entries.
        platform::WindowHandle control = platform::getDialogItem(panelWindow, id);
        // A list answers with its number of entries; other controls with 0.
        const platform::LResult entries =
            control != nullptr ? platform::sendMessage(control, platform::MsgComboGetCount, 0, 0) : 0;
        // At most 64 entries are picked from one list: of 100, those at 0 to 63. An answer of zero
        // or less gives no turns.
        for (int index = 0; index < entries && index < 64; ++index, ++picked) {
            platform::input::whenNextModalLoopRuns(noUser);
            panel.selectListEntry(id, index);
        }
    }
    const std::vector<uint8_t> worked = host.storedForm(object);
    // Clicks may rightly change the object, so `original` no longer applies. Instead the new form
    // must load into a second object and come out the same.
    HostObject* copy = host.createObject();
    if (copy == nullptr || host.readStoredForm(*copy, worked) == 0 || host.storedForm(*copy) != worked)
        return "after the clicks the object's stored form does not load back";
    // Working the other controls must not cost the panel its fields: each one found at the start
    // must still describe itself with a finite range.
    for (int32_t id : fields) {
        NumericFieldInfo info{};
        if (describeGuarded(panel, id, &info) != 1 || !isRange(info))
            return "after the clicks field " + std::to_string(id) + " is no longer described";
    }
    // The object is taken off the panel before the panel is destroyed, and only then can the
    // host's window be expected to have no child left.
    panel.show(nullptr);
    if (panel.destroyPanel() != 0) return "destroyPanel answered non-zero";
    if (platform::findChildWindow(panel.hostWindow(), nullptr, nullptr) != nullptr)
        return "destroyPanel left a window in the host's window";
    // Filled only on success; on the earlier returns the caller uses the problem text and ignores
    // this.
    done = std::to_string(fields.size()) + " numeric fields described and set, " + std::to_string(controls.size()) +
           " controls clicked, " + std::to_string(picked) + " list entries picked";
    return "";
}

CheckOutcome checkPanel(const std::string& path) {
    Loaded l(path);
    if (!l.problem.empty()) return fail(l.problem);
    ObjectTypeDescriptor& d = l.host.objectType();
    // Without both entries there is nothing to test, and that counts as a pass: a panel that could
    // not be destroyed again is not made.
    if (d.createPanel == nullptr || d.destroyPanel == nullptr) return pass("no panel entries");
    HostObject* object = l.host.createObject();
    platform::WindowHandle parent = platform::createWindow("validate", parentProcedure, {0, 0, 320, 240});
    int made = 0;
    for (int round = 0; round < 3; ++round) {
        // The first round offers no parent window and the other two a real one, so `made` ends
        // between 0 and 3. A null answer is allowed and goes to destroyPanel like a panel would.
        void* panel = d.createPanel(round == 0 ? nullptr : parent);
        if (panel != nullptr) ++made;
        if (d.showObjectInPanel != nullptr && object != nullptr) d.showObjectInPanel(object->pluginObject);
        d.destroyPanel(panel);
    }
    platform::destroyWindow(parent);
    if (d.destroyPanel(nullptr) != 0) return fail("destroyPanel(null) answered non-zero");
    // A plug-in that never made a panel passes here; once it has made one, workPanel demands
    // another.
    if (made == 0) return pass("no panel made; the entries answer as for no panel");
    std::string worked;
    if (object == nullptr) return fail("createObject answered null");
    // Runs after the rounds above, so it also shows that a panel can be made again once earlier
    // ones are destroyed.
    const std::string problem = workPanel(l.host, *object, worked);
    if (!problem.empty()) return fail(problem);
    return pass(std::to_string(made) + " panels made and destroyed; in a host window " + worked);
}

}  // namespace

const std::vector<ConformanceCheck>& conformanceChecks() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order goes from the bare library to the panel, so the first failure listed tends
    // to be the most basic one.
    static const std::vector<ConformanceCheck> checks = {
        {"exports", "the library loads and has both exports", checkExports},
        {"handshake", "record sizes, versions and indexes", checkHandshake},
        {"objects", "creation and destruction", checkObjects},
        {"store-load", "store, load, store byte-identical", checkStoreLoad},
        {"damaged-forms", "truncated and random stored forms", checkDamagedForms},
        {"field-values", "export and wire-frame under random fields", checkFieldValues},
        {"unknown-ids", "unknown ids answer 0", checkUnknownIds},
        {"panel", "a panel in a host window: fields, clicks, destruction", checkPanel},
    };
    return checks;
}

}  // namespace host
