// What validate judges of the BSpline object type alone: the host knows its stored form, so it
// can hand an object random values of every field through that form.
#pragma once

#include <cstdint>
#include <vector>

#include "host/bspline/BSplineType.h"

namespace host {

// `count` well-formed BSpline stored forms with random values, the same ones on every run:
// up to three points anywhere, radii of either sign or zero, divisions and resolutions in and
// out of their ranges, every primitive, wire-frame mode and rotation.
std::vector<std::vector<uint8_t>> randomBSplineForms(int count);

}  // namespace host
