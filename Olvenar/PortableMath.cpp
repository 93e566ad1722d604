// Portable sine, cosine and arc tangents.
//
// Only IEEE basic operations on double are used, each rounded once, so every build writes the
// same bits. The results are within one ulp of the true value (0.8 ulp at worst in sweeps of
// 10^8 arguments), not correctly rounded: plain double arithmetic, with a tail carried where
// the rounding would otherwise add up.
//
// sin and cos reduce x to r + n·π/2 with |r| <= π/4, r carried as hi + lo. Below 2^20·π/2 the
// reduction is Cody–Waite's, against π/2 split in three 33-bit parts; above, it is exact integer
// arithmetic against 1536 bits of 2/π. Minimax kernels on [-π/4, π/4] finish.
//
// atan reduces through atan(u) = atan(c) + atan((u − c) / (1 + u c)) for c in {1/2, 1, 3/2, ∞},
// with atan(c) to 106 bits, and one minimax polynomial on |t| < 7/16.
//
// The tests hold the reference these are measured against: the same functions in double-double.

// The error-free transformations and the kernels' error bounds rely on each operation being
// rounded once, to double.
#if defined(__FAST_MATH__)
#error "PortableMath.cpp must be compiled without -ffast-math"
#endif
#if defined(__FLT_EVAL_METHOD__) && __FLT_EVAL_METHOD__ != 0
#error "PortableMath.cpp needs double arithmetic evaluated in double (on i386: -msse2 -mfpmath=sse)"
#endif
// Contracting a·b ± c into a fused multiply-add would break the exact products, and change
// the bits between builds; GCC contracts by default in C++ (ISO mode too) whenever the target
// has FMA.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

#include "Olvenar/PortableMath.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "Olvenar/PortableMathParts.h"

// The exact reduction's loops have fixed counts: unrolled, their conditions go and the partial
// products overlap.
#if defined(__GNUC__)
#define OLVENAR_UNROLL _Pragma("GCC unroll 16")
#else
#define OLVENAR_UNROLL
#endif

namespace olvenar {
namespace portable {
namespace {

// ---- exact reduction modulo π/2 ------------------------------------------------------------

// The first 1536 bits of 2/π after the binary point, most significant first.
constexpr uint32_t kTwoOverPi[] = {
    0xA2F9836E, 0x4E441529, 0xFC2757D1, 0xF534DDC0, 0xDB629599, 0x3C439041,
    0xFE5163AB, 0xDEBBC561, 0xB7246E3A, 0x424DD2E0, 0x06492EEA, 0x09D1921C,
    0xFE1DEB1C, 0xB129A73E, 0xE88235F5, 0x2EBB4484, 0xE99C7026, 0xB45F7E41,
    0x3991D639, 0x835339F4, 0x9C845F8B, 0xBDF9283B, 0x1FF897FF, 0xDE05980F,
    0xEF2F118B, 0x5A0A6D1F, 0x6D367ECF, 0x27CB09B7, 0x4F463F66, 0x9E5FEA2D,
    0x7527BAC7, 0xEBE5F17B, 0x3D0739F7, 0x8A5292EA, 0x6BFB5FB1, 0x1F8D5D08,
    0x56033046, 0xFC7B6BAB, 0xF0CFBC20, 0x9AF4361D, 0xA9E39161, 0x5EE61B08,
    0x6599855F, 0x14A06840, 0x8DFFD880, 0x4D732731, 0x06061556, 0xCA73A8C9,
};

constexpr int kWindowWords = 9;                // bits of 2/π taken per reduction, in words
constexpr int kProductWords = kWindowWords + 2;  // the window times a 53-bit mantissa

// The product of the window and a mantissa: kProductWords 32-bit limbs, little-endian, with
// zero limbs below and above, so that a field of the bits anywhere near it reads without a
// bounds check (bits outside the product read as zero).
struct Product {
    enum : int { kBelow = 4, kAbove = 2 };
    uint32_t limbs[kBelow + kProductWords + kAbove] = {};

