#include "host/cli/Objects.h"

#include <cctype>
#include <optional>

#include "host/bspline/BSplineType.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/cli/common/PluginChoice.h"

namespace cli {
namespace {

// The bytes of a text that is one line of hex digits, two to a byte, as `olvenar stored` writes
// it (blanks around it allowed); nullopt for any other text. A description is a JSON object,
// so the two cannot be taken for each other.
std::optional<std::vector<uint8_t>> storedFormOf(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    if (begin == end || (end - begin) % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = begin; i < end; i += 2) {
        int byte = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
            byte = byte * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
        }
        bytes.push_back(static_cast<uint8_t>(byte));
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
