// Options shared by the commands that show objects in the host's views.
#pragma once

#include <cstdint>
#include <string>

#include "host/plugin/ReferenceHost.h"
#include "host/cli/common/Command.h"

namespace cli {

// The --transform option, for the usage tables.
Option transformOption();
// "sx,sy,sz,rx,ry,rz,tx,ty,tz": scale, rotation in degrees and translation, nine finite numbers.
bool parseTransform(const std::string& text, host::Transform& out);
// The answer to a --transform that parseTransform refused: exit code 2 after saying why.
int failTransform(const std::string& text);
// The --transform given, read into `out`: 0, or exit code 2 after saying why it is refused (not
// nine numbers, or a scale of 0 on every axis, which leaves nothing to see, as an object without
// points does).
int transformOf(const Given& given, host::Transform& out);
// A whole number in the int32 range.
bool parseInteger(const std::string& text, int32_t& out);
// "A,B": two whole numbers.
bool parseIntegerPair(const std::string& text, int32_t& a, int32_t& b);

}  // namespace cli
