// olvenar panel: works the plug-in's real property panel. The host makes the panel in a window
// of its own, shows the object in it and performs the actions in order (see the usage table);
// the trace of the views' own drawing is the host's and left out.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/bspline/ObjectFromJson.h"
#include "host/panel/Panel.h"
#include "host/views/Views.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"
#include "host/cli/common/ViewOptions.h"
#include "Olvenar/resources/resource.h"
#include "platform/Input.h"

namespace {

// Turns the command line into a list of actions, checks them all, then plays them against one live
// panel and gathers their output in a single string that is printed at the end. parseActions
// rejects bad syntax before a host exists, while entriesExist has to wait until the panel is
// shown, because it asks the real list for its length. The actions share the host, the object and
// the panel, so each one sees what the earlier ones changed. The object printed last is read back
// from the host after the final action.
constexpr int kPrimitiveList = IDC_PRIMITIVE;
constexpr int kModeLabel = IDC_MODE_LABEL;
constexpr int kConstructButton = IDC_CONSTRUCT;
const int kClickable[] = {IDC_WIRE_FRAME_MODE, IDC_SHOW_POINTS, IDC_CONSTRUCT, IDC_ADD_LINEAR, IDC_ADD_EXTRAPOLATED};

// "A, B, C or D" of the clickable controls.
std::string clickableList() {
    std::string text;
    const size_t n = std::size(kClickable);
    for (size_t i = 0; i < n; ++i) {
        // The separator goes in front of an entry, so " or " is chosen when the entry about to be
        // added is the last one: at i = 4 of the five ids.
        if (i > 0) text += i + 1 == n ? " or " : ", ";
        text += std::to_string(kClickable[i]);
    }
    return text;
}

// What id means depends on the option: a control number for --describe, --apply, --enter and
// --click, but an index into the list for --select-primitive. Only --apply and --enter set value.
struct Action {
    std::string name;
    int32_t id = 0;
    double value = 0.0;
};

bool parseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    // from_chars ignores the locale and accepts neither leading blanks nor a plus sign. The test
    // on r.ptr demands that the whole text was read: "1.5x" stops at the x and is refused. "1e999"
    // fails through r.ec, being out of range.
    const std::from_chars_result r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && !text.empty();
}

// "ID=VALUE"; VALUE may be any double the C++ library reads, nan and inf included.
bool parseAssignment(const std::string& text, int32_t& id, double& value) {
    // Splits at the first equals sign. In "7=2=3" the number part is "2=3", which parseNumber
    // refuses because it stops at the second sign. On failure id may already have been set, so
    // callers must not use it.
    const size_t eq = text.find('=');
    return eq != std::string::npos && cli::parseInteger(text.substr(0, eq), id) &&
           parseNumber(text.substr(eq + 1), value);
}

// Must stay above kUsage, whose initialiser takes c_str() of this string: objects in one source
// file are initialised from top to bottom.
const std::string kClickHelp = "a click on " + clickableList() + "; then the host calls and trace that followed";

// A control id of the resource header as text, for the help below.
#define ID_TEXT(id) ID_TEXT_OF(id)
// The second macro is needed because # turns its argument into text without expanding it. Going
// through ID_TEXT first replaces the name by its number; with one macro the help would show the
// name IDC_ROTATION itself.
#define ID_TEXT_OF(id) #id