    uint32_t& limb(int k) { return limbs[kBelow + k]; }
    // 32 bits from bit i on, for -32·kBelow <= i < 32·(kProductWords + kAbove - 1).
    uint32_t word(int i) const {
        const int at = i + 32 * kBelow;
        const int q = at >> 5, s = at & 31;
        return static_cast<uint32_t>((static_cast<uint64_t>(limbs[q + 1]) << 32 | limbs[q]) >> s);
    }
    // The 53 bits from bit i on.
    uint64_t bits53(int i) const { return word(i) | static_cast<uint64_t>(word(i + 32) & 0x1FFFFFu) << 32; }
};

int highestBitOf(uint32_t v) {  // v != 0
#if defined(__GNUC__)
    return 31 - __builtin_clz(v);
#else
    int b = 0;
    while (v >>= 1) ++b;
    return b;
#endif
}

// Writes ax (finite, ax > π/4) as (f + q) · π/2 with f in [-1/2, 1/2]. With ax = m · 2^e,
//   ax · 2/π = m · Σ b_i 2^(e−i)
// over the bits b_i of 2/π; a term with e − i >= 2 is a multiple of 4 and cannot change the
// quadrant, so the sum starts at i = e − 1. The window of 288 bits leaves an error below
// 2^-230 in f, while |f| of a double is never below about 2^-62 (the closest case is
// 6381956970095103 · 2^797), so f keeps far more than the 106 bits carried on.
}  // namespace

Reduction reduceHalfPi(double ax) {
    const uint64_t bits = bitsOf(ax);
    const int e = static_cast<int>(bits >> 52) - 1075;
    const uint64_t m = (bits & kMantissaMask) | kHiddenBit;

    const int first = e - 1 > 1 ? e - 1 : 1;  // index (from 1) of the first bit of 2/π used
    const int word = (first - 1) / 32;
    const int shift = (first - 1) % 32;
    uint32_t window[kWindowWords];  // little-endian
    OLVENAR_UNROLL
    for (int k = 0; k < kWindowWords; ++k) {
        const int index = word + kWindowWords - 1 - k;
        uint32_t w = kTwoOverPi[index] << shift;
        if (shift != 0) w |= kTwoOverPi[index + 1] >> (32 - shift);
        window[k] = w;
    }

    // The product window · m. The 18 partial products do not depend on one another; only the
    // column sums' carries form a chain. A column holds at most four 32-bit halves and a carry
    // below 4: it fits 64 bits.
    const uint64_t m0 = m & 0xFFFFFFFFu, m1 = m >> 32;
    uint64_t low[kWindowWords], high[kWindowWords];
    OLVENAR_UNROLL
    for (int k = 0; k < kWindowWords; ++k) {
        low[k] = window[k] * m0;
        high[k] = window[k] * m1;
    }
    Product product;
    uint64_t carry = 0;
    OLVENAR_UNROLL
    for (int k = 0; k < kProductWords; ++k) {
        uint64_t column = carry;
        if (k < kWindowWords) column += low[k] & 0xFFFFFFFFu;
        if (k >= 1 && k - 1 < kWindowWords) column += (low[k - 1] >> 32) + (high[k - 1] & 0xFFFFFFFFu);
        if (k >= 2 && k - 2 < kWindowWords) column += high[k - 2] >> 32;
        product.limb(k) = static_cast<uint32_t>(column);
        carry = column >> 32;
    }

    // The product is ax · 2/π scaled by 2^point; the fraction is the bits below point, in limbs
    // 0 ... last (π/4 < ax keeps point within the product).
    const int point = first + 32 * kWindowWords - 1 - e;
    const int last = point / 32;
    unsigned quadrant = product.word(point) & 3u;
    const bool negative = (product.word(point - 1) & 1u) != 0;
    const uint32_t fractionMask = (1u << (point % 32)) - 1u;
    uint32_t mask[kProductWords];
    OLVENAR_UNROLL
    for (int k = 0; k < kProductWords; ++k) mask[k] = k < last ? ~0u : (k == last ? fractionMask : 0u);
    if (negative) {  // fraction >= 1/2: round up to the next quadrant, and take 1 - fraction
        uint64_t borrow = 1;
        OLVENAR_UNROLL
        for (int k = 0; k < kProductWords; ++k) {
            const uint64_t t = static_cast<uint64_t>(~product.limb(k) & mask[k]) + borrow;
            product.limb(k) = static_cast<uint32_t>(t);
            borrow = t >> 32;
        }
        ++quadrant;
    }
    OLVENAR_UNROLL
    for (int k = 0; k < kProductWords; ++k) product.limb(k) &= mask[k];

    int top = -1;
    OLVENAR_UNROLL
    for (int k = kProductWords - 1; k >= 0; --k)
        if (top < 0 && product.limb(k) != 0) top = 32 * k + highestBitOf(product.limb(k));
    if (top < 0) return {{0.0, 0.0}, quadrant & 3u};
    const double hi = static_cast<double>(static_cast<int64_t>(product.bits53(top - 52)));
    const double lo = static_cast<double>(static_cast<int64_t>(product.bits53(top - 105)));
    const DD f = fastTwoSum(hi * pow2(top - 52 - point), lo * pow2(top - 105 - point));
    const DD r = mul(f, kHalfPi);
    return {negative ? neg(r) : r, quadrant & 3u};
}

namespace {

// ---- Cody–Waite reduction ------------------------------------------------------------------

// π/2 = kHalfPi1 + kHalfPi2 + kHalfPi3 + kHalfPi3Tail to about 157 bits. The first three parts
// have 33 significant bits, so n times any of them is exact for n <= 2^20.
constexpr double kTwoOverPiRounded = 0x1.45f306dc9c883p-1;
constexpr double kHalfPi1 = 0x1.921fb54400000p+0;
constexpr double kHalfPi2 = 0x1.0b4611a600000p-34;
constexpr double kHalfPi3 = 0x1.3198a2e000000p-69;
constexpr double kHalfPi3Tail = 0x1.b839a252049c1p-104;
constexpr double kCodyWaiteLimit = 0x1.921fb54442d18p+20;  // 2^20 · π/2, rounded

// For π/4 < ax < kCodyWaiteLimit. With n = round(ax · 2/π) <= 2^20:
//   r = ((ax − n p1) − n p2) − n p3 − n p3tail.
// ax − n p1 is exact (|r| < 1 and both terms are multiples of min(ulp(ax), 2^-32)), and the
// next two subtractions keep their rounding errors, which join the tail. What is lost is the
// rounding of the tail, below 2^-106 |r| + 2^-154, and n p3tail's rounding with the rest of π/2,
// below 2^-135. The smallest |r| of a double in this range is 2^-60.5 (at
// 0x1.6c6cbc45dc8dep+5), so r keeps more than 70 good bits. A product ax · 2/π that rounds
// across a half only takes |r| a hair above π/4.
Reduction reduceCodyWaite(double ax) {
    const int n = static_cast<int>(ax * kTwoOverPiRounded + 0.5);
    const double fn = n;
    const double r = ax - fn * kHalfPi1;
    const DD a = twoSum(r, -(fn * kHalfPi2));
    const DD b = twoSum(a.hi, -(fn * kHalfPi3));
    const double tail = (a.lo + b.lo) - fn * kHalfPi3Tail;
    return {fastTwoSum(b.hi, tail), static_cast<unsigned>(n) & 3u};
}

// x = r + quadrant · π/2 (mod 2π) for finite ax > π/4.
Reduction reduce(double ax) {
    return ax < kCodyWaiteLimit ? reduceCodyWaite(ax) : reduceHalfPi(ax);
}

// ---- sine and cosine kernels on [-π/4, π/4] -------------------------------------------------

// Minimax polynomials in z = x²:
//   |sin x − (x + x³ (S1 + z S2 + ... + z^5 S6))| < 2^-57.8 |sin x|,
//   |cos x − (1 − z/2 + z² (C1 + z C2 + ... + z^5 C6))| < 2^-59.8,
// with Sk = kS[k] and Ck = kC[k].
constexpr double kS[] = {
    0.0, -0x1.5555555555549p-3, 0x1.111111110f8a6p-7, -0x1.a01a019c161d5p-13,
    0x1.71de357b1fe7dp-19, -0x1.ae5e68a2b9cebp-26, 0x1.5d93a5acfd57cp-33,
};

constexpr double kC[] = {
    0.0, 0x1.555555555554cp-5, -0x1.6c16c16c15177p-10, 0x1.a01a019cb1590p-16,
    -0x1.27e4f809c52adp-22, 0x1.1ee9ebdb4b1c4p-29, -0x1.8fae9be8838d4p-37,
};

// sin(x + y) for |x| <= π/4 and |y| below half an ulp of x: the tail enters to first order,
// as y cos x ≈ y − (x²/2) y. All the small terms are summed before x is added, so the result
// is x plus a correction below x/6, rounded once.
double sinKernel(double x, double y) {
    const double z = x * x;
    const double w = z * z;
    const double r = kS[2] + z * (kS[3] + z * kS[4]) + z * w * (kS[5] + z * kS[6]);
    const double v = z * x;
    return x - ((z * (0.5 * y - v * r) - y) - v * kS[1]);
}

// cos(x + y) for |x| <= π/4 and |y| below half an ulp of x; the tail enters as −y sin x ≈ −x y.
// 1 − z/2 rounds to lead, and (1 − lead) − z/2 is exactly what that rounding lost (z/2 < 1),
// so the leading sum is carried to about 106 bits and its error does not reach the result.
double cosKernel(double x, double y) {
    const double z = x * x;
    const double w = z * z;
    const double r = z * (kC[1] + z * (kC[2] + z * kC[3])) + w * w * (kC[4] + z * (kC[5] + z * kC[6]));
    const double hz = 0.5 * z;
    const double lead = 1.0 - hz;
    return lead + (((1.0 - lead) - hz) + (z * r - x * y));
}

// ---- arc tangent ---------------------------------------------------------------------------

// atan(c) = kAtanHi + kAtanLo for c = 1/2, 1, 3/2, ∞.
constexpr double kAtanHi[] = {0x1.dac670561bb4fp-2, 0x1.921fb54442d18p-1, 0x1.f730bd281f69bp-1,
                              0x1.921fb54442d18p+0};
constexpr double kAtanLo[] = {0x1.a2b7f222f65e2p-56, 0x1.1a62633145c07p-55, 0x1.007887af0cbbdp-56,
                              0x1.1a62633145c07p-54};

// Minimax for |t| < 7/16: |atan t − (t − t (T0 z + T1 z² + ... + T10 z^11))| < 2^-57.6 |atan t|,
// z = t², Tk = kT[k].
constexpr double kT[] = {
    0x1.555555555550dp-2, -0x1.999999998ebc4p-3, 0x1.24924920083ffp-3, -0x1.c71c6fe231671p-4,
    0x1.745cdc54c206ep-4, -0x1.3b0f2af749a6dp-4, 0x1.10d66a0d03d51p-4, -0x1.dde2d52defd9ap-5,
    0x1.97b4b24760debp-5, -0x1.2b4442c6a6c2fp-5, 0x1.0ad3ae322da11p-6,
};

// atan(u) + du for u >= 0 (infinity included) and a small du, as hi + lo for the caller to
// round once (after adding what it knows more). With
//   [0, 7/16)       t = u,                      c = 0
//   [7/16, 11/16)   t = (2u − 1) / (2 + u),     c = 1/2  (2u − 1 is exact)
//   [11/16, 19/16)  t = (u − 1) / (u + 1),      c = 1    (u − 1 is exact)
//   [19/16, 39/16)  t = (u − 3/2) / (1 + 3u/2), c = 3/2  (u − 3/2 is exact)
//   [39/16, 2^66)   t = −1/u,                   c = ∞
// |t| stays below 7/16 and each t carries at most about 2 ulps of relative error; as |t| is a
// fraction of the result, that is below 0.3 ulp of it. atan(c) + t is kept exact, as a sum of
// two doubles, so that the final rounding (0.5 ulp) is the only other sizeable error. Above
// 2^66, atan u = π/2 − 1/u rounds like π/2.
DD atanParts(double u, double du) {
    if (u >= 0x1p66) return {kAtanHi[3], kAtanLo[3]};
    int id;
    double t;
    if (u < 0.4375) {
        id = -1;
        t = u;
    } else if (u < 0.6875) {
        id = 0;
        t = (2.0 * u - 1.0) / (2.0 + u);
    } else if (u < 1.1875) {
        id = 1;
        t = (u - 1.0) / (u + 1.0);
    } else if (u < 2.4375) {
        id = 2;
        t = (u - 1.5) / (1.0 + 1.5 * u);
    } else {
        id = 3;
        t = -1.0 / u;
    }
    // atan t = t − t (s1 + s2): the odd and the even powers of w = z² apart, for two short
    // dependency chains instead of one long one.
    const double z = t * t;
    const double w = z * z;
    const double s1 = z * (kT[0] + w * (kT[2] + w * (kT[4] + w * (kT[6] + w * (kT[8] + w * kT[10])))));
    const double s2 = w * (kT[1] + w * (kT[3] + w * (kT[5] + w * (kT[7] + w * kT[9]))));
    const double rest = t * (s1 + s2);  // below t/16 in size
    if (id < 0) return {t, du - rest};
    const DD lead = fastTwoSum(kAtanHi[id], t);  // |t| < atan(c)
    return {lead.hi, lead.lo - (rest - (kAtanLo[id] + du))};
}

// The angle of (ax, ay) from the positive x axis, for finite positive ax and ay, as hi + lo in
// [0, π/2]. The quotient is formed from the mantissas, the exponents apart, so that no step
// under- or overflows.
DD firstQuadrantAngle(double ay, double ax) {
    int ey, ex;
    const double my = mantissaAndExponent(ay, ey);
    const double mx = mantissaAndExponent(ax, ex);
    const int k = ey - ex;  // ay / ax lies in (2^(k-1), 2^(k+1))
    // Beyond 2^61 either way, atan(ay / ax) rounds like π/2, or like the quotient (which IEEE
    // division rounds correctly, subnormal or not).
    if (k > 61) return {kHalfPi.hi, kHalfPi.lo};
    if (k < -61) return {ay / ax, 0.0};
    const double num = my * pow2(k);  // the same ratio, num / mx in (2^-62, 2^62)
    const double q = num / mx;
    // The rounding of q moves atan by (num/mx − q) / (1 + q²) = (num − q mx) / (mx + q num),
    // with q·mx exact in double-double. Left out, that half ulp of q would add to the rest of
    // the error and could exceed one ulp in all.
    const DD p = twoProd(q, mx);
    return atanParts(q, ((num - p.hi) - p.lo) / (mx + q * num));
}

}  // namespace
}  // namespace portable

using namespace portable;

double portableSin(double x) {
    if (isNaN(x)) return x + x;
    if (isInfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = absOf(x);
    if (ax < 0x1p-26) return x;  // sin x = x (1 − x²/6 ...) rounds to x, and keeps ±0
    if (ax <= kQuarterPi) return negateIf(isNegative(x), sinKernel(ax, 0.0));
    const Reduction red = reduce(ax);
    const double v = (red.quadrant & 1u) != 0 ? cosKernel(red.r.hi, red.r.lo)
                                              : sinKernel(red.r.hi, red.r.lo);
    return negateIf(((red.quadrant & 2u) != 0) != isNegative(x), v);
}

double portableCos(double x) {
    if (isNaN(x)) return x + x;
    if (isInfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    const double ax = absOf(x);
    if (ax < 0x1p-27) return 1.0;  // cos x = 1 − x²/2 ... rounds to 1
    if (ax <= kQuarterPi) return cosKernel(ax, 0.0);
    const Reduction red = reduce(ax);
    const double v = (red.quadrant & 1u) != 0 ? sinKernel(red.r.hi, red.r.lo)
                                              : cosKernel(red.r.hi, red.r.lo);
    return negateIf(((red.quadrant + 1u) & 2u) != 0, v);
}

void portableSinCos(double x, double& sine, double& cosine) {
    const double ax = absOf(x);
    // Without a reduction (small, NaN or infinite arguments) there is nothing to share.
    if (isNaN(x) || isInfinite(x) || ax <= kQuarterPi) {
        sine = portableSin(x);
        cosine = portableCos(x);
        return;
    }
    const Reduction red = reduce(ax);
    const double s = sinKernel(red.r.hi, red.r.lo), c = cosKernel(red.r.hi, red.r.lo);
    const bool odd = (red.quadrant & 1u) != 0;
    sine = negateIf(((red.quadrant & 2u) != 0) != isNegative(x), odd ? c : s);
    cosine = negateIf(((red.quadrant + 1u) & 2u) != 0, odd ? s : c);
}

double portableAtan(double x) {
    if (isNaN(x)) return x + x;
    const double ax = absOf(x);
    if (ax < 0x1p-27) return x;  // atan x = x (1 − x²/3 ...) rounds to x, and keeps ±0
    const DD a = atanParts(ax, 0.0);
    return negateIf(isNegative(x), a.hi + a.lo);
}

double portableAtan2(double y, double x) {
    double special = 0.0;
    if (atan2SpecialValue(y, x, special)) return special;
    const DD a = firstQuadrantAngle(absOf(y), absOf(x));
    double angle;
    if (!isNegative(x)) {
        angle = a.hi + a.lo;
    } else {
        // π − (hi + lo), with π − hi exact in double-double, so that the sum is rounded once.
        const DD d = twoSum(kPi.hi, -a.hi);
        angle = d.hi + (d.lo + (kPi.lo - a.lo));
    }
    return negateIf(isNegative(y), angle);
}

}  // namespace olvenar
