/*
 * Creates an object in the host first, decodes its stored form to get the plug-in's own defaults,
 * and hands those to the JSON reader along with the description. The resulting values are encoded
 * and read back into the same object. If the defaults or the description cannot be read, the new
 * object is deleted and the caller gets null.
 */
#include "host/ObjectFromJson.h"

#include <functional>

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
    // describe has not run in this case; when it runs and fails, it reports through the same error
    // string.
    if (!defaults) error = "the plug-in's stored form of a new object is not readable";
    if (!values) {
        host.deleteObject(object->id);
        return nullptr;
    }
    host.readStoredForm(*object, encodeStoredForm(*values));
    return object;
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

}  // namespace host
