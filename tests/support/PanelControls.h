// The property panel's controls as the host sees them, by their ids in the module's resource
// header: what host-side tests and fuzz targets walk through.
#pragma once

#include "Olvenar/resources/resource.h"

namespace testsupport {

// The numeric fields, which the host runs through describeField and applyField.
constexpr int kNumericFieldIds[] = {IDC_RADIUS_X, IDC_RADIUS_Y, IDC_RADIAL_DIVISIONS, IDC_ROTATION, IDC_RESOLUTION};
// Every control with an id, in id order.
constexpr int kPanelControlIds[] = {IDC_RADIUS_X,    IDC_RADIUS_Y,  IDC_RADIAL_DIVISIONS, IDC_WIRE_FRAME_MODE,
                                    IDC_PRIMITIVE,   IDC_MODE_LABEL, IDC_SHOW_POINTS,     IDC_ROTATION,
                                    IDC_RESOLUTION,  IDC_CONSTRUCT, IDC_ADD_LINEAR,       IDC_ADD_EXTRAPOLATED};

}  // namespace testsupport
