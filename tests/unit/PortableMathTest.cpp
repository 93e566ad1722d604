// Portable sine, cosine and arc tangents: C's special values, correctly rounded known values,
// a fixed-seed sweep against the C library and a digest every build must reproduce bit for bit.
#include "Olvenar/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace olvenar {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = std::numeric_limits<double>::denorm_min();
constexpr double kMin = std::numeric_limits<double>::min();
constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kPiD = 0x1.921fb54442d18p+1;
constexpr double kHalfPiD = 0x1.921fb54442d18p+0;
constexpr double kQuarterPiD = 0x1.921fb54442d18p-1;
constexpr double kThreeQuarterPiD = 0x1.2d97c7f3321d2p+1;

uint64_t bitsOf(double x) {
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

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

using Unary = double (*)(double);

struct UnaryCase {
    const char* name;
    Unary f;
    double x, expected;
};

TEST(PortableMath, SpecialValuesOfOneArgument) {
    const UnaryCase cases[] = {
        {"sin", portableSin, kNaN, kNaN},
        {"sin", portableSin, kInf, kNaN},
        {"sin", portableSin, -kInf, kNaN},
        {"sin", portableSin, 0.0, 0.0},
        {"sin", portableSin, -0.0, -0.0},
        {"sin", portableSin, kTiny, kTiny},
        {"sin", portableSin, -kTiny, -kTiny},
        {"sin", portableSin, kMin, kMin},
        {"cos", portableCos, kNaN, kNaN},
        {"cos", portableCos, kInf, kNaN},
        {"cos", portableCos, -kInf, kNaN},
        {"cos", portableCos, 0.0, 1.0},
        {"cos", portableCos, -0.0, 1.0},
        {"cos", portableCos, -kTiny, 1.0},
        {"atan", portableAtan, kNaN, kNaN},
        {"atan", portableAtan, kInf, kHalfPiD},
        {"atan", portableAtan, -kInf, -kHalfPiD},
        {"atan", portableAtan, 0.0, 0.0},
        {"atan", portableAtan, -0.0, -0.0},
        {"atan", portableAtan, -kTiny, -kTiny},
        {"atan", portableAtan, kMax, kHalfPiD},
        {"atan", portableAtan, -kMax, -kHalfPiD},
    };
    for (const UnaryCase& c : cases) {
        EXPECT_TRUE(sameValue(c.f(c.x), c.expected)) << c.name << "(" << c.x << ")";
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
    }
}

// The expected values are correctly rounded (a 600-bit evaluation) and equal glibc x86-64's
// except where marked: they hold on every build.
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
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameValue(portableSin(c.x), c.sin)) << "sin(" << std::hexfloat << c.x << ")";
        EXPECT_TRUE(sameValue(portableCos(c.x), c.cos)) << "cos(" << std::hexfloat << c.x << ")";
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
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(sameValue(portableAtan(c.x), c.expected)) << "atan(" << c.x << ")";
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
        // Quotients beyond the range of double: no overflow, underflow only of the result.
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

private:
    std::mt19937_64 generator_;
};

constexpr double kSweepLimits[] = {1e-6, 1.0, 10.0, 1e4, 1e7, 1e9};
constexpr int kSweepPerLimit = 200000;

// glibc x86-64 is the reference build. Its results are faithful rather than correctly rounded:
// it misrounds about one argument in a thousand, so agreement is required to within one ulp,
// everywhere, and bit for bit on all but a small share. Other C libraries (x87-based) are
// checked only for plain agreement: their sine and cosine lose up to |x| · 2^-66 in the
// reduction.
#if defined(__x86_64__) && defined(__GLIBC__)
constexpr bool kReferenceLibm = true;
#else
constexpr bool kReferenceLibm = false;
#endif
constexpr int kMaxMisroundedPerLimit = kSweepPerLimit / 200;

bool agreesWithLibm(double ours, double libm, double x, bool reducesArgument) {
    if (ulpDistance(ours, libm) <= 1) return true;
    if (kReferenceLibm || !reducesArgument) return false;
    const double scale = std::fabs(x) > 1.0 ? std::fabs(x) : 1.0;
    return std::fabs(ours - libm) <= 0x1p-52 * scale;
}

struct Tally {
    int differing = 0;
    int disagreeing = 0;
};

void expectTally(const Tally& tally, const char* name, double limit) {
    EXPECT_EQ(tally.disagreeing, 0) << name << " within " << limit;
    if (kReferenceLibm) {
        EXPECT_LE(tally.differing, kMaxMisroundedPerLimit) << name << " within " << limit;
    }
}

