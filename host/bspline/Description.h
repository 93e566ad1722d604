// What the host knows of the "BSpline" object, in one table: each value an object description
// names, its type, where it sits in the stored form and which control of the plug-in's panel
// runs it. The JSON reader, the stored form's reader and writer, the checks and the panel's
// JSON all walk this table; the ranges and the defaults are asked of the plug-in itself.
//
// The stored form: version byte 1, point count (int32), the points (three doubles each), then
// the values at their offsets below, little-endian: 45 + 24·n bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Olvenar/resources/resource.h"

namespace host {

// The object's values. They are zero until read from a stored form: a new object's values are
// the plug-in's, from its stored form (currentValues of a new object).
struct BSplineValues {
    std::vector<std::array<double, 3>> points;
    double radiusX = 0.0, radiusY = 0.0;
    int32_t radialDivisions = 0, primitive = 0, wireFrameMode = 0, showControlPoints = 0,
            crossSectionRotation = 0, resolution = 0;
};

// How a description writes a value: a number, a whole number (6 or 6.0), or a whole number
// that may also be written as a boolean.
enum class ValueType { Real, Integer, Switch };

// Where the host learns the values a key may take.
enum class ValueSource {
    NumericField,  // the range describeField gives for `control`
    ListEntries,   // the entries of the list `control`, 0 to count - 1
    FixedNames,    // `names`: no control of the panel tells them
};

struct DescriptionField {
    const char* key;
    ValueType type;
    size_t formOffset;  // bytes after the points in the stored form
    ValueSource source;
    int32_t control;              // the panel's control, 0 for none
    const char* const* names;     // FixedNames: the values 0 to nameCount - 1
    size_t nameCount;
    double BSplineValues::*real;      // Real
    int32_t BSplineValues::*integer;  // Integer and Switch
};

// The wire-frame modes and the marker switch: the panel shows them as a button that steps
// through the modes and as a check box, neither of which lists its values.
inline constexpr const char* kWireFrameModeNames[] = {"Ultra-Simple", "Simple", "Complex"};
inline constexpr const char* kSwitchNames[] = {"off", "on"};

// The keys after "points", in the order the documentation and the panel's JSON give them.
inline constexpr DescriptionField kDescription[] = {
    {"radiusX", ValueType::Real, 0, ValueSource::NumericField, IDC_RADIUS_X, nullptr, 0, &BSplineValues::radiusX, nullptr},
    {"radiusY", ValueType::Real, 8, ValueSource::NumericField, IDC_RADIUS_Y, nullptr, 0, &BSplineValues::radiusY, nullptr},
    {"radialDivisions", ValueType::Integer, 16, ValueSource::NumericField, IDC_RADIAL_DIVISIONS, nullptr, 0, nullptr,
     &BSplineValues::radialDivisions},
    {"resolution", ValueType::Integer, 36, ValueSource::NumericField, IDC_RESOLUTION, nullptr, 0, nullptr,
     &BSplineValues::resolution},
    {"crossSectionRotation", ValueType::Integer, 32, ValueSource::NumericField, IDC_ROTATION, nullptr, 0, nullptr,
     &BSplineValues::crossSectionRotation},
    {"wireFrameMode", ValueType::Integer, 24, ValueSource::FixedNames, IDC_MODE_LABEL, kWireFrameModeNames,
     std::size(kWireFrameModeNames), nullptr, &BSplineValues::wireFrameMode},
    {"primitive", ValueType::Integer, 20, ValueSource::ListEntries, IDC_PRIMITIVE, nullptr, 0, nullptr,
     &BSplineValues::primitive},
    {"showControlPoints", ValueType::Switch, 28, ValueSource::FixedNames, IDC_SHOW_POINTS, kSwitchNames,
     std::size(kSwitchNames), nullptr, &BSplineValues::showControlPoints},
};

inline constexpr const char* kPointsKey = "points";
inline constexpr uint8_t kStoredFormVersion = 1;
inline constexpr size_t kStoredHeaderBytes = 5, kStoredPointBytes = 24, kStoredValueBytes = 40;

// The most points an object's stored form may hold: the plug-in's own bound.
int64_t mostStoredPoints();


// The field's value as a double (the checks and the messages compare doubles).
double valueOf(const BSplineValues& values, const DescriptionField& field);
void setValue(BSplineValues& values, const DescriptionField& field, double value);

}  // namespace host
