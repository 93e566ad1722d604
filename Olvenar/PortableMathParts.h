// What the portable sine, cosine and arc tangents share with their double-double reference
// (which the tests hold): access to the bits of a double, double-double arithmetic, the
// constants of π, the exact reduction modulo π/2 and the special values of atan2.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace olvenar {
namespace portable {

constexpr uint64_t kSignBit = 0x8000000000000000u;
constexpr uint64_t kMantissaMask = 0x000FFFFFFFFFFFFFu;
constexpr uint64_t kHiddenBit = 0x0010000000000000u;

inline uint64_t bitsOf(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

inline double fromBits(uint64_t b) {
    double x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

inline double absOf(double x) { return fromBits(bitsOf(x) & ~kSignBit); }
inline bool isNegative(double x) { return (bitsOf(x) & kSignBit) != 0; }
inline bool isNaN(double x) { return x != x; }
inline bool isInfinite(double x) { return absOf(x) == std::numeric_limits<double>::infinity(); }
inline double negateIf(bool negative, double x) { return negative ? -x : x; }

// 2^k for k in the normal exponent range [-1022, 1023].
inline double pow2(int k) { return fromBits(static_cast<uint64_t>(k + 1023) << 52); }

// Splits a finite positive a into m · 2^e with m in [1, 2).
inline double mantissaAndExponent(double a, int& e) {
    uint64_t b = bitsOf(a);
    e = 0;
    if ((b >> 52) == 0) {  // subnormal: scale into the normal range first (exact)
        b = bitsOf(a * 0x1p54);
        e = -54;
    }
    e += static_cast<int>(b >> 52) - 1023;
    return fromBits((b & kMantissaMask) | 0x3FF0000000000000u);
}

// ---- double-double arithmetic ------------------------------------------------------------

struct DD {
    double hi, lo;
};

// s + e == a + b exactly (Knuth).
inline DD twoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// s + e == a + b exactly when |a| >= |b| or a == 0 (Dekker).
inline DD fastTwoSum(double a, double b) {
    const double s = a + b;
    return {s, b - (s - a)};
}

// a == hi + lo with hi and lo of at most 26 significant bits each (Veltkamp).
inline void split(double a, double& hi, double& lo) {
    const double t = 134217729.0 * a;  // 2^27 + 1
    hi = t - (t - a);
    lo = a - hi;
}

// p + e == a · b exactly (Dekker), barring underflow.
inline DD twoProd(double a, double b) {
    const double p = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DD neg(DD a) { return {-a.hi, -a.lo}; }

inline DD add(DD a, DD b) {
    DD s = twoSum(a.hi, b.hi);
    const DD t = twoSum(a.lo, b.lo);
    s = fastTwoSum(s.hi, s.lo + t.hi);
    return fastTwoSum(s.hi, s.lo + t.lo);
}

inline DD sub(DD a, DD b) { return add(a, neg(b)); }

inline DD add(DD a, double b) {
    const DD s = twoSum(a.hi, b);
    return fastTwoSum(s.hi, s.lo + a.lo);
}

inline DD mul(DD a, DD b) {
    const DD p = twoProd(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DD mul(DD a, double b) {
    const DD p = twoProd(a.hi, b);
    return fastTwoSum(p.hi, p.lo + a.lo * b);
}

// Three quotient digits, each from the remainder left by the previous ones.
inline DD div(DD a, DD b) {
    const double q1 = a.hi / b.hi;
    DD r = sub(a, mul(b, q1));
    const double q2 = r.hi / b.hi;
    r = sub(r, mul(b, q2));
    const double q3 = r.hi / b.hi;
    return add(fastTwoSum(q1, q2), q3);
}

// Horner's rule in double-double for c[0] + c[1] z + ... + c[n-1] z^(n-1).
template <int n>
inline DD polynomial(const DD (&c)[n], DD z) {
    DD p = c[n - 1];
    for (int i = n - 2; i >= 0; --i) p = add(mul(p, z), c[i]);
    return p;
}

constexpr DD kHalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr DD kPi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr double kQuarterPi = 0x1.921fb54442d18p-1;       // nearest to π/4, just below it
constexpr double kThreeQuarterPi = 0x1.2d97c7f3321d2p+1;  // nearest to 3π/4

struct Reduction {
    DD r;                // |r| <= π/4
    unsigned quadrant;   // x = r + quadrant · π/2 modulo 2π
};

// Writes ax (finite, ax > π/4) as r + quadrant · π/2 exactly, against 1536 bits of 2/π.
Reduction reduceHalfPi(double ax);

// atan2 where the answer does not depend on the angle of a finite point off the axes: NaN in,
// zero or infinite arguments. True with `result` set, false for every other (y, x).
inline bool atan2SpecialValue(double y, double x, double& result) {
    if (isNaN(y)) {
        result = y + y;
        return true;
    }
    if (isNaN(x)) {
        result = x + x;
        return true;
    }
    const bool yNegative = isNegative(y);
    const bool xNegative = isNegative(x);
    if (absOf(y) == 0.0)
        result = xNegative ? negateIf(yNegative, kPi.hi) : y;
    else if (isInfinite(y))
        result = negateIf(yNegative, !isInfinite(x) ? kHalfPi.hi : xNegative ? kThreeQuarterPi : kQuarterPi);
    else if (absOf(x) == 0.0)
        result = negateIf(yNegative, kHalfPi.hi);
    else if (isInfinite(x))
        result = negateIf(yNegative, xNegative ? kPi.hi : 0.0);
    else
        return false;
    return true;
}

}  // namespace portable
}  // namespace olvenar
