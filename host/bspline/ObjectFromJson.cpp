#include "host/bspline/ObjectFromJson.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Olvenar/resources/resource.h"

namespace host {
namespace {

HostObject* createWith(ReferenceHost& host, std::string& error,
                       const std::function<std::optional<BSplineValues>(const BSplineValues&)>& describe) {
    HostObject* object = host.createObject();
    if (object == nullptr) {
        error = "the plug-in did not create an object";
        return nullptr;
    }
    std::optional<BSplineValues> defaults = currentValues(host, *object);
    std::optional<BSplineValues> values = defaults ? describe(*defaults) : std::nullopt;
    if (!defaults) error = "the plug-in's stored form of a new object is not readable";
    if (!values) {
        host.deleteObject(object->id);
        return nullptr;
    }
    host.readStoredForm(*object, encodeStoredForm(*values));
    return object;
}

// Edits (insert, delete, change a letter) from a to b, letters compared without case.
size_t editDistance(const std::string& a, const std::string& b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string unknownKeyError(const std::string& key) {
    std::string nearest;
    size_t best = 0;
    for (const std::string& known : descriptionKeys()) {
        const size_t distance = editDistance(key, known);
        if (nearest.empty() || distance < best) {
            nearest = known;
            best = distance;
        }
    }
    std::string text = "unknown key \"" + key + "\"";
    if (best <= std::max<size_t>(2, key.size() / 3)) text += " (did you mean \"" + nearest + "\"?)";
    text += "; the keys are";
    for (const std::string& known : descriptionKeys()) text += (known == descriptionKeys()[0] ? " " : ", ") + known;
    return text;
}

// The shortest text that reads back as the value.
std::string shown(double value) {
    char text[32];
    const bool whole = std::fabs(value) < 1e15 && value == std::floor(value);
    const std::to_chars_result end = whole ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                                           : std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

// Every key of the description's object is one that exists. The keys alone are read: the
// values wait for the full reading.
bool checkKeys(const std::string& text, std::string& error) {
    bool known = true;
    const auto onEvent = [&](int level, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        if (event == Event::key && level == 1 && known) {
            const std::string key = parsed.get<std::string>();
            const std::vector<std::string>& keys = descriptionKeys();
            if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
                error = unknownKeyError(key);
                known = false;
            }
        }
        // Only the top object and its keys are kept: the values wait for the full reading.
        return level == 0 || (level == 1 && event == Event::key);
    };
    const nlohmann::json top = nlohmann::json::parse(text, onEvent, false);
    (void)top;
    return known;
}

bool readDescription(const std::string& path, std::string& text, std::string& error) {
    std::stringstream content;
    if (path == "-") {
        content << std::cin.rdbuf();
        if (std::cin.bad()) {
            error = "standard input cannot be read";
            return false;
        }
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            error = "cannot read " + path;
            return false;
        }
        content << file.rdbuf();
        if (file.bad()) {
            error = "cannot read " + path;
            return false;
        }
    }
    text = content.str();
    return true;
}

}  // namespace

std::optional<BSplineValues> currentValues(ReferenceHost& host, const HostObject& object) {
    return decodeStoredForm(host.storedForm(object));
}

HostObject* createObjectFromJsonText(ReferenceHost& host, const std::string& json, std::string& error) {
    return createWith(host, error, [&](const BSplineValues& d) { return parseObjectJson(json, d, error); });
}

HostObject* createObjectFromJsonFile(ReferenceHost& host, const std::string& path, std::string& error) {
    return createWith(host, error, [&](const BSplineValues& d) { return readObjectJsonFile(path, d, error); });
}

const std::vector<ValueRange>& descriptionRanges() {
    static const std::vector<ValueRange> ranges = {
        {"radiusX", IDC_RADIUS_X, 0.1, 10.0},
        {"radiusY", IDC_RADIUS_Y, 0.1, 10.0},
        {"radialDivisions", IDC_RADIAL_DIVISIONS, 2.0, 25.0},
        {"crossSectionRotation", IDC_ROTATION, 0.0, 90.0},
        {"resolution", IDC_RESOLUTION, 1.0, 10.0},
        {"primitive", 0, 0.0, static_cast<double>(kPrimitiveCount - 1)},
        {"wireFrameMode", 0, 0.0, 2.0},
        {"showControlPoints", 0, 0.0, 1.0},
    };
    return ranges;
}

const std::vector<std::string>& descriptionKeys() {
    static const std::vector<std::string> keys = {"points", "radiusX", "radiusY", "radialDivisions", "resolution",
                                                  "crossSectionRotation", "wireFrameMode", "primitive",
                                                  "showControlPoints"};
    return keys;
}

bool checkValues(const BSplineValues& v, std::string& error) {
    for (size_t i = 0; i < v.points.size(); ++i) {
        for (double c : v.points[i]) {
            if (std::isfinite(c)) continue;
            error = "point " + std::to_string(i) + " has a number that is not finite";
            return false;
        }
    }
    const std::pair<const char*, double> given[] = {
        {"radiusX", v.radiusX},
        {"radiusY", v.radiusY},
        {"radialDivisions", v.radialDivisions},
        {"crossSectionRotation", v.crossSectionRotation},
        {"resolution", v.resolution},
        {"primitive", v.primitive},
        {"wireFrameMode", v.wireFrameMode},
        {"showControlPoints", v.showControlPoints},
    };
    for (const auto& [key, value] : given) {
        for (const ValueRange& range : descriptionRanges()) {
            if (std::string(key) != range.key || (value >= range.minimum && value <= range.maximum)) continue;
            error = "\"" + std::string(key) + "\" is " + shown(value) + ", outside " + shown(range.minimum) + ".." +
                    shown(range.maximum) + (range.fieldId != 0 ? ", the range of the panel's field" : ", the values there are");
            return false;
        }
    }
    return true;
}

HostObject* createCheckedObject(ReferenceHost& host, const std::string& path, std::string& error) {
    std::string text;
    if (!readDescription(path, text, error)) return nullptr;
    return createCheckedObjectFromText(host, path == "-" ? "stdin" : path, text, error);
}

bool readObjectFile(const std::string& path, std::string& text, std::string& error) {
    return readDescription(path, text, error);
}

HostObject* createCheckedObjectFromText(ReferenceHost& host, const std::string& name, const std::string& text,
                                        std::string& error) {
    if (!checkKeys(text, error)) {
        error = name + ": " + error;
        return nullptr;
    }
    return createWith(host, error, [&](const BSplineValues& defaults) -> std::optional<BSplineValues> {
        std::optional<BSplineValues> values = parseObjectJson(text, defaults, error);
        if (values && !checkValues(*values, error)) values.reset();
        if (!values) error = name + ": " + error;
        return values;
    });
}

}  // namespace host
