// Which object type the host's BSpline knowledge (its description, stored form and points)
// is for.
#pragma once

#include "MFCInterface.h"

namespace host {

// Whether the type is the BSpline object type, whose stored form the host knows.
bool isBSplineType(const ObjectTypeDescriptor& type);

}  // namespace host
