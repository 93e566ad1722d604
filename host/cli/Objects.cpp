#include "host/cli/Objects.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>
#include <string_view>

#include "host/bspline/BSplineType.h"
#include "host/bspline/InputFile.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/cli/common/PluginChoice.h"

namespace cli {
namespace {

// The bytes of a text that is one line of hex digits, two to a byte, as `olvenar stored` writes
// it (blanks after it allowed); nullopt for any other text. Digits alone without a leading
// zero read as a JSON number: such a text stays JSON, answered as any description that is not
// an object.
std::optional<std::vector<uint8_t>> storedFormOf(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    const std::string_view line(text.data() + begin, end - begin);
    if (line.empty() || line.size() % 2 != 0) return std::nullopt;
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (line[0] != '0' && std::all_of(line.begin(), line.end(), isDigit)) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < line.size(); i += 2) {
        const int high = digit(line[i]), low = digit(line[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    }
    return bytes;
}

// A new object given the stored form; null with `error` when the plug-in refuses it.
host::HostObject* objectFromForm(host::ReferenceHost& host, const std::string& name, const std::vector<uint8_t>& form,
                                 std::string& error) {
    host::HostObject* object = host.createObject();
    if (object == nullptr) {
        error = "the plug-in did not create an object";
        return nullptr;
    }
    bool damaged = false;
    host.readStoredForm(*object, form, &damaged);
    if (!damaged) return object;
    host.deleteObject(object->id);
    error = name + ": the plug-in refused the stored form";
    return nullptr;
}

// The object of one file: a text that starts with a hex digit is read whole, and is an object's
// stored form when it is one line of hex; any other text is a BSpline description, read as it
// streams (a JSON object starts with "{", perhaps after blanks). A text that is neither is
// answered by the description's reader, which says what it is instead.
host::HostObject* openObject(host::ReferenceHost& host, const std::string& path, std::string& error,
                             host::InputFault& fault) {
    host::InputFile file(path);
    fault = host::InputFault::Unreadable;
    if (!file.open(error)) return nullptr;
    fault = host::InputFault::Refused;
    const int first = file.sgetc();  // looked at, not taken: the reader sees the whole text
    if (first == std::char_traits<char>::eof() || !std::isxdigit(first)) {
        if (!host::isBSplineType(host.objectType())) {
            error = file.name() + ": a description is of a BSpline object, and the plug-in's type is \"" +
                    host.objectType().typeName + "\"; give the object's stored form (as olvenar stored writes it)";
            return nullptr;
        }
        return host::createCheckedObject(host, file, error, &fault);
    }
    const std::string text{std::istreambuf_iterator<char>(&file), std::istreambuf_iterator<char>()};
    fault = file.fault(error);
    if (fault != host::InputFault::None) return nullptr;
    fault = host::InputFault::Refused;
    if (const std::optional<std::vector<uint8_t>> form = storedFormOf(text))
        return objectFromForm(host, file.name(), *form, error);
    host::parseObjectJson(text, host::BSplineValues{}, error);
    error = file.name() + ": " + error;
    return nullptr;
}

}  // namespace

int openObjects(host::ReferenceHost& host, const Arguments& descriptionFiles, std::vector<host::HostObject*>* made,
                Points points) {
    if (!host.load(chosenPluginPath())) return failInput(host.error());
    size_t fromStdin = 0;
    for (const std::string& path : descriptionFiles)
        if (path == "-" && ++fromStdin > 1) return failInput("standard input (-) can be read only once");
    for (const std::string& path : descriptionFiles) {
        std::string error;
        host::InputFault fault = host::InputFault::None;
        host::HostObject* object = openObject(host, path, error, fault);
        if (object == nullptr) return fault == host::InputFault::Unreadable ? failOutput(error) : failInput(error);
        if (points == Points::Needed && host::isBSplineType(host.objectType())) {
            if (host::pointCount(host, *object) == 0)
                return failInput((path == "-" ? std::string("stdin") : path) +
                                 ": the object has no control points, so there is nothing to show");
        }
        if (made != nullptr) made->push_back(object);
    }
    return 0;
}

}  // namespace cli
