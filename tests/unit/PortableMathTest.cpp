// Portable sine, cosine and arc tangents: C's special values, known values from a 600-bit
// evaluation, fixed-seed sweeps against the double-double reference, and digests every build
// must reproduce bit for bit.
#include "Olvenar/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "Olvenar/PortableMathParts.h"
#include "tests/support/AccurateMath.h"

namespace olvenar {
namespace {

using portable::bitsOf;
using portable::fromBits;
using testsupport::accurateAtan;
using testsupport::accurateAtan2;
using testsupport::accurateCos;
using testsupport::accurateSin;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kPiD = 0x1.921fb54442d18p+1;
constexpr double kHalfPiD = 0x1.921fb54442d18p+0;
constexpr double kQuarterPiD = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPiD = 0x1.2d97c7f3321d2p+1;
// Where the fast sine and cosine switch from Cody–Waite to the exact reduction: 2^20 · π/2.
constexpr double kCodyWaiteLimit = 0x1.921fb54442d18p+20;

// Distance in units in the last place, through the ordering of the bit patterns.
uint64_t ulpDistance(double a, double b) {
    auto ordered = [](double x) {
        const uint64_t u = bitsOf(x);
        return (u >> 63) != 0 ? 0x8000000000000000u - (u & 0x7FFFFFFFFFFFFFFFu)
                              : 0x8000000000000000u + u;
    };
    const uint64_t oa = ordered(a), ob = ordered(b);
    return oa > ob ? oa - ob : ob - oa;
}

// NaN matches any NaN; everything else, zeros included, must match bit for bit.
::testing::AssertionResult sameValue(double actual, double expected) {
    if (std::isnan(expected) ? std::isnan(actual) : bitsOf(actual) == bitsOf(expected)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << actual << " instead of " << expected;
}

::testing::AssertionResult withinOneUlp(double actual, double expected) {
    if (!std::isnan(actual) && ulpDistance(actual, expected) <= 1) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << actual << " instead of " << expected
                                         << " (more than one ulp)";
}

using Unary = double (*)(double);
using Binary = double (*)(double, double);

// Each function with its double-double reference.
struct UnaryPair {
    const char* name;
    Unary fast, accurate;
};
constexpr UnaryPair kSin = {"sin", portableSin, accurateSin};
constexpr UnaryPair kCos = {"cos", portableCos, accurateCos};
constexpr UnaryPair kAtan = {"atan", portableAtan, accurateAtan};

TEST(PortableMath, SpecialValuesOfOneArgument) {
    struct Case {
        UnaryPair f;
        double x, expected;
    };
    const Case cases[] = {
        {kSin, kNaN, kNaN},
        {kSin, kInf, kNaN},
        {kSin, -kInf, kNaN},
        {kSin, 0.0, 0.0},
        {kSin, -0.0, -0.0},
        {kSin, kTiny, kTiny},
        {kSin, -kTiny, -kTiny},
        {kSin, kMin, kMin},
        {kCos, kNaN, kNaN},
        {kCos, kInf, kNaN},
        {kCos, -kInf, kNaN},
        {kCos, 0.0, 1.0},
        {kCos, -0.0, 1.0},
        {kCos, -kTiny, 1.0},
        {kAtan, kNaN, kNaN},
        {kAtan, kInf, kHalfPiD},
        {kAtan, -kInf, -kHalfPiD},
        {kAtan, 0.0, 0.0},
        {kAtan, -0.0, -0.0},
        {kAtan, -kTiny, -kTiny},
        {kAtan, kMax, kHalfPiD},
        {kAtan, -kMax, -kHalfPiD},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameValue(c.f.fast(c.x), c.expected)) << c.f.name << "(" << c.x << ")";
        EXPECT_TRUE(sameValue(c.f.accurate(c.x), c.expected))
            << "accurate " << c.f.name << "(" << c.x << ")";
    }
}

TEST(PortableMath, SpecialValuesOfAtan2FollowC) {
    struct Case {
        double y, x, expected;
    };
    const Case cases[] = {
        // Signed zeros: the sign of y, and a half turn when x is -0 or negative.
        {0.0, 0.0, 0.0},
        {-0.0, 0.0, -0.0},
        {0.0, -0.0, kPiD},
        {-0.0, -0.0, -kPiD},
        {0.0, 2.0, 0.0},
        {-0.0, 2.0, -0.0},
        {0.0, -2.0, kPiD},
        {-0.0, -2.0, -kPiD},
        {0.0, kInf, 0.0},
        {-0.0, kInf, -0.0},
        {0.0, -kInf, kPiD},
        {-0.0, -kInf, -kPiD},
        {3.0, 0.0, kHalfPiD},
        {3.0, -0.0, kHalfPiD},
        {-3.0, 0.0, -kHalfPiD},
        {-3.0, -0.0, -kHalfPiD},
        // Infinities.
        {kInf, 1.0, kHalfPiD},
        {-kInf, -1.0, -kHalfPiD},
        {kInf, kInf, kQuarterPiD},
        {-kInf, kInf, -kQuarterPiD},
        {kInf, -kInf, kThreeQuarterPiD},
        {-kInf, -kInf, -kThreeQuarterPiD},
        {1.0, kInf, 0.0},
        {-1.0, kInf, -0.0},
        {1.0, -kInf, kPiD},
        {-1.0, -kInf, -kPiD},
        // NaN in either place.
        {kNaN, 1.0, kNaN},
        {1.0, kNaN, kNaN},
        {kNaN, kNaN, kNaN},
        {kNaN, 0.0, kNaN},
        {kInf, kNaN, kNaN},
        {0.0, kNaN, kNaN},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameValue(portableAtan2(c.y, c.x), c.expected))
            << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_TRUE(sameValue(accurateAtan2(c.y, c.x), c.expected))
            << "accurate atan2(" << c.y << ", " << c.x << ")";
    }
}

// The expected values are correctly rounded (a 600-bit evaluation): the reference must match
// them bit for bit, the fast functions to within one ulp.
TEST(PortableMath, KnownSinesAndCosines) {
    struct Case {
        double x, sin, cos;
    };
    const Case cases[] = {
        {0.5, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
        {1.0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
        {-2.0, -0x1.d18f6ead1b446p-1, -0x1.aa22657537205p-2},
        {3.0, 0x1.210386db6d55bp-3, -0x1.fae04be85e5d2p-1},
        {10.0, -0x1.1689ef5f34f52p-1, -0x1.ad9ac890c6b1fp-1},
        {100.0, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1},
        {1e-5, 0x1.4f8b588e1e8a2p-17, 0x1.ffffffff920c8p-1},
        // Near multiples of π/2 everything rests on the reduction.
        {kPiD, 0x1.1a62633145c07p-53, -0x1p+0},
        {kHalfPiD, 0x1p+0, 0x1.1a62633145c07p-54},
        {-1.5 * kPiD, 0x1p+0, -0x1.a79394c9e8a0ap-53},
        {0x1.921fb54442d19p-1, 0x1.6a09e667f3bcdp-1, 0x1.6a09e667f3bccp-1},
        {1e6, -0x1.6664b2568d867p-2, 0x1.df9df9906d32cp-1},
        {1e7 + 0.5, -0x1.0df07f3299480p-4, -0x1.fee30d67f71dfp-1},
        {1e9, 0x1.1778cae83c69bp-1, 0x1.acff8c7364234p-1},
        {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
        // The double closest to a multiple of π/2; glibc's cosine is 8 ulp off here.
        {0x1.6ac5b262ca1ffp+849, 0x1p+0, -0x1.14ae72e6ba22fp-61},
        {1e300, -0x1.a2c16b010e385p-1, -0x1.2699022adc4c1p-1},
        {0x1p-26, 0x1p-26, 0x1.fffffffffffffp-1},
        {0x1p-27, 0x1p-27, 0x1p+0},
        // The double closest to a multiple of π/2 in the Cody–Waite range (|r| = 2^-60.5), the
        // closest ones of a few other binades, and the last argument of the range and the first
        // beyond it.
        {0x1.6c6cbc45dc8dep+5, 0x1p+0, -0x1.6d61b58c99c43p-61},
        {0x1.6c6cbc45dc8dep+11, 0x1.6d61b58c99c43p-55, 0x1p+0},
        {0x1.67e57cdd4dc54p+15, -0x1p+0, 0x1.396f53352c401p-53},
        {0x1.39c6fd67805a7p+18, -0x1p+0, -0x1.988efe18ff83fp-55},
        {0x1p+19, 0x1.57481ec90fde3p-3, 0x1.f8c1986ca67fap-1},
        {0x1.921fb54442d17p+20, -0x1.469898cc51702p-32, 0x1p+0},
        {kCodyWaiteLimit, -0x1.1a62633145c07p-34, 0x1p+0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(withinOneUlp(portableSin(c.x), c.sin)) << "sin(" << std::hexfloat << c.x << ")";
        EXPECT_TRUE(withinOneUlp(portableCos(c.x), c.cos)) << "cos(" << std::hexfloat << c.x << ")";
        EXPECT_TRUE(sameValue(accurateSin(c.x), c.sin)) << "sin(" << std::hexfloat << c.x << ")";
        EXPECT_TRUE(sameValue(accurateCos(c.x), c.cos)) << "cos(" << std::hexfloat << c.x << ")";
    }
    // 15 cos(π/2), the case that set the builds apart.
    EXPECT_EQ(bitsOf(15.0 * portableCos(kHalfPiD)), 0x3cd08bc3cfe31647u);
}

TEST(PortableMath, KnownArcTangents) {
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {0.5, 0x1.dac670561bb4fp-2},
        {1.0, 0x1.921fb54442d18p-1},
        {-2.0, -0x1.1b6e192ebbe44p+0},
        {0.03125, 0x1.ffd55bba97625p-6},
        {0.96875, 0x1.89ff5ff57f1f8p-1},
        {1e-5, 0x1.4f8b588e06854p-17},
        {0x1p-27, 0x1p-27},
        {10.0, 0x1.789bd2c160054p+0},
        {1e10, 0x1.921fb543d4de0p+0},
        {0x1p56, 0x1.921fb54442d18p+0},
        {-1e300, -0x1.921fb54442d18p+0},
        // Either side of each breakpoint of the reduction, and of its ends.
        {0x1.bffffffffffffp-2, 0x1.a64eec3cc23fcp-2},
        {0x1.cp-2, 0x1.a64eec3cc23fdp-2},
        {0x1.5ffffffffffffp-1, 0x1.345f01cce37bbp-1},
        {0x1.6p-1, 0x1.345f01cce37bbp-1},
        {0x1.2ffffffffffffp+0, 0x1.bde70ed439fe6p-1},
        {0x1.3p+0, 0x1.bde70ed439fe7p-1},
        {0x1.37fffffffffffp+1, 0x1.2e75728833a54p+0},
        {0x1.38p+1, 0x1.2e75728833a54p+0},
        {1.5, 0x1.f730bd281f69bp-1},
        {0x1.fffffffffffffp+65, 0x1.921fb54442d18p+0},
        {0x1p+66, 0x1.921fb54442d18p+0},
        {0x1.0000000000001p-27, 0x1.0000000000001p-27},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(withinOneUlp(portableAtan(c.x), c.expected)) << "atan(" << c.x << ")";
        EXPECT_TRUE(sameValue(accurateAtan(c.x), c.expected)) << "accurate atan(" << c.x << ")";
    }
}

TEST(PortableMath, KnownArcTangentsOfTwoArguments) {
    struct Case {
        double y, x, expected;
    };
    const Case cases[] = {
        {1.0, 1.0, 0x1.921fb54442d18p-1},
        {1.0, -1.0, 0x1.2d97c7f3321d2p+1},
        {-1.0, -1.0, -0x1.2d97c7f3321d2p+1},
        {3.0, 4.0, 0x1.4978fa3269ee1p-1},
        {-4.0, 3.0, -0x1.dac670561bb4fp-1},
        {1e10, -7.0, 0x1.921fb547447a0p+0},
        {1e-5, 1e-5, 0x1.921fb54442d18p-1},
        {-1e-20, 1.0, -0x1.79ca10c924223p-67},
        {-2.0, -1e-20, -0x1.921fb54442d18p+0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(withinOneUlp(portableAtan2(c.y, c.x), c.expected))
            << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_TRUE(sameValue(accurateAtan2(c.y, c.x), c.expected))
            << "accurate atan2(" << c.y << ", " << c.x << ")";
    }
}

TEST(PortableMath, ArcTangentOfQuotientsBeyondTheRangeOfDouble) {
    struct Case {
        double y, x, expected;
    };
    // No overflow, and underflow only of the result, which is then the IEEE quotient.
    const Case cases[] = {
        {1e-300, 1e300, 0.0},
        {1e300, 1e-300, 0x1.921fb54442d18p+0},
        {-1e-300, -1e300, -0x1.921fb54442d18p+1},
        {kTiny, 1.0, kTiny},
        {0x1.8p-1040, 0x1p+10, 0x0.0000001800000p-1022},
        {0x1.8p-1040, 0x1p-1, 0x0.0000c00000000p-1022},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameValue(portableAtan2(c.y, c.x), c.expected))
            << "atan2(" << c.y << ", " << c.x << ")";
        EXPECT_TRUE(sameValue(accurateAtan2(c.y, c.x), c.expected))
            << "accurate atan2(" << c.y << ", " << c.x << ")";
    }
}

// ---- fixed-seed sweeps ----------------------------------------------------------------------

// Uniform doubles built from the generator's bits with exact operations only, so that every
// build draws the same arguments.
class Arguments {
public:
    explicit Arguments(uint64_t seed) : generator_(seed) {}
    double unit() { return static_cast<double>(generator_() >> 11) * 0x1p-53; }  // [0, 1)
    double within(double limit) { return (2.0 * unit() - 1.0) * limit; }
    uint64_t next() { return generator_(); }
    // A double a few ulps from a positive x, on either side.
    double near(double x) { return fromBits(bitsOf(x) + next() % 9 - 4); }

private:
    std::mt19937_64 generator_;
};

// glibc x86-64 is within one ulp of the correctly rounded result (it misrounds about one
// argument in a thousand): there the reference is checked against it too, so that the sweeps
// do not rest on the reference alone. Other C libraries (x87-based) are not that close.
#if defined(__x86_64__) && defined(__GLIBC__)
constexpr bool kReferenceLibm = true;
#else
constexpr bool kReferenceLibm = false;
#endif

// Whether the fast result is within one ulp of the reference and, on the reference build, the
// reference within one ulp of the C library.
bool agrees(double fast, double reference, double libm) {
    return ulpDistance(fast, reference) <= 1 &&
           (!kReferenceLibm || ulpDistance(reference, libm) <= 1);
}

constexpr int kSweepCount = 1000000;
constexpr int kMaxReported = 10;

// Angles from tiny to huge, on both reductions; one argument in four lies a few ulps from a
// multiple of π/2, where the reduction cancels most.
TEST(PortableMath, SineAndCosineSweepAgreesWithReference) {
    constexpr double kLimits[] = {1e-6, 1.0, 10.0, 1e3, 1e5, kCodyWaiteLimit, 1e9, 1e300};
    constexpr int kLimitCount = sizeof kLimits / sizeof kLimits[0];
    Arguments args(0x5eed0001);
    int failures = 0;
    for (int i = 0; i < kSweepCount; ++i) {
        const double limit = kLimits[i % kLimitCount];
        double x = args.within(limit);
        if (i % 4 == 3) {
            const double k = std::floor(args.unit() * (limit / kHalfPiD)) + 1.0;
            x = args.near(k * kHalfPiD + k * 0x1.1a62633145c07p-54);
        }
        const double s = portableSin(x), c = portableCos(x);
        ASSERT_EQ(bitsOf(portableSin(-x)), bitsOf(-s)) << std::hexfloat << x;
        ASSERT_EQ(bitsOf(portableCos(-x)), bitsOf(c)) << std::hexfloat << x;
        const double rs = accurateSin(x), rc = accurateCos(x);
        const double ls = std::sin(x), lc = std::cos(x);
        if (!agrees(s, rs, ls)) {
            ADD_FAILURE() << std::hexfloat << "sin(" << x << ") = " << s << ", reference " << rs
                          << ", libm " << ls;
            if (++failures > kMaxReported) return;
        }
        if (!agrees(c, rc, lc)) {
            ADD_FAILURE() << std::hexfloat << "cos(" << x << ") = " << c << ", reference " << rc
                          << ", libm " << lc;
            if (++failures > kMaxReported) return;
        }
    }
}

// Both from one reduction are the two functions' own bits: over the sweep's ranges, at the
// breakpoints of the reduction and the kernels, and for the special values.
TEST(PortableMath, SineAndCosineTogetherAreTheSameBits) {
    constexpr double kLimits[] = {1e-6, 1.0, 10.0, 1e3, 1e5, kCodyWaiteLimit, 1e9, 1e300};
    Arguments args(0x5eed0003);
    std::vector<double> xs = {0.0,   -0.0,         kTiny,  kMin, 0x1p-27, 0x1p-26, kQuarterPiD, kHalfPiD,
                              kPiD,  kCodyWaiteLimit, kMax, kInf, -kInf,   kNaN};
    for (int i = 0; i < 200000; ++i) xs.push_back(args.within(kLimits[i % 8]) * (i % 2 != 0 ? -1.0 : 1.0));
    for (const double x : xs) {
        double s = 1.0, c = 1.0;
        portableSinCos(x, s, c);
        ASSERT_TRUE(sameValue(s, portableSin(x))) << "sin " << std::hexfloat << x;
        ASSERT_TRUE(sameValue(c, portableCos(x))) << "cos " << std::hexfloat << x;
        if (std::isnan(x)) continue;
        ASSERT_EQ(bitsOf(s), bitsOf(portableSin(x)));
        ASSERT_EQ(bitsOf(c), bitsOf(portableCos(x)));
    }
}

// One argument in four lies within a thousand ulps of a breakpoint of the reduction.
TEST(PortableMath, ArcTangentSweepAgreesWithReference) {
    constexpr double kLimits[] = {1e-6, 1.0, 4.0, 100.0, 1e9, 1e300};
    constexpr int kLimitCount = sizeof kLimits / sizeof kLimits[0];
    constexpr double kBreakpoints[] = {0.4375, 0.6875, 1.1875, 2.4375};
    Arguments args(0x5eed0002);
    int failures = 0;
    for (int i = 0; i < kSweepCount; ++i) {
        double x = args.within(kLimits[i % kLimitCount]);
        if (i % 4 == 3) {
            x = fromBits(bitsOf(kBreakpoints[args.next() % 4]) + args.next() % 2001 - 1000);
        }
        const double a = portableAtan(x);
        ASSERT_EQ(bitsOf(portableAtan(-x)), bitsOf(-a)) << std::hexfloat << x;
        ASSERT_EQ(bitsOf(portableAtan2(x, 1.0)), bitsOf(a)) << std::hexfloat << x;
        const double r = accurateAtan(x), l = std::atan(x);
        if (!agrees(a, r, l)) {
            ADD_FAILURE() << std::hexfloat << "atan(" << x << ") = " << a << ", reference " << r
                          << ", libm " << l;
            if (++failures > kMaxReported) return;
        }
    }
}

// All four quadrants, components of unrelated magnitudes, and one pair in sixteen with a zero
// of either sign.
TEST(PortableMath, TwoArgumentArcTangentSweepAgreesWithReference) {
    constexpr double kLimits[] = {1e-300, 1e-6, 1.0, 10.0, 1e4, 1e9, 1e300};
    constexpr int kLimitCount = sizeof kLimits / sizeof kLimits[0];
    Arguments args(0x5eed0003);
    int failures = 0;
    for (int i = 0; i < kSweepCount; ++i) {
        double y = args.within(kLimits[i % kLimitCount]);
        double x = args.within(kLimits[args.next() % kLimitCount]);
        const uint64_t pick = args.next() % 64;
        if (pick < 2) y = pick == 0 ? 0.0 : -0.0;
        if (pick == 2 || pick == 3) x = pick == 2 ? 0.0 : -0.0;
        const double a = portableAtan2(y, x), r = accurateAtan2(y, x), l = std::atan2(y, x);
        if (!agrees(a, r, l)) {
            ADD_FAILURE() << std::hexfloat << "atan2(" << y << ", " << x << ") = " << a
                          << ", reference " << r << ", libm " << l;
            if (++failures > kMaxReported) return;
        }
    }
}

// ---- the same bits on every build ------------------------------------------------------------

uint64_t fnv1a(uint64_t hash, double value) {
    const uint64_t bits = bitsOf(value);
    for (int i = 0; i < 8; ++i) {
        hash ^= (bits >> (8 * i)) & 0xFFu;
        hash *= 0x100000001B3u;
    }
    return hash;
}

struct Digests {
    uint64_t sines, cosines, atans, atan2s;
};

Digests digestOf(Unary sin, Unary cos, Unary atan, Binary atan2) {
    constexpr double kLimits[] = {1e-6, 1.0, 10.0, 1e4, 1e7, 1e9, 1e300};
    constexpr int kCount = sizeof kLimits / sizeof kLimits[0];
    Arguments args(0x5eed0004);
    Digests d = {0xCBF29CE484222325u, 0xCBF29CE484222325u, 0xCBF29CE484222325u,
                 0xCBF29CE484222325u};
    for (int i = 0; i < 100000; ++i) {
        const double x = args.within(kLimits[i % kCount]);
        const double y = args.within(kLimits[args.next() % kCount]);
        d.sines = fnv1a(d.sines, sin(x));
        d.cosines = fnv1a(d.cosines, cos(x));
        d.atans = fnv1a(d.atans, atan(x));
        d.atan2s = fnv1a(d.atan2s, atan2(x, y));
    }
    return d;
}

// The exact reduction of the arguments beyond Cody–Waite's range: every binade from 2^20 to
// 2^1023, so that the binary point falls at each place within a limb, with arguments a few ulps
// from multiples of π/2 among them (the fraction then nearly 0, or nearly 1 and taken from the
// next quadrant). Its parts are the same bits on every build and after any change of how the
// exact arithmetic is done.
TEST(PortableMath, TheExactReductionKeepsItsBits) {
    Arguments args(0x5eed0005);
    uint64_t digest = 0xCBF29CE484222325u;
    for (int binade = 20; binade <= 1023; ++binade) {
        for (int i = 0; i < 400; ++i) {
            double x = (1.0 + args.unit()) * std::ldexp(1.0, binade);
            if (i % 4 == 0) {
                // A multiple of π/2 as the double nearest to it, and a neighbour.
                x = args.near(std::nearbyint(x / kHalfPiD) * kHalfPiD);
            }
            if (!(x > 0x1.921fb54442d18p+20) || !std::isfinite(x)) continue;
            const portable::Reduction r = portable::reduceHalfPi(x);
            digest = fnv1a(fnv1a(fnv1a(digest, r.r.hi), r.r.lo), static_cast<double>(r.quadrant));
        }
    }
    EXPECT_EQ(digest, 0xCD2F466945048550u);
}

// The constants were computed on linux64, from results checked against the reference (for the
// fast functions) and against a 400-bit evaluation (for the reference).
TEST(PortableMath, DigestIsTheSameOnEveryBuild) {
    const Digests fast = digestOf(portableSin, portableCos, portableAtan, portableAtan2);
    EXPECT_EQ(fast.sines, 0xA08E54262D4EA3E5u);
    EXPECT_EQ(fast.cosines, 0xD5C5DAB6AECE0AF3u);
    EXPECT_EQ(fast.atans, 0x4C876E2E80F8594Bu);
    EXPECT_EQ(fast.atan2s, 0x49C9A14E079D3BF0u);
    const Digests reference = digestOf(accurateSin, accurateCos, accurateAtan, accurateAtan2);
    EXPECT_EQ(reference.sines, 0x9F5BF1507DA928ECu);
    EXPECT_EQ(reference.cosines, 0xFD4590FBDCA0328Eu);
    EXPECT_EQ(reference.atans, 0xB37EB00C4B352C49u);
    EXPECT_EQ(reference.atan2s, 0x08BBAD8D4F464E47u);
}

}  // namespace
}  // namespace olvenar