TEST(PortableMath, SineAndCosineSweepAgreesWithLibm) {
    Arguments args(0x5eed0001);
    for (const double limit : kSweepLimits) {
        Tally sine, cosine;
        for (int i = 0; i < kSweepPerLimit; ++i) {
            const double x = args.within(limit);
            const double s = portableSin(x), c = portableCos(x);
            ASSERT_EQ(bitsOf(portableSin(-x)), bitsOf(-s)) << std::hexfloat << x;
            ASSERT_EQ(bitsOf(portableCos(-x)), bitsOf(c)) << std::hexfloat << x;
            const double ls = std::sin(x), lc = std::cos(x);
            sine.differing += bitsOf(s) != bitsOf(ls);
            cosine.differing += bitsOf(c) != bitsOf(lc);
            if (!agreesWithLibm(s, ls, x, true)) {
                ++sine.disagreeing;
                ADD_FAILURE() << std::hexfloat << "sin(" << x << ") = " << s << ", libm " << ls;
            }
            if (!agreesWithLibm(c, lc, x, true)) {
                ++cosine.disagreeing;
                ADD_FAILURE() << std::hexfloat << "cos(" << x << ") = " << c << ", libm " << lc;
            }
            if (sine.disagreeing + cosine.disagreeing > 10) return;
        }
        expectTally(sine, "sin", limit);
        expectTally(cosine, "cos", limit);
    }
}

TEST(PortableMath, ArcTangentSweepAgreesWithLibm) {
    Arguments args(0x5eed0002);
    for (const double limit : kSweepLimits) {
        Tally tally;
        for (int i = 0; i < kSweepPerLimit; ++i) {
            const double x = args.within(limit);
            const double a = portableAtan(x);
            ASSERT_EQ(bitsOf(portableAtan(-x)), bitsOf(-a)) << std::hexfloat << x;
            ASSERT_EQ(bitsOf(portableAtan2(x, 1.0)), bitsOf(a)) << std::hexfloat << x;
            const double la = std::atan(x);
            tally.differing += bitsOf(a) != bitsOf(la);
            if (!agreesWithLibm(a, la, x, false)) {
                ADD_FAILURE() << std::hexfloat << "atan(" << x << ") = " << a << ", libm " << la;
                if (++tally.disagreeing > 10) return;
            }
        }
        expectTally(tally, "atan", limit);
    }
}

TEST(PortableMath, TwoArgumentArcTangentSweepAgreesWithLibm) {
    Arguments args(0x5eed0003);
    constexpr int kLimits = sizeof kSweepLimits / sizeof kSweepLimits[0];
    for (const double limit : kSweepLimits) {
        Tally tally;
        for (int i = 0; i < kSweepPerLimit; ++i) {
            double y = args.within(limit);
            double x = args.within(kSweepLimits[args.next() % kLimits]);
            // One pair in sixteen has a zero component, of either sign.
            const uint64_t pick = args.next() % 64;
            if (pick < 2) y = pick == 0 ? 0.0 : -0.0;
            if (pick == 2 || pick == 3) x = pick == 2 ? 0.0 : -0.0;
            const double a = portableAtan2(y, x);
            const double la = std::atan2(y, x);
            tally.differing += bitsOf(a) != bitsOf(la);
            if (!agreesWithLibm(a, la, y, false)) {
                ADD_FAILURE() << std::hexfloat << "atan2(" << y << ", " << x << ") = " << a
                              << ", libm " << la;
                if (++tally.disagreeing > 10) return;
            }
        }
        expectTally(tally, "atan2", limit);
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

// The constants were computed on linux64 from results checked against a 400-bit evaluation.
TEST(PortableMath, DigestIsTheSameOnEveryBuild) {
    constexpr double kLimits[] = {1e-6, 1.0, 10.0, 1e4, 1e7, 1e9, 1e300};
    constexpr int kCount = sizeof kLimits / sizeof kLimits[0];
    Arguments args(0x5eed0004);
    uint64_t sines = 0xCBF29CE484222325u, cosines = sines, atans = sines, atan2s = sines;
    for (int i = 0; i < 100000; ++i) {
        const double x = args.within(kLimits[i % kCount]);
        const double y = args.within(kLimits[args.next() % kCount]);
        sines = fnv1a(sines, portableSin(x));
        cosines = fnv1a(cosines, portableCos(x));
        atans = fnv1a(atans, portableAtan(x));
        atan2s = fnv1a(atan2s, portableAtan2(x, y));
    }
    EXPECT_EQ(sines, 0x9F5BF1507DA928ECu);
    EXPECT_EQ(cosines, 0xFD4590FBDCA0328Eu);
    EXPECT_EQ(atans, 0xB37EB00C4B352C49u);
    EXPECT_EQ(atan2s, 0x08BBAD8D4F464E47u);
}

}  // namespace
}  // namespace olvenar
