#include "host/cli/Objects.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "host/bspline/BSplineType.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/cli/common/PluginChoice.h"

namespace cli {
namespace {

// The bytes of a text that is one line of hex digits, two to a byte, as `olvenar stored` writes
// it (blanks around it allowed); nullopt for any other text. Digits alone without a leading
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

// The object of one file: its stored form handed to readObject, or a BSpline description.
host::HostObject* openObject(host::ReferenceHost& host, const std::string& path, std::string& error) {
    const std::string name = path == "-" ? "stdin" : path;
    std::string text;
    if (!host::readObjectFile(path, text, error)) return nullptr;
    if (const std::optional<std::vector<uint8_t>> form = storedFormOf(text)) {
        host::HostObject* object = host.createObject();
        if (object == nullptr) {
            error = "the plug-in did not create an object";
            return nullptr;
        }
        bool damaged = false;
        host.readStoredForm(*object, *form, &damaged);
        if (!damaged) return object;
        host.deleteObject(object->id);
        error = name + ": the plug-in refused the stored form";
        return nullptr;
    }
    if (!host::isBSplineType(host.objectType())) {
        error = name + ": a description is of a BSpline object, and the plug-in's type is \"" +
                host.objectType().typeName + "\"; give the object's stored form (as olvenar stored writes it)";
        return nullptr;
    }
    return host::createCheckedObjectFromText(host, name, text, error);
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
        host::HostObject* object = openObject(host, path, error);
        if (object == nullptr) return failInput(error);
        if (points == Points::Needed) {
            const std::optional<host::BSplineValues> values = host::currentValues(host, *object);
            if (values && values->points.empty())
                return failInput((path == "-" ? std::string("stdin") : path) +
                                 ": the object has no control points, so there is nothing to show");
        }
        if (made != nullptr) made->push_back(object);
    }
    return 0;
}

}  // namespace cli
