// Sine, cosine and arc tangents built from IEEE basic operations only (+, −, ×, ÷ on double),
// so that every build writes the same bits whatever its C library. The results are within one
// ulp of the true value, and the special values (NaN, infinities, signed zeros) follow C.
#pragma once

namespace olvenar {

double portableSin(double x);
double portableCos(double x);
// Both of x from one reduction: exactly portableSin(x) and portableCos(x).
void portableSinCos(double x, double& sine, double& cosine);
double portableAtan(double x);
double portableAtan2(double y, double x);

}  // namespace olvenar
