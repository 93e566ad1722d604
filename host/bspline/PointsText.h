// Control points from other tools: a text of "x y z" lines, the numbers separated by blanks or
// commas, "#" starting a comment, blank lines ignored; a first line "count N" (as olvenar
// formula prints it) is skipped.
#pragma once

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "host/bspline/InputFile.h"

namespace host {

using PointList = std::vector<std::array<double, 3>>;

// The points of `in`; nullopt on a bad line, with `error` set to "NAME:LINE: " and what was
// expected there. A text without any point is an error too, and so is a NUL byte: such a text
// is not text.
std::optional<PointList> readPointsText(std::istream& in, const std::string& name, std::string& error);
// The same from a file, or from standard input when path is "-", read with the bound of
// InputFile; `fault` tells a file that could not be read from a refused text.
std::optional<PointList> readPointsFile(const std::string& path, std::string& error, InputFault* fault = nullptr);

}  // namespace host
