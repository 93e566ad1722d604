// Sine, cosine and arc tangents built from IEEE basic operations only (+, −, ×, ÷ on double),
// so that every build writes the same bits whatever its C library. The results are within one
// ulp of the true value, and the special values (NaN, infinities, signed zeros) follow C.
#pragma once

namespace olvenar {

double portableSin(double x);
double portableCos(double x);
double portableAtan(double x);
double portableAtan2(double y, double x);

namespace detail {

// The same functions evaluated in double-double and rounded once: correctly rounded in
// practice, portable too, and about twenty times slower. The reference for the ones above.
double accurateSin(double x);
double accurateCos(double x);
double accurateAtan(double x);
double accurateAtan2(double y, double x);

}  // namespace detail
}  // namespace olvenar