const cli::Usage kUsage{
    "panel", "OBJECT.json|-", "works the plug-in's real property panel with the actions, in order; then the object as JSON",
    {{"--describe", "ID", "describeField: \"result N\", then each field of the record the call wrote", nullptr, true},
     {"--apply", "ID=VALUE", "applyField with the value as it stands, unchecked: \"result N\"", nullptr, true},
     {"--enter", "ID=VALUE", "the value entered as the host runs a field: \"result N\"; one outside the range is refused (exit 2)",
      nullptr, true},
     {"--click", "ID", kClickHelp.c_str(), nullptr, true},
     {"--select-primitive", "K", "the user picks entry K (0 to 4) of the primitive list", nullptr, true},
     {"--json", nullptr, "prints only the final object, for a pipe"}},
    1, 1,
    "The panel's ids: numeric fields " ID_TEXT(IDC_RADIUS_X) " radius X, " ID_TEXT(IDC_RADIUS_Y) " radius Y, "
    ID_TEXT(IDC_RADIAL_DIVISIONS) " radial divisions, " ID_TEXT(IDC_ROTATION) " cross-section\nrotation, "
    ID_TEXT(IDC_RESOLUTION) " resolution; " ID_TEXT(IDC_WIRE_FRAME_MODE) " the Wire Frame Mode button, "
    ID_TEXT(IDC_PRIMITIVE) " the primitive list, " ID_TEXT(IDC_MODE_LABEL) " the mode's label,\n"
    ID_TEXT(IDC_SHOW_POINTS) " Show Control Points, " ID_TEXT(IDC_CONSTRUCT) " Mathematically construct, "
    ID_TEXT(IDC_ADD_LINEAR) " Add Point Linear, " ID_TEXT(IDC_ADD_EXTRAPOLATED) " Add Point Extrapolated.\n"
    "--describe ID prints \"result N\", then \"NAME VALUE\" for every field of NumericFieldInfo that the call\n"
    "wrote, then \"panel.select K\" / \"panel.label TEXT\" for the panel's own changes. After a click or a\n"
    "selection: \"notify 12\" / \"redraw 12\" per host call and \"trace TEXT\" per line of debug output."};

bool parseActions(const cli::Given& given, std::vector<Action>& actions, std::string& error) {
    for (const cli::Given::Value& option : given.options) {
        // Not an action but a choice of output, which runPanel asks for by name at the end.
        if (option.option == "--json") continue;
        Action action;
        action.name = option.option;
        const std::string& value = option.value;
        if (action.name == "--describe") {
            if (!cli::parseInteger(value, action.id)) {
                error = "--describe wants a control number, not \"" + value + "\"";
                return false;
            }
        } else if (action.name == "--apply" || action.name == "--enter") {
            if (!parseAssignment(value, action.id, action.value)) {
                error = action.name + " wants ID=VALUE with a control number and a number, not \"" + value + "\"";
                return false;
            }
        } else if (action.name == "--click") {
            bool known = cli::parseInteger(value, action.id);
            // Searched only when the number was read, so that a failed parse cannot match through
            // the id's initial value.
            if (known) known = std::find(std::begin(kClickable), std::end(kClickable), action.id) != std::end(kClickable);
            if (!known) {
                error = "--click wants " + clickableList() + ", not \"" + value + "\"";
                return false;
            }
        } else if (action.name == "--select-primitive") {
            // Only the lower bound can be tested here. The upper one depends on the panel's list
            // and is left to entriesExist.
            if (!cli::parseInteger(value, action.id) || action.id < 0) {
                error = "--select-primitive wants an entry of the primitive list, not \"" + value + "\"";
                return false;
            }
        }
        actions.push_back(action);
    }
    return true;
}

std::string number(double value) {
    std::string text;
    cli::appendNumber(text, value);
    return text;
}

// The shortest text that reads back as the value, as the user would write it.
std::string shortest(double value) {
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // the call cannot run out of room. to_chars writes no terminating zero, hence the string is
    // built from the end pointer.
    char digits[32];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, end.ptr);
}

// ---- --describe: which bytes of the record the call wrote -----------------------------------
struct FieldInfoRecord {
    // Must stay the first member: the call gets the address of info, while the offsets in kFields
    // are counted from the start of the whole record.
    NumericFieldInfo info;
    uint8_t tail[24];  // a host's record may be larger than the fields it names
};

struct FieldLayout {
    const char* name;
    size_t offset;
    bool isDouble;
};
// The offsets are written out by hand and must match NumericFieldInfo byte for byte. Doubles such
// as extra1 at 36 do not lie on a multiple of 8, which is why the values are fetched with memcpy
// and not through a double pointer.
const FieldLayout kFields[] = {
    {"header", 0, false},   {"style", 4, false},    {"value", 8, true},     {"minimum", 16, true},
    {"maximum", 24, true},  {"digits", 32, false},  {"extra1", 36, true},   {"extra2", 44, true},
    {"extra3", 52, true},   {"extra4", 60, true},   {"extra5", 68, true},
};

