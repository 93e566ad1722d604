/*
 * Reaches a value through the table's member pointers, so that callers can treat whole and real
 * fields alike as doubles.
 */
#include "host/bspline/Description.h"

#include <cmath>

#include "Olvenar/OlvenarObject.h"

namespace host {

int64_t mostStoredPoints() { return olvenar::kMaxStoredPoints; }

double valueOf(const BSplineValues& values, const DescriptionField& field) {
    return field.type == ValueType::Real ? values.*field.real : static_cast<double>(values.*field.integer);
}

void setValue(BSplineValues& values, const DescriptionField& field, double value) {
    // The cast drops a fraction and is undefined outside int32_t, so callers check first.
    if (field.type == ValueType::Real) values.*field.real = value;
    else values.*field.integer = static_cast<int32_t>(value);
}

}  // namespace host
