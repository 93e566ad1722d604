// Making a plug-in object from an object description, as the command line does: createObject
// and resetObject, then the description's values through readObject.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/plugin/ReferenceHost.h"
#include "host/bspline/StoredForm.h"

namespace host {

// The object's current values, read back from its stored form.
std::optional<BSplineValues> currentValues(ReferenceHost& host, const HostObject& object);

// Creates an object and gives it the description's values as they stand; null with `error`
// set on text that is not a description.
HostObject* createObjectFromJsonText(ReferenceHost& host, const std::string& json, std::string& error);
HostObject* createObjectFromJsonFile(ReferenceHost& host, const std::string& path, std::string& error);

// What a description may hold, as the host's panel takes it: the numeric fields' ranges as
// the plug-in's describeField gives them (fieldId; a test holds the two together), and the
// primitives, wire-frame modes and marker switch that exist (fieldId 0).
struct ValueRange {
    const char* key;
    int32_t fieldId;
    double minimum, maximum;
};
const std::vector<ValueRange>& descriptionRanges();
// The keys a description may have, in the order the documentation gives them.
const std::vector<std::string>& descriptionKeys();

// The same as createObjectFromJsonFile (path "-": standard input), after checking the text as
// the panel would: every key known (the nearest one suggested), every value in its range,
// every number finite. `error` is one line naming the file, the key, the value and the range.
HostObject* createCheckedObject(ReferenceHost& host, const std::string& path, std::string& error);
// The same for a text read already; `name` names it in the error.
HostObject* createCheckedObjectFromText(ReferenceHost& host, const std::string& name, const std::string& text,
                                        std::string& error);
// The whole text of a file, or of standard input when path is "-"; false with `error` set.
bool readObjectFile(const std::string& path, std::string& text, std::string& error);

// The checks alone, on values read from a description or from elsewhere.
bool checkValues(const BSplineValues& values, std::string& error);

}  // namespace host
