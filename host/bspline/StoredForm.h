// The stored form of a "BSpline" object as the host keeps it in its scene file: version byte,
// point count, the points, then the parameters, little-endian, 45 + 24·n bytes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct BSplineValues {
    std::vector<std::array<double, 3>> points;
    double radiusX = 2.0, radiusY = 2.0;
    int32_t radialDivisions = 6, primitive = 0, wireFrameMode = 2, showControlPoints = 0,
            crossSectionRotation = 0, resolution = 3;
};

// The primitives an object's export knows, 0 to kPrimitiveCount - 1: Triangle, SmoothTriangle,
// Sphere, Box and Mesh, the entries of the panel's list in order.
constexpr int32_t kPrimitiveCount = 5;

std::vector<uint8_t> encodeStoredForm(const BSplineValues& values);
// nullopt when the bytes are not exactly one stored form.
std::optional<BSplineValues> decodeStoredForm(const std::vector<uint8_t>& bytes);

// Reads an object description: a JSON object with any of the keys points, radiusX, radiusY,
// radialDivisions, resolution, crossSectionRotation, wireFrameMode, primitive,
// showControlPoints; a missing key keeps `defaults`. On bad input returns nullopt and sets
// `error` to one line that says what is wrong.
std::optional<BSplineValues> parseObjectJson(const std::string& text, const BSplineValues& defaults,
                                             std::string& error);
std::optional<BSplineValues> readObjectJsonFile(const std::string& path, const BSplineValues& defaults,
                                                std::string& error);

std::string toHex(const std::vector<uint8_t>& bytes);

}  // namespace host
