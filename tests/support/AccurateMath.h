// The double-double reference of olvenar::portableSin, portableCos, portableAtan and
// portableAtan2: correctly rounded in practice, with C's special values.
#pragma once

namespace testsupport {

double accurateSin(double x);
double accurateCos(double x);
double accurateAtan(double x);
double accurateAtan2(double y, double x);

}  // namespace testsupport
