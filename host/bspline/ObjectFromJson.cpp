/*
 * Turns a JSON object description into a host object. A new object is made first, and its stored
 * form supplies the values for keys the text leaves out. The parser's events write the points
 * straight into a stored form and gather the other values, which finish() adds after the last
 * point. createCheckedObject then tests the values the text gave against the ranges the panel
 * tells, and only after that loads the form into the object; createObjectFromJsonText does no
 * range test. When reading or checking fails, the new object is deleted and the caller gets null.
 */
#include "host/bspline/ObjectFromJson.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstring>
#include <istream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/bspline/BSplineType.h"

#include "host/panel/Panel.h"
#include "host/bspline/StoredForm.h"
#include "platform/Platform.h"

namespace host {
namespace {

// How much of an unknown key a message shows.
constexpr size_t kShownKey = 40;

// The match is exact, case included. "points" is not in the table, so key() looks for it before
// asking here.
const DescriptionField* fieldNamed(const std::string& key) {
    for (const DescriptionField& field : kDescription)
        if (key == field.key) return &field;
    return nullptr;
}

// The field must be an element of kDescription itself, not a copy, or the pointer difference means
// nothing.
size_t indexOf(const DescriptionField& field) { return static_cast<size_t>(&field - kDescription); }

// Edits (insert, delete, change a letter) from a to b, letters compared without case.
size_t editDistance(const std::string& a, const std::string& b) {
    // One row of the edit table is enough. When letter i of a is taken up, row[j] still holds the
    // distance from the first i - 1 letters of a to the first j letters of b, and diagonal keeps
    // the upper left value that the step before has overwritten. "radius" to "radiusX" gives 1,
    // "RADIUSX" to "radiusX" gives 0.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            // tolower is undefined for negative values, which a plain char may hold for bytes
            // outside ASCII; hence the casts.
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string unknownKeyError(const std::string& key) {
    std::vector<std::string> keys = {kPointsKey};
    for (const DescriptionField& field : kDescription) keys.push_back(field.key);
    std::string nearest;
    size_t best = 0;
    // A key far longer than any known one is no misspelling of one: it is not compared.
    if (key.size() <= 2 * kShownKey) {
        for (const std::string& known : keys) {
            const size_t distance = editDistance(key, known);
            // The strict comparison keeps the earlier key on a tie: "radius" is one edit from both
            // radiusX and radiusY, and radiusX is offered.
            if (nearest.empty() || distance < best) {
                nearest = known;
                best = distance;
            }
        }
    }
    // A key of 50 bytes is shown as its first 37 and three dots, 40 in all.
    const std::string shownKey = key.size() <= kShownKey ? key : key.substr(0, kShownKey - 3) + "...";
    std::string text = "unknown key \"" + shownKey + "\"";
    // Two edits are allowed for a short key, a third of the length for a longer one: 2 for 7
    // letters, 4 for 12. Beyond that the nearest key is no likely meaning and is not offered.
    if (!nearest.empty() && best <= std::max<size_t>(2, key.size() / 3))
        text += " (did you mean \"" + nearest + "\"?)";
    text += "; the keys are";
    for (const std::string& known : keys) text += (known == keys[0] ? " " : ", ") + known;
    return text;
}

// The shortest text that reads back as the value.
std::string shown(double value) {
    char text[32];
    // Fixed form keeps 100000 from being shown as 1e+05. It is used only below 1e15, because
    // larger values could need hundreds of digits and would not fit the buffer.
    const bool whole = std::fabs(value) < 1e15 && value == std::floor(value);
    const std::to_chars_result end = whole ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                                           : std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// The description read event by event: the values into `values`, the points straight into the
// stored form `form` (its header's count written at the end), nothing else kept.
class DescriptionReader {
public:
    using json = nlohmann::json;

    // The form starts out with the defaults' points, so a text without "points" keeps them;
    // start_array discards them when the text brings its own list. The form is held by reference
    // and must outlive the reader.
    DescriptionReader(const BSplineValues& defaults, std::vector<uint8_t>& formOut)
        : values(defaults), given(std::size(kDescription), false), form(formOut) {
        startPoints();
        for (const auto& point : defaults.points) putStoredPoint(form, point);
        points = static_cast<int64_t>(defaults.points.size());
        values.points.clear();
    }

    // The stored form with the description's values, once the reading succeeded.
    void finish() {
        // The number of points is known only now. It goes into bytes 1 to 4, behind the version
        // byte, and is copied with memcpy because that address is not aligned for an int32_t. The
        // values follow the last point, so this must wait until the parser is done.
        const int32_t count = static_cast<int32_t>(points);
        std::memcpy(form.data() + 1, &count, sizeof count);
        putStoredValues(form, values);
    }

    BSplineValues values;  // without points: they are in the form
    std::vector<bool> given;
    std::string error;
    bool refused = false;  // the text is JSON, but not a description

    bool null() { return value("null"); }
    // A boolean travels as 1.0 or 0.0, which is what a Switch field stores; value() refuses it for
    // other fields.
    bool boolean(bool b) { return value(b ? "true" : "false", b ? 1.0 : 0.0, Kind::Boolean); }
    bool number_integer(json::number_integer_t n) { return value(nullptr, static_cast<double>(n), Kind::Whole, n); }
    bool number_unsigned(json::number_unsigned_t n) {
        // Clamping keeps a huge number out of range. A plain cast would turn 18446744073709551615
        // into -1, which would pass the 32-bit test. The double still carries the true size for
        // the message.
        const int64_t fitted = n > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(n);
        return value(nullptr, static_cast<double>(n), Kind::Whole, fitted);
    }
    bool number_float(json::number_float_t d, const json::string_t&) { return value(nullptr, d, Kind::Decimal); }
    bool string(json::string_t&) { return value("a string"); }
    bool binary(json::binary_t&) { return value("binary data"); }
    bool start_object(std::size_t) {
        // Only the outermost object is the description. A nested one goes to value(), which
        // refuses it because its kind fits no field and no coordinate.
        const bool taken = depth == 0 || value("an object");
        ++depth;
        return taken;
    }
    bool end_object() {
        --depth;
        return true;
    }
    // Decides where the coming value goes: into the points, or into the field current points to. A
    // repeated key is accepted and the last one wins, a second "points" list starting again from
    // none.
    bool key(json::string_t& name) {
        if (name == kPointsKey) {
            current = nullptr;
            inPoints = true;
            return true;
        }
        inPoints = false;
        current = fieldNamed(name);
        if (current == nullptr) return refuse(unknownKeyError(name));
        return true;
    }
    bool start_array(std::size_t) {
        bool taken = true;
        // In {"points": [[1, 2, 3]]} the outer list opens at depth 1 and replaces the points held
        // so far, and the inner one opens at depth 2 and begins a point. Lists elsewhere are
        // refused by value().
        if (depth == 1 && inPoints) {
            startPoints();
            points = 0;
        } else if (depth == 2 && inPoints) {
            // Tested before the point is read, so the form never holds more points than the
            // plug-in's bound.
            if (points == mostStoredPoints()) taken = refuse("more than " + std::to_string(points) +
                                                             " points, the most the plug-in stores");
            coordinates = 0;
        } else {
            taken = value("a list");
        }
        ++depth;
        return taken;
    }
    bool end_array() {
        --depth;
        // depth has already been lowered, so 2 means that one point has closed and 1 that the
        // whole list has.
        if (depth == 2 && inPoints) {
            // This catches a point with too few numbers; value() has already refused one with too
            // many.
            if (coordinates != 3) return refuse(pointError());
            putStoredPoint(form, point);
            ++points;
        }
        if (depth == 1 && inPoints) inPoints = false;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The message of a refusal says more than a parser error, so it is not replaced.
        if (!refused) error = std::string("malformed JSON: ") + e.what();
        return false;
    }

private:
    enum class Kind { Other, Boolean, Whole, Decimal };

    // The count of 0 in the header holds the place until finish() writes the real one.
    void startPoints() {
        form.clear();
        putStoredHeader(form, 0);
    }

    // Returning false from an event makes the parser stop, so handlers pass this result straight
    // on.
    bool refuse(const std::string& why) {
        error = why;
        refused = true;
        return false;
    }

    // points counts the finished ones, so it is also the index, from 0, of the point being read.
    std::string pointError() const { return "point " + std::to_string(points) + " is not three numbers"; }

    // A value that is not a key's: what it is (for a message), the number, and its kind.
    bool value(const char* what, double number = 0.0, Kind kind = Kind::Other, int64_t whole = 0) {
        // Depth 0 means a bare value in place of the object, such as a text that is just 5.
        if (depth == 0) return refuse("the object description must be a JSON object");
        if (inPoints) {
            if (depth == 1) return refuse("\"points\" must be a list of [x, y, z]");
            // Depth 2 is a number directly in the list, as in "points": [1, 2, 3], where the
            // coordinates lack their own brackets. The test for three coordinates also keeps the
            // write below inside the array.
            if (depth == 2 || kind == Kind::Other || kind == Kind::Boolean || coordinates == 3)
                return refuse(pointError());
            point[coordinates++] = number;
            return true;
        }
        if (depth != 1 || current == nullptr) return refuse("the object description must be a JSON object");
        const DescriptionField& field = *current;
        const std::string key = std::string("\"") + field.key + "\"";
        const std::string seen = what != nullptr ? what : shown(number);
        if (field.type == ValueType::Real) {
            if (kind != Kind::Whole && kind != Kind::Decimal) return refuse(key + " must be a number, not " + seen);
        } else if (kind == Kind::Boolean) {
            if (field.type != ValueType::Switch) return refuse(key + " must be a 32-bit integer, not " + seen);
        } else {
            // 6.0 arrives as a Decimal and is taken as 6, while 6.5 is refused. The range must be
            // tested here, since setValue casts to int32_t without looking. Whole numbers are
            // compared as integers, decimals as doubles.
            const bool fits = kind == Kind::Whole ? whole >= INT32_MIN && whole <= INT32_MAX
                              : kind == Kind::Decimal ? number == std::floor(number) && number >= INT32_MIN &&
                                                            number <= INT32_MAX
                                                      : false;
            if (!fits) return refuse(key + " must be a 32-bit integer, not " + seen);
        }
        setValue(values, field, number);
        // Marks the value as coming from the text, so that checkValues tests it and passes over
        // the defaults.
        given[indexOf(field)] = true;
        return true;
    }

    std::vector<uint8_t>& form;
    const DescriptionField* current = nullptr;
    bool inPoints = false;
    // Counts the open objects and lists: 1 inside the description, 2 inside the list of points, 3
    // inside one point.
    int depth = 0;
    int64_t points = 0;
    std::array<double, 3> point{};
    int coordinates = 0;
};

// Room for the stored form of a text of `textBytes`: no point is written in fewer than 7 bytes
// ("[0,0,0]" and a comma after all but the last). What is reserved and never written costs
// address space, not memory, and spares the copies of a growing form.
void reserveForm(std::vector<uint8_t>& form, uint64_t textBytes) {
    // A text of 700 bytes has room for at most 100 points, so 45 + 100 * 24 = 2445 bytes are
    // reserved. An unknown size of 0 reserves just the 45 bytes of header and values.
    const uint64_t points = std::min<uint64_t>(textBytes / 7, static_cast<uint64_t>(mostStoredPoints()));
    try {
        form.reserve(static_cast<size_t>(kStoredHeaderBytes + kStoredValueBytes + points * kStoredPointBytes));
    } catch (const std::exception&) {
        // Too much to reserve at once: the form grows as it is read instead.
    }
}

// Reads the description from `in` into the stored form `form`; false with `error` set.
bool readDescription(std::istream& in, const BSplineValues& defaults, std::vector<uint8_t>& form,
                     std::vector<bool>& given, BSplineValues& values, std::string& error, uint64_t textBytes = 0) {
    reserveForm(form, textBytes);
    DescriptionReader reader(defaults, form);
    if (!nlohmann::json::sax_parse(in, &reader)) {
        // On failure the form may be half written and has no valid count, so callers must not use
        // it.
        error = reader.error.empty() ? "malformed JSON" : reader.error;
        return false;
    }
    reader.finish();
    given = reader.given;
    values = reader.values;
    return true;
}

// A new object with the plug-in's own values, or null with `error` set.
HostObject* newObject(ReferenceHost& host, std::optional<BSplineValues>& defaults, std::string& error) {
    HostObject* object = host.createObject();
    if (object == nullptr) {
        error = "the plug-in did not create an object";
        return nullptr;
    }
    defaults = currentValues(host, *object);
    if (!defaults) {
        error = "the plug-in's stored form of a new object is not readable";
        // The object already belongs to the host's set, so it has to be deleted there before null
        // is returned.
        host.deleteObject(object->id);
        return nullptr;
    }
    // A returned object means that defaults is set, so callers dereference it without a test.
    return object;
}

}  // namespace

std::optional<BSplineValues> currentValues(ReferenceHost& host, const HostObject& object) {
    // The type is not tested here; the overload with `why` does that first, because the bytes of
    // another type would be read by the BSpline layout.
    return decodeStoredForm(host.storedForm(object));
}

std::optional<BSplineValues> currentValues(ReferenceHost& host, const HostObject& object, std::string& why) {
    if (!isBSplineType(host.objectType())) {
        why = std::string("this works on the values of a BSpline object, and the plug-in's type is \"") +
              host.objectType().typeName + "\"";
        return std::nullopt;
    }
    std::optional<BSplineValues> values = currentValues(host, object);
    if (!values) why = "the plug-in's stored form of the object is not readable";
    return values;
}

int64_t pointCount(ReferenceHost& host, const HostObject& object) {
    // The size alone tells the count, without decoding the form: 45 bytes are header and values,
    // and each point takes 24. A form of 117 bytes holds (117 - 45) / 24 = 3 points.
    const int64_t size = host.objectType().storedSize(object.pluginObject);
    return (size - static_cast<int64_t>(kStoredHeaderBytes + kStoredValueBytes)) / static_cast<int64_t>(kStoredPointBytes);
}

std::optional<BSplineValues> parseObjectJson(const std::string& text, const BSplineValues& defaults,
                                             std::string& error) {
    std::istringstream in(text);
    std::vector<uint8_t> form;
    std::vector<bool> given;
    BSplineValues values;
    if (!readDescription(in, defaults, form, given, values, error)) return std::nullopt;
    // The reader's values come without points, so the finished form is decoded to return both
    // together.
    return decodeStoredForm(form);
}

HostObject* createObjectFromJsonText(ReferenceHost& host, const std::string& json, std::string& error) {
    std::optional<BSplineValues> defaults;
    HostObject* object = newObject(host, defaults, error);
    if (object == nullptr) return nullptr;
    const std::optional<BSplineValues> values = parseObjectJson(json, *defaults, error);
    if (!values) {
        host.deleteObject(object->id);
        return nullptr;
    }
    // parseObjectJson returns decoded values, so they are encoded again for the plug-in.
    host.readStoredForm(*object, encodeStoredForm(*values));
    return object;
}

// The result has one entry for each row of kDescription, in the same order, so that indexOf()
// finds a field's limits.
std::optional<std::vector<FieldLimits>> askLimits(ReferenceHost& host, HostObject& object, std::string& error) {
    Panel panel(host);
    if (panel.panel() == nullptr || panel.panelWindow() == nullptr) {
        error = "the plug-in made no property panel, which tells the values' ranges";
        return std::nullopt;
    }
    panel.show(&object);
    std::vector<FieldLimits> limits;
    for (const DescriptionField& field : kDescription) {
        FieldLimits limit;
        switch (field.source) {
        case ValueSource::NumericField: {
            NumericFieldInfo info{};
            if (panel.describe(field.control, &info) != 1) {
                error = std::string("the plug-in's panel does not describe the field of \"") + field.key + "\"";
                return std::nullopt;
            }
            limit.minimum = info.minimum;
            limit.maximum = info.maximum;
            break;
        }
        case ValueSource::ListEntries: {
            const platform::WindowHandle list = panel.control(field.control);
            // A missing list counts as empty and ends in the error below, as does a negative
            // count.
            const auto count = list != nullptr ? platform::sendMessage(list, platform::MsgComboGetCount, 0, 0) : 0;
            for (platform::LResult i = 0; i < count; ++i) {
                const auto length = platform::sendMessage(list, platform::MsgComboGetLbTextLen, static_cast<platform::WParam>(i), 0);
                // The extra byte is for the NUL that ends the text; a length of 0 or less leaves
                // room for that byte alone.
                std::string name(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
                platform::sendMessage(list, platform::MsgComboGetLbText, static_cast<platform::WParam>(i),
                                      reinterpret_cast<platform::LParam>(name.data()));
                // Cuts off the NUL and whatever follows it, which the string would otherwise keep
                // as part of the name.
                name.resize(std::strlen(name.c_str()));
                limit.names.push_back(name);
            }
            if (limit.names.empty()) {
                error = std::string("the plug-in's panel lists no values for \"") + field.key + "\"";
                return std::nullopt;
            }
            break;
        }
        case ValueSource::FixedNames:
            limit.names.assign(field.names, field.names + field.nameCount);
            break;
        }
        // The values are indexes into the names, so three names give a maximum of 2.
        if (!limit.names.empty()) limit.maximum = static_cast<double>(limit.names.size() - 1);
        limits.push_back(limit);
    }
    panel.show(nullptr);
    return limits;
}

bool checkValues(const BSplineValues& values, const std::vector<bool>& given, const std::vector<FieldLimits>& limits,
                 std::string& error) {
    for (const DescriptionField& field : kDescription) {
        const size_t i = indexOf(field);
        // A field the text did not give keeps the plug-in's own value and is not questioned. The
        // size tests let shorter vectors pass, their missing entries counting as not given.
        if (i >= given.size() || !given[i] || i >= limits.size()) continue;
        const FieldLimits& limit = limits[i];
        const double value = valueOf(values, field);
        // Both ends belong to the range. Asking whether the value is inside, not outside, means a
        // NaN is reported too, since it fails both comparisons.
        if (value >= limit.minimum && value <= limit.maximum) continue;
        error = "\"" + std::string(field.key) + "\" is " + shown(value) + ", outside " + shown(limit.minimum) + ".." +
                shown(limit.maximum);
        if (limit.names.empty()) {
            error += ", the range of the panel's field";
        } else {
            error += ", the values there are";
            // For wireFrameMode this gives "0 Ultra-Simple, 1 Simple, 2 Complex".
            for (size_t n = 0; n < limit.names.size(); ++n)
                error += (n == 0 ? " " : ", ") + std::to_string(n) + " " + limit.names[n];
            if (field.type == ValueType::Switch) error += " (or false, true)";
        }
        return false;
    }
    return true;
}

namespace {

// The description at `path` read and checked into `object`; the fault that stopped it, if any.
InputFault readCheckedInto(ReferenceHost& host, HostObject& object, const BSplineValues& defaults, InputFile& file,
                           std::string& error) {
    std::vector<uint8_t> form;
    std::vector<bool> given;
    BSplineValues values;
    std::istream in(&file);
    const bool read = readDescription(in, defaults, form, given, values, error, file.sizeHint());
    // A fault of the reading itself (unreadable, too long, not text) explains a failed parse.
    const InputFault fault = file.fault(error);
    // fault() leaves `error` alone when it finds nothing, so the parser's message is still there
    // for the steps below.
    if (fault != InputFault::None) return fault;
    if (!read && file.bytesRead() == 0) error = "empty, and an object description is a JSON object ({} at the least)";
    // Making a panel is needed only when the text gives a value to test; {} or a text with points
    // alone goes without one.
    if (read && std::find(given.begin(), given.end(), true) != given.end()) {
        const std::optional<std::vector<FieldLimits>> limits = askLimits(host, object, error);
        if (!limits || !checkValues(values, given, *limits, error)) {
            error = file.name() + ": " + error;
            return InputFault::Refused;
        }
    }
    if (!read) {
        error = file.name() + ": " + error;
        return InputFault::Refused;
    }
    // The form reaches the object only here, after the reading and the checks have passed.
    host.readStoredForm(object, std::move(form));
    return InputFault::None;
}

}  // namespace

HostObject* createCheckedObject(ReferenceHost& host, const std::string& path, std::string& error, InputFault* fault) {
    InputFile file(path);
    // Opened before an object is made, so a path that cannot be read leaves nothing to delete.
    if (!file.open(error)) {
        if (fault != nullptr) *fault = InputFault::Unreadable;
        return nullptr;
    }
    return createCheckedObject(host, file, error, fault);
}

// The file must already be open: without one the stream ends at once and the text is reported as
// empty.
HostObject* createCheckedObject(ReferenceHost& host, InputFile& file, std::string& error, InputFault* fault) {
    // Stays Refused when no object could be made, as nothing has then been read that could give
    // another answer.
    InputFault why = InputFault::Refused;
    std::optional<BSplineValues> defaults;
    HostObject* object = newObject(host, defaults, error);
    if (object != nullptr) {
        why = readCheckedInto(host, *object, *defaults, file, error);
        if (why != InputFault::None) {
            host.deleteObject(object->id);
            object = nullptr;
        }
    }
    // Written on success too, as None, so the caller need not set it beforehand.
    if (fault != nullptr) *fault = why;
    return object;
}

}  // namespace host
