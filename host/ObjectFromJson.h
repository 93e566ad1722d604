// Making a plug-in object from an object description, as the command line does: createObject
// and resetObject, then the description's values through readObject.
#pragma once

#include <string>

#include "host/ReferenceHost.h"
#include "host/StoredForm.h"

namespace host {

// The object's current values, read back from its stored form.
std::optional<BSplineValues> currentValues(ReferenceHost& host, const HostObject& object);

// Creates an object and gives it the description's values; null with `error` set on bad input.
HostObject* createObjectFromJsonText(ReferenceHost& host, const std::string& json, std::string& error);
HostObject* createObjectFromJsonFile(ReferenceHost& host, const std::string& path, std::string& error);

}  // namespace host