std::string describeAction(host::Panel& panel, int32_t id) {
    // Two calls over two fill patterns: a byte is written when it differs from the pattern of
    // either call (a value that equals one pattern cannot equal both).
    const uint8_t patterns[2] = {0xA5, 0x5A};
    FieldInfoRecord records[2];
    int32_t result = 0;
    // Taken before the first call, since describing a control can also change the list's selection
    // or the mode's label. The comparison at the end reports the net change over both calls.
    const int selectedBefore =
        static_cast<int>(platform::sendMessage(panel.control(kPrimitiveList), platform::MsgComboGetCurSel, 0, 0));
    const std::string labelBefore = platform::getWindowText(panel.control(kModeLabel));
    for (int k = 0; k < 2; ++k) {
        // The fill has to precede each call and covers the tail too. The result kept is that of
        // the second call.
        std::memset(&records[k], patterns[k], sizeof records[k]);
        result = panel.describe(id, &records[k].info);
    }
    // Sets from to the first record in which some byte of the range changed, and leaves it alone
    // when none did. If a call stores the integer 0xA5A5A5A5, record 0 looks untouched but record
    // 1 differs from 0x5A, so from becomes 1 and the value is read there.
    auto written = [&](size_t offset, size_t width, int& from) {
        for (int k = 0; k < 2; ++k) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&records[k]);
            for (size_t b = offset; b < offset + width; ++b) {
                if (bytes[b] != patterns[k]) {
                    from = k;
                    return true;
                }
            }
        }
        return false;
    };
    std::string text = "result " + std::to_string(result) + "\n";
    for (const FieldLayout& field : kFields) {
        int from = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(&records[0]);
        if (field.isDouble && written(field.offset, 8, from)) {
            int unused = 0;
            bytes = reinterpret_cast<const uint8_t*>(&records[from]);
            // The upper four bytes kept the pattern in both records, so the call stored just a
            // 32-bit integer in a field meant for a double. Reading eight bytes would mix it with
            // the fill pattern; a stored 3 is shown as "value.low4 3" instead.
            if (!written(field.offset + 4, 4, unused)) {
                int32_t low = 0;
                std::memcpy(&low, bytes + field.offset, 4);
                text += std::string(field.name) + ".low4 " + std::to_string(low) + "\n";
                continue;
            }
            double value = 0.0;
            std::memcpy(&value, bytes + field.offset, 8);
            text += std::string(field.name) + " " + number(value) + "\n";
        } else if (!field.isDouble && written(field.offset, 4, from)) {
            // A field that neither record shows as written gets no line at all, which tells it
            // apart from one written as zero.
            int32_t value = 0;
            std::memcpy(&value, reinterpret_cast<const uint8_t*>(&records[from]) + field.offset, 4);
            text += std::string(field.name) + " " + std::to_string(value) + "\n";
        }
    }
    const int selectedAfter =
        static_cast<int>(platform::sendMessage(panel.control(kPrimitiveList), platform::MsgComboGetCurSel, 0, 0));
    const std::string labelAfter = platform::getWindowText(panel.control(kModeLabel));
    if (selectedAfter != selectedBefore) text += "panel.select " + std::to_string(selectedAfter) + "\n";
    if (labelAfter != labelBefore) text += "panel.label " + labelAfter + "\n";
    return text;
}

std::string eventLines(const std::vector<host::PanelEvent>& events) {
    std::string text;
    for (const host::PanelEvent& e : events) {
        switch (e.kind) {
        case host::PanelEvent::Notify: text += "notify " + std::to_string(e.code) + "\n"; break;
        case host::PanelEvent::Redraw: text += "redraw " + std::to_string(e.code) + "\n"; break;
        case host::PanelEvent::Trace: {
            std::string line = e.text;
            // Removes one line end, because the next line adds its own; otherwise a trace of
            // "abc\n" would be followed by a blank line.
            if (!line.empty() && line.back() == '\n') line.pop_back();
            text += "trace " + line + "\n";
            break;
        }
        }
    }
    return text;
}

}  // namespace

