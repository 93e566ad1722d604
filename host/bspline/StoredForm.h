// The stored form of a "BSpline" object as the host keeps it in its scene file, laid out as
// host/Description.h says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/bspline/Description.h"

namespace host {

std::vector<uint8_t> encodeStoredForm(const BSplineValues& values);
// nullopt when the bytes are not exactly one stored form.
std::optional<BSplineValues> decodeStoredForm(const std::vector<uint8_t>& bytes);

// The form's pieces, for a reader that writes the points as they come: the header with `count`
// points, one point, and the values after the points.
void putStoredHeader(std::vector<uint8_t>& out, int32_t count);
void putStoredPoint(std::vector<uint8_t>& out, const std::array<double, 3>& point);
void putStoredValues(std::vector<uint8_t>& out, const BSplineValues& values);

std::string toHex(const std::vector<uint8_t>& bytes);

}  // namespace host
