// The reference of the portable sine, cosine and arc tangents: every value carried in
// double-double (about 106 bits) and rounded once, which makes them correctly rounded in
// practice, and portable too. Twenty times slower than the plug-in's; tests and benchmarks
// measure the plug-in's functions against these.
#include "tests/support/AccurateMath.h"

#include "Olvenar/PortableMathParts.h"

namespace testsupport {
using namespace olvenar::portable;
namespace {


Reduction reduceAccurately(double ax) {
    if (ax <= kQuarterPi) return {{ax, 0.0}, 0};
    return reduceHalfPi(ax);
}

// ---- sine and cosine series on [-π/4, π/4], in double-double ---------------------------------

// Taylor coefficients (-1)^k / (2k+1)! and (-1)^k / (2k)!; with |r| <= π/4 the first omitted
// terms are below 2^-110 relative.
constexpr DD kSinCoefficients[] = {
    {0x1p+0, 0.0},
    {-0x1.5555555555555p-3, -0x1.5555555555555p-57},
    {0x1.1111111111111p-7, 0x1.1111111111111p-63},
    {-0x1.a01a01a01a01ap-13, -0x1.a01a01a01a01ap-73},
    {0x1.71de3a556c734p-19, -0x1.c154f8ddc6c00p-73},
    {-0x1.ae64567f544e4p-26, 0x1.c062e06d1f209p-80},
    {0x1.6124613a86d09p-33, 0x1.f28e0cc748ebep-87},
    {-0x1.ae7f3e733b81fp-41, -0x1.1d8656b0ee8cbp-97},
    {0x1.952c77030ad4ap-49, 0x1.ac981465ddc6cp-103},
    {-0x1.2f49b46814157p-57, -0x1.2650f61dbdcb4p-112},
    {0x1.71b8ef6dcf572p-66, -0x1.d043ae40c4647p-120},
    {-0x1.761b41316381ap-75, 0x1.3423c7d91404fp-130},
    {0x1.3f3ccdd165fa9p-84, -0x1.58ddadf344487p-139},
    {-0x1.d1ab1c2dccea3p-94, -0x1.054d0c78aea14p-149},
    {0x1.259f98b4358adp-103, 0x1.eaf8c39dd9bc5p-157},
};

constexpr DD kCosCoefficients[] = {
    {0x1p+0, 0.0},
    {-0x1p-1, 0.0},
    {0x1.5555555555555p-5, 0x1.5555555555555p-59},
    {-0x1.6c16c16c16c17p-10, 0x1.f49f49f49f49fp-65},
    {0x1.a01a01a01a01ap-16, 0x1.a01a01a01a01ap-76},
    {-0x1.27e4fb7789f5cp-22, -0x1.cbbc05b4fa99ap-76},
    {0x1.1eed8eff8d898p-29, -0x1.2aec959e14c06p-83},
    {-0x1.93974a8c07c9dp-37, -0x1.05d6f8a2efd1fp-92},
    {0x1.ae7f3e733b81fp-45, 0x1.1d8656b0ee8cbp-101},
    {-0x1.6827863b97d97p-53, -0x1.eec01221a8b0bp-107},
    {0x1.e542ba4020225p-62, 0x1.ea72b4afe3c2fp-120},
    {-0x1.0ce396db7f853p-70, 0x1.aebcdbd20331cp-124},
    {0x1.f2cf01972f578p-80, -0x1.9ada5fcc1ab14p-135},
    {-0x1.88e85fc6a4e5ap-89, 0x1.71c37ebd16540p-143},
    {0x1.0a18a2635085dp-98, 0x1.b9e2e28e1aa54p-153},
    {-0x1.3932c5047d60ep-108, -0x1.832b7b530a627p-162},
};

DD sinSeries(DD r) { return mul(polynomial(kSinCoefficients, mul(r, r)), r); }
DD cosSeries(DD r) { return polynomial(kCosCoefficients, mul(r, r)); }

// ---- arc tangent in double-double ------------------------------------------------------------

// Coefficients (-1)^k / (2k+1) of atan(v) / v; with |v| <= 1/32 the first omitted term is
// below 2^-124.
constexpr DD kAtanCoefficients[] = {
    {0x1p+0, 0.0},
    {-0x1.5555555555555p-2, -0x1.5555555555555p-56},
    {0x1.999999999999ap-3, -0x1.999999999999ap-57},
    {-0x1.2492492492492p-3, -0x1.2492492492492p-57},
    {0x1.c71c71c71c71cp-4, 0x1.c71c71c71c71cp-58},
    {-0x1.745d1745d1746p-4, 0x1.745d1745d1746p-59},
    {0x1.3b13b13b13b14p-4, -0x1.3b13b13b13b14p-58},
    {-0x1.1111111111111p-4, -0x1.1111111111111p-60},
    {0x1.e1e1e1e1e1e1ep-5, 0x1.e1e1e1e1e1e1ep-61},
    {-0x1.af286bca1af28p-5, -0x1.af286bca1af28p-59},
    {0x1.8618618618618p-5, 0x1.8618618618618p-59},
    {-0x1.642c8590b2164p-5, -0x1.642c8590b2164p-60},
};

// atan(j/16) for j = 0 .. 16.
constexpr DD kAtanTable[] = {
    {0.0, 0.0},
    {0x1.ff55bb72cfdeap-5, -0x1.c934d86d23f1dp-60},
    {0x1.fd5ba9aac2f6ep-4, -0x1.cd37686760c17p-59},
    {0x1.7b97b4bce5b02p-3, 0x1.347b0b4f881cap-58},
    {0x1.f5b75f92c80ddp-3, 0x1.8ab6e3cf7afbdp-57},
    {0x1.362773707ebccp-2, -0x1.963a544b672d8p-57},
    {0x1.6f61941e4def1p-2, -0x1.c63aae6f6e918p-56},
    {0x1.a64eec3cc23fdp-2, -0x1.24dec1b50b7ffp-56},
    {0x1.dac670561bb4fp-2, 0x1.a2b7f222f65e2p-56},
    {0x1.0657e94db30d0p-1, -0x1.d5b495f6349e6p-56},
    {0x1.1e00babdefeb4p-1, -0x1.928df287a668fp-58},
    {0x1.345f01cce37bbp-1, 0x1.1021137c71102p-55},
    {0x1.4978fa3269ee1p-1, 0x1.2419a87f2a458p-56},
    {0x1.5d58987169b18p-1, 0x1.0028e4bc5e7cap-57},
    {0x1.700a7c5784634p-1, -0x1.8c34d25aadef6p-56},
    {0x1.819d0b7158a4dp-1, -0x1.bf76229d3b917p-56},
    {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55},
};

// atan(u) for 0 <= u <= 1, from the nearest c = j/16:
//   atan(u) = atan(c) + atan((u − c) / (1 + u c)),  |(u − c) / (1 + u c)| <= 1/32.
DD accurateAtanKernel(DD u) {
    if (u.hi < 0x1p-40) {
        // atan(u) = u − u³/3 + ..., the cube being far below the last bit of u.
        return add(u, -(u.hi * (u.hi * u.hi / 3.0)));
    }
    const int j = static_cast<int>(u.hi * 16.0 + 0.5);
    DD v = u;
    if (j > 0) {
        const double c = j / 16.0;
        v = div(add(u, -c), add(mul(u, c), 1.0));
    }
    const DD series = mul(polynomial(kAtanCoefficients, mul(v, v)), v);
    return add(kAtanTable[j], series);
}

// The angle of (ax, ay) from the positive x axis, for finite positive ax and ay: in
// [0, π/2]. The quotient is formed from the mantissas so that no step under- or overflows.
DD accurateFirstQuadrantAngle(double ay, double ax) {
    const bool steep = ay > ax;
    const double num = steep ? ax : ay;
    const double den = steep ? ay : ax;
    int numExponent, denExponent;
    const double numMantissa = mantissaAndExponent(num, numExponent);
    const double denMantissa = mantissaAndExponent(den, denExponent);
    const int d = numExponent - denExponent;  // <= 0, as num <= den
    DD angle;
    if (d < -600) {
        // atan(q) rounds like q itself; an IEEE quotient is the correctly rounded q.
        angle = {num / den, 0.0};
    } else {
        const DD q = div({numMantissa, 0.0}, {denMantissa, 0.0});
        const double scale = pow2(d);
        angle = accurateAtanKernel({q.hi * scale, q.lo * scale});
    }
    return steep ? sub(kHalfPi, angle) : angle;
}

}  // namespace

double accurateSin(double x) {
    if (isNaN(x)) return x + x;
    if (isInfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = absOf(x);
    if (ax < 0x1p-26) return x;  // sin x = x (1 − x²/6 ...) rounds to x, and keeps ±0
    const Reduction red = reduceAccurately(ax);
    const DD v = (red.quadrant & 1u) != 0 ? cosSeries(red.r) : sinSeries(red.r);
    return negateIf(((red.quadrant & 2u) != 0) != isNegative(x), v.hi);
}

double accurateCos(double x) {
    if (isNaN(x)) return x + x;
    if (isInfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = absOf(x);
    if (ax < 0x1p-27) return 1.0;  // cos x = 1 − x²/2 ... rounds to 1
    const Reduction red = reduceAccurately(ax);
    const DD v = (red.quadrant & 1u) != 0 ? sinSeries(red.r) : cosSeries(red.r);
    return negateIf(((red.quadrant + 1u) & 2u) != 0, v.hi);
}

double accurateAtan(double x) {
    if (isNaN(x)) return x + x;
    const double ax = absOf(x);
    if (ax < 0x1p-27) return x;  // atan x = x (1 − x²/3 ...) rounds to x, and keeps ±0
    if (isInfinite(x)) return negateIf(isNegative(x), kHalfPi.hi);
    return negateIf(isNegative(x), accurateFirstQuadrantAngle(ax, 1.0).hi);
}

double accurateAtan2(double y, double x) {
    double special = 0.0;
    if (atan2SpecialValue(y, x, special)) return special;
    DD angle = accurateFirstQuadrantAngle(absOf(y), absOf(x));
    if (isNegative(x)) angle = sub(kPi, angle);
    return negateIf(isNegative(y), angle.hi);
}

}  // namespace testsupport