// Writes the points first and then the fields in the order of kDescription, reaching each value
// through the member pointer stored with its key. An entry added to that table therefore appears
// here by itself, but it must set real when its type is Real and integer otherwise.
std::string cli::objectJson(const host::BSplineValues& v) {
    std::string text = std::string("{\"") + host::kPointsKey + "\": ";
    cli::appendPointList(text, v.points);
    for (const host::DescriptionField& field : host::kDescription) {
        text += std::string(", \"") + field.key + "\": ";
        if (field.type == host::ValueType::Real) text += number(v.*field.real);
        else text += std::to_string(v.*field.integer);
    }
    return text + "}\n";
}

namespace {

using cli::objectJson;

// Each --select-primitive names an entry of the panel's list.
bool entriesExist(host::Panel& panel, const std::vector<Action>& actions, std::string& error) {
    const auto entries = platform::sendMessage(panel.control(kPrimitiveList), platform::MsgComboGetCount, 0, 0);
    for (const Action& action : actions) {
        // Other actions are skipped, as their id is a control number. With five entries, 4 passes
        // and 5 is refused as outside 0 to 4.
        if (action.name != "--select-primitive" || action.id < entries) continue;
        error = "--select-primitive wants an entry 0 to " + std::to_string(entries - 1) + " of the primitive list, not \"" +
                std::to_string(action.id) + "\"";
        return false;
    }
    return true;
}

int runPanel(const cli::Given& given) {
    std::vector<Action> actions;
    std::string error;
    if (!parseActions(given, actions, error)) return cli::failInput(error);

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, given.operands, &made)) return failed;
    host::HostObject* object = made[0];
    host::Views views(host);
    views.select(object->id);
    // Declared after host and views, to which it is given pointers or references, so that it is
    // destroyed before them.
    host::Panel panel(host, &views);
    if (panel.panel() == nullptr || panel.panelWindow() == nullptr)
        return cli::failInput("the plug-in made no property panel in the host's window");
    panel.show(object);
    if (!entriesExist(panel, actions, error)) return cli::failInput(error);

    std::string text;
    int code = 0;
    for (const Action& action : actions) {
        // Drops events left from showing the object or from an action that prints none, so that a
        // click or selection reports only what it caused itself.
        panel.takeEvents();
        if (action.name == "--describe") {
            text += describeAction(panel, action.id);
        } else if (action.name == "--apply") {
            text += "result " + std::to_string(panel.apply(action.id, action.value)) + "\n";
        } else if (action.name == "--enter") {
            const host::Panel::Entry entry = panel.enter(action.id, action.value);
            // A refused value sets the exit code but does not end the run: the remaining actions
            // are still performed.
            if (entry.accepted) text += "result " + std::to_string(entry.result) + "\n";
            else code = cli::failInput("--enter " + std::to_string(action.id) + "=" + shortest(action.value) +
                                       " refused: " + entry.refusal);
        } else if (action.name == "--click") {
            // The construct button opens a modal dialog: the user closes it at once.
            if (action.id == kConstructButton) platform::input::whenNextModalLoopRuns([](platform::WindowHandle) {});
            // Has to follow the registration above, because the dialog's modal loop runs inside
            // this call.
            panel.click(action.id);
            text += eventLines(panel.takeEvents());
        } else {
            panel.selectListEntry(kPrimitiveList, action.id);
            text += eventLines(panel.takeEvents());
        }
    }
    std::string why;
    const std::optional<host::BSplineValues> values = host::currentValues(host, *object, why);
    if (!values) return cli::failInput(why);
    if (given.has("--json")) text.clear();
    // With --json the action lines are gone, and after a refused --enter the object is withheld as
    // well, so a pipe gets nothing rather than an object lacking that entry. Without --json the
    // lines and the object are printed either way, and only the exit code tells of the refusal.
    if (!given.has("--json") || code == 0) text += objectJson(*values);
    cli::print(text);
    return code;
}

cli::CommandRegistration panelCommand(kUsage, runPanel);

}  // namespace
