// Making a plug-in object from an object description, as the command line does: createObject
// and resetObject, then the description's values through readObject. The description is read
// as it streams, the points written straight into the stored form, so that the host holds
// them once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/bspline/Description.h"
#include "host/bspline/InputFile.h"
#include "host/bspline/StoredForm.h"
#include "host/plugin/ReferenceHost.h"

namespace host {

// The object's current values, read back from its stored form.
std::optional<BSplineValues> currentValues(ReferenceHost& host, const HostObject& object);
// The same, or nullopt with `why` set to one line: the host knows the values of BSpline objects
// only, and of those only a stored form it can read.
std::optional<BSplineValues> currentValues(ReferenceHost& host, const HostObject& object, std::string& why);
// The object's number of points, from the size of its stored form alone.
int64_t pointCount(ReferenceHost& host, const HostObject& object);

// Reads an object description: a JSON object with any of the keys "points" and those of
// kDescription; a missing key keeps `defaults`. On bad input returns nullopt and sets `error`
// to one line that says what is wrong. The values are not checked against any range.
std::optional<BSplineValues> parseObjectJson(const std::string& text, const BSplineValues& defaults,
                                             std::string& error);

// Creates an object and gives it the description's values as they stand; null with `error`
// set on text that is not a description.
HostObject* createObjectFromJsonText(ReferenceHost& host, const std::string& json, std::string& error);

// What each key of kDescription may hold, as the plug-in's panel tells it: the range of a
// numeric field, or the values 0 to n - 1 with their names.
struct FieldLimits {
    double minimum = 0.0, maximum = 0.0;
    std::vector<std::string> names;  // for keys without a numeric field
};
// The limits of every kDescription key, in its order, asked of the panel with `object` shown
// in it; nullopt with `error` when the plug-in's panel does not tell them.
std::optional<std::vector<FieldLimits>> askLimits(ReferenceHost& host, HostObject& object, std::string& error);

// The checks of the keys `given` (one flag per kDescription entry), as the panel would make
// them. `error` is one line naming the key, the value and the range.
bool checkValues(const BSplineValues& values, const std::vector<bool>& given, const std::vector<FieldLimits>& limits,
                 std::string& error);

// The same as createObjectFromJsonText for the file at `path` ("-": standard input), after
// checking the text as the panel would: every key known (the nearest one suggested), every
// value in its range. `error` is one line naming the file, the key, the value and the range;
// `fault` tells a file that could not be read from a refused text. No object is left behind
// when it fails.
HostObject* createCheckedObject(ReferenceHost& host, const std::string& path, std::string& error,
                                InputFault* fault = nullptr);
// The same for a file opened already, read on from where it stands.
HostObject* createCheckedObject(ReferenceHost& host, InputFile& file, std::string& error, InputFault* fault = nullptr);

}  // namespace host
