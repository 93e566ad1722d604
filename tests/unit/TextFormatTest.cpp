#include "MFCTextFormat.h"
#include "tests/unit/NumericLocale.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace mfc {
namespace {

std::string fixed4(double value) {
    char buffer[400];
    size_t length = formatFixed4(buffer, sizeof buffer, value);
    EXPECT_EQ(length, std::strlen(buffer));
    return buffer;
}

double fromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::copysign(std::numeric_limits<double>::quiet_NaN(), 1.0);
const double kNegativeNan = std::copysign(std::numeric_limits<double>::quiet_NaN(), -1.0);

const char* const k1e308 =
    "10000000000000000109790636294404554174049230967731184633681068290315758540491149153716332897"
    "84946888990612496697211725156115902837431400883283070091981460460312716645029330271856974896"
    "99588559043338384466165001178426897626212945177628091195786707458122783970171784415105291802"
    "893207873272974885715430223118336.0000";
const char* const kDblMax =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955863"
    "27668781715404589535143824642343213268894641827684675467035375169860499105765512820762454900"
    "90389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177"
    "180919299881250404026184124858368.0000";

struct Fixed4Case {
    double value;
    std::string text;
};

const Fixed4Case kFixed4Cases[] = {
    {0.0, "0.0000"},
    {-0.0, "-0.0000"},
    {1.0, "1.0000"},
    {-2.5, "-2.5000"},
    {0.5, "0.5000"},
    // Decimal ties are not ties in binary: the exact value decides.
    {0.00005, "0.0001"},     // 5.00000000000000023960e-05
    {0.00015, "0.0001"},     // 1.49999999999999993e-04
    {0.00025, "0.0003"},     // 2.50000000000000005e-04
    {-0.00005, "-0.0001"},
    {123456.78905, "123456.7891"},
    {9.99995, "10.0000"},
    {0.99995, "1.0000"},
    // Exact binary ties go to the even digit.
    {0.03125, "0.0312"},
    {0.09375, "0.0938"},
    {-0.03125, "-0.0312"},
    {0x1.708a3p+15, "47173.0938"},
    // Negative values that round to zero keep their sign.
    {-0.00004, "-0.0000"},
    {-1e-300, "-0.0000"},
    {5e-324, "0.0000"},
    {-5e-324, "-0.0000"},
    {1e22, "10000000000000000000000.0000"},
    {1e308, k1e308},
    {DBL_MAX, kDblMax},
    {-DBL_MAX, std::string("-") + kDblMax},
    {kInf, "inf"},
    {-kInf, "-inf"},
    {kNan, "nan"},
    {kNegativeNan, "-nan"},
    {fromBits(0x7ff0000000000001ULL), "nan"},   // signalling
    {fromBits(0xfff8000000000001ULL), "-nan"},  // with a payload
};

TEST(TextFormat, Fixed4EdgeCases) {
    for (const Fixed4Case& c : kFixed4Cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fixed4(c.value), c.text);
        char buffer[400];
        EXPECT_EQ(formatText(buffer, sizeof buffer, "%0.4f", c.value), c.text.size());
        EXPECT_EQ(buffer, c.text);
        formatText(buffer, sizeof buffer, "%.4f", c.value);
        EXPECT_EQ(buffer, c.text);
    }
}

// Texts of the C library of the reference build, kept so that every target is held to them.
TEST(TextFormat, Fixed4KnownTexts) {
    const Fixed4Case cases[] = {
        {0x1.96e50634f5cdbp+43, "13980792891310.4277"},
        {-0x1.5652000d72622p+49, "-752770329797828.2500"},
        {0x1.1f249a3de4aa8p-21, "0.0000"},
        {0x1.1186a73bafed6p+51, "2405960045657963.0000"},
        {-0x1.94000b99e13fp-13, "-0.0002"},
        {0x1.5ab8215aa11cep+21, "2840324.1693"},
        {-0x1.801560efa1ca2p+61, "-3459516708425384960.0000"},
        {-0x1.ea83a761fdb83p+17, "-251143.3077"},
        {-0x1.0d5c2c9cc1952p+18, "-275824.6971"},
        {0x1.c96ffp+15, "58551.9688"},
        {-0x1.5cf560417d13fp+24, "-22869344.2558"},
        {-0x1.85fa4d64025p+45, "-53598132928586.0000"},
        {0x1.42787f438946p-10, "0.0012"},
        {-0x1.a0f265e5eb2fcp+2, "-6.5148"},
        {0x1.82625p+15, "49457.1562"},
        {0x1.b0035c837cef2p+49, "950006920444382.2500"},
        {-0x1.5b067bf2fe63fp+7, "-173.5127"},
        {-0x1.c5219d09c171p-32, "-0.0000"},
        {-0x1.045c8085b34f2p+5, "-32.5452"},
        {-0x1.18014c02e764dp+39, "-601306300787.6969"},
        {0x1.4d3c2p+14, "21327.0312"},
    };
    for (const Fixed4Case& c : cases) EXPECT_EQ(fixed4(c.value), c.text);
}

TEST(TextFormat, IntegersStringsAndPercent) {
    char buffer[128];
    EXPECT_EQ(formatText(buffer, sizeof buffer, "%d %s %0.4f", 42, "abc", 1.5), 13u);
    EXPECT_STREQ(buffer, "42 abc 1.5000");

    formatText(buffer, sizeof buffer, "%d|%d|%d|%d", INT_MIN, INT_MAX, 0, -7);
    EXPECT_STREQ(buffer, "-2147483648|2147483647|0|-7");

    formatText(buffer, sizeof buffer, "100%% of %s%%", "it");
    EXPECT_STREQ(buffer, "100% of it%");

    formatText(buffer, sizeof buffer, "rx:%0.4f ry:%.4f rz:%0.4f\n", -0.0, 90.0, -1e-5);
    EXPECT_STREQ(buffer, "rx:-0.0000 ry:90.0000 rz:-0.0000\n");

    formatText(buffer, sizeof buffer, "no conversions");
    EXPECT_STREQ(buffer, "no conversions");

    formatText(buffer, sizeof buffer, "%s", "");
    EXPECT_STREQ(buffer, "");
}

// What the compiler's format check refuses, handed over on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-overflow"
TEST(TextFormat, UncheckedInput) {
    char buffer[64];
    EXPECT_EQ(formatText(buffer, sizeof buffer, "[%s]", static_cast<const char*>(nullptr)),
              8u);
    EXPECT_STREQ(buffer, "[(null)]");

    // A '%' that ends the text is no conversion and is written as it stands.
    formatText(buffer, sizeof buffer, "%d%", 5);
    EXPECT_STREQ(buffer, "5%");

    EXPECT_EQ(formatText(nullptr, 10, "abc"), 0u);
    EXPECT_EQ(formatFixed4(nullptr, 10, 1.0), 0u);
    buffer[0] = 'x';
    EXPECT_EQ(formatText(buffer, 0, "abc"), 0u);
    EXPECT_EQ(formatFixed4(buffer, 0, 1.0), 0u);
    EXPECT_EQ(buffer[0], 'x');
}
#pragma GCC diagnostic pop

// Formats into a buffer larger than capacity and checks nothing is written past it.
template <typename Format>
std::string formatCut(size_t capacity, Format format, size_t& length) {
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    length = format(buffer, capacity);
    for (size_t i = capacity; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << i;
    EXPECT_EQ(std::strlen(buffer), length);
    return buffer;
}

TEST(TextFormat, CutsToCapacity) {
    const std::string full = "12345 abcdef -1.2500";  // 20 characters
    const size_t capacities[] = {1, 2, 6, 7, 13, 20, 21, 40};
    for (size_t capacity : capacities) {
        SCOPED_TRACE(capacity);
        const std::string expected = full.substr(0, capacity - 1);
        size_t length = 0;
        EXPECT_EQ(formatCut(capacity,
                            [](char* b, size_t n) {
                                return formatText(b, n, "%d %s %0.4f", 12345, "abcdef", -1.25);
                            },
                            length),
                  expected);
        EXPECT_EQ(length, expected.size());

        EXPECT_EQ(formatCut(capacity, [](char* b, size_t n) { return formatFixed4(b, n, 1e308); },
                            length),
                  std::string(k1e308).substr(0, capacity - 1));
        EXPECT_EQ(length, capacity - 1);

        // Cut by the C library as well.
        char reference[64];
        std::snprintf(reference, sizeof reference, "%5.2e|%x|%d", 1234.5, 255u, 12345);
        EXPECT_EQ(formatCut(capacity,
                            [](char* b, size_t n) {
                                return formatText(b, n, "%5.2e|%x|%d", 1234.5, 255u, 12345);
                            },
                            length),
                  std::string(reference).substr(0, capacity - 1));
    }
}

// Any conversion not formatted here hands the whole text to the C library.
#define EXPECT_LIKE_LIBRARY(...)                                                 \
    do {                                                                         \
        char expected[256];                                                      \
        char actual[256];                                                        \
        int expectedLength = std::snprintf(expected, sizeof expected, __VA_ARGS__); \
        size_t actualLength = formatText(actual, sizeof actual, __VA_ARGS__);    \
        EXPECT_STREQ(actual, expected) << #__VA_ARGS__;                          \
        EXPECT_EQ(actualLength, static_cast<size_t>(expectedLength));            \
    } while (false)

TEST(TextFormat, OtherConversionsUseTheLibrary) {
    EXPECT_LIKE_LIBRARY("%5.2e", 1234.5);
    EXPECT_LIKE_LIBRARY("%5.2e", -0.000123);
    EXPECT_LIKE_LIBRARY("%x|%5d|%-6s|", 0xbeefu, 42, "ab");
    EXPECT_LIKE_LIBRARY("%g and %0.3f", 0.0001, 2.0005);
    EXPECT_LIKE_LIBRARY("%ld", 1234567L);
    EXPECT_LIKE_LIBRARY("%c%c", 'o', 'k');
    // Mixed with the conversions formatted here, the arguments still line up.
    EXPECT_LIKE_LIBRARY("%d %s %0.4f %e %%", -3, "mix", 0.125, 6.5);
}

// Every precision, width and flag of the conversions formatText takes writes what vsnprintf
// writes: the conversions formatted here only where they are exactly "%0.4f" or "%.4f". The
// texts are the C standard's, so that every build's C library is held to them too.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
TEST(TextFormat, PrecisionsWidthsAndFlagsWriteWhatVsnprintfWrites) {
    const struct {
        const char* format;
        double value;
        const char* text;
    } numbers[] = {
        {"%.0f", 2.5, "2"},  // exact ties go to the even digit
        {"%.0f", 3.5, "4"},
        {"%.0f", -0.4, "-0"},
        {"%.1f", 0.25, "0.2"},
        {"%.1f", 0.35, "0.3"},  // 0.34999...
        {"%.2f", 1.5, "1.50"},
        {"%.2f", 2.675, "2.67"},  // 2.67499...
        {"%.2f", -0.004, "-0.00"},
        {"%.3f", 1.0005, "1.000"},  // 1.000499...
        {"%.3f", 1234.5678, "1234.568"},
        {"%.4f", 1.5, "1.5000"},
        {"%0.4f", -2.25, "-2.2500"},
        {"%.5f", 1.5, "1.50000"},
        {"%.6f", 0.1, "0.100000"},
        {"%f", 1.5, "1.500000"},
        {"%.10f", 1.0 / 3.0, "0.3333333333"},
        {"%.17f", 0.1, "0.10000000000000001"},
        {"%.4lf", 1.5, "1.5000"},
        {"%8.2f", 3.14159, "    3.14"},
        {"%-8.2f|", 3.14159, "3.14    |"},
        {"%08.2f", -3.14159, "-0003.14"},
        {"%+.2f", 3.14159, "+3.14"},
        {"% .2f", 3.14159, " 3.14"},
        {"%#.0f", 3.0, "3."},
        {"%8.4f", 1.5, "  1.5000"},
        {"%-10.4f|", -1.5, "-1.5000   |"},
        {"%010.4f", -1.5, "-0001.5000"},
        {"%00.4f", 1.5, "1.5000"},
        {"%+0.4f", 1.5, "+1.5000"},
        {"%3.4f", 12345.0, "12345.0000"},  // a width below the text's length
        {"%.4f|%.2f", 0.125, "0.1250|0.00"},  // each conversion by its own precision (the second of 0.0)
        {"%.2e", 1234.5, "1.23e+03"},
        {"%10.3e", -0.000123456, "-1.235e-04"},
        {"%g", 0.0001, "0.0001"},
        {"%g", 1e-5, "1e-05"},
        {"%.3g", 1234567.0, "1.23e+06"},
        {"%G", 1e20, "1E+20"},
    };
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.format);
        char library[128], own[128];
        const int libraryLength = std::snprintf(library, sizeof library, c.format, c.value, 0.0);
        const size_t ownLength = formatText(own, sizeof own, c.format, c.value, 0.0);
        EXPECT_STREQ(own, library);
        EXPECT_EQ(ownLength, static_cast<size_t>(libraryLength));
        EXPECT_STREQ(own, c.text);
    }

    const struct {
        const char* format;
        int value;
        const char* text;
    } integers[] = {
        {"%5d", 42, "   42"},   {"%-5d|", 42, "42   |"}, {"%05d", -42, "-0042"}, {"%+d", 42, "+42"},
        {"% d", 42, " 42"},     {"%.3d", 7, "007"},      {"%1d", 12345, "12345"}, {"%x", 255, "ff"},
        {"%#x", 255, "0xff"},   {"%4X", 255, "  FF"},    {"%o", 8, "10"},         {"%u", 7, "7"},
        {"%c", 'k', "k"},       {"%d%%", 5, "5%"},
    };
    for (const auto& c : integers) {
        SCOPED_TRACE(c.format);
        char library[64], own[64];
        std::snprintf(library, sizeof library, c.format, c.value);
        formatText(own, sizeof own, c.format, c.value);
        EXPECT_STREQ(own, library);
        EXPECT_STREQ(own, c.text);
    }

    const struct {
        const char* format;
        const char* text;
    } strings[] = {
        {"%5s|", "   ab|"}, {"%-5s|", "ab   |"}, {"%.1s", "a"}, {"%.5s", "ab"}, {"%1s", "ab"},
    };
    for (const auto& c : strings) {
        SCOPED_TRACE(c.format);
        char library[64], own[64];
        std::snprintf(library, sizeof library, c.format, "ab");
        formatText(own, sizeof own, c.format, "ab");
        EXPECT_STREQ(own, library);
        EXPECT_STREQ(own, c.text);
    }
}
#pragma GCC diagnostic pop

// The list handed to formatTextV is left as it was, so the caller may use it again.
size_t formatTwice(char* first, char* second, size_t capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    formatTextV(first, capacity, format, args);
    size_t length = formatTextV(second, capacity, format, args);
    va_end(args);
    return length;
}

TEST(TextFormat, ListIsLeftForTheCaller) {
    const char* formats[] = {"%d %s %0.4f", "%d %s %e"};
    for (const char* format : formats) {
        char first[64], second[64];
        formatTwice(first, second, sizeof first, format, 7, "seven", 7.25);
        EXPECT_STREQ(first, second) << format;
        EXPECT_EQ(std::strncmp(first, "7 seven 7.25", 12), 0) << first;
    }
}

TEST(TextFormat, DecimalMarkIgnoresTheLocale) {
    NumericLocale locale;
    SELECT_COMMA_LOCALE_OR_SKIP(locale);

    char library[64];
    std::snprintf(library, sizeof library, "%0.4f", 1.5);
    EXPECT_STREQ(library, "1,5000");  // the locale is in force for the C library

    char buffer[64];
    formatText(buffer, sizeof buffer, "%d %0.4f %.4f", 3, 1.5, -2.25);
    EXPECT_STREQ(buffer, "3 1.5000 -2.2500");
    EXPECT_EQ(fixed4(123456.78905), "123456.7891");
}

// A piece format read once writes what formatText writes with the same format and numbers, cut
// the same way at every capacity.
TEST(TextFormat, NumberFormatWritesWhatFormatTextWrites) {
    const char* const formats[] = {
        "smooth_triangle { <%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>,",
        "<%0.4f, %0.4f, %0.4f>}\n",
        " scale <%.4f, %0.4f, 1.0>",
        "plain text, 100%% sure",
        "%0.4f",
        "",
    };
    const double values[][6] = {
        {14.8675, -0.1823, -1.9873, -0.0170, 0.0388, 0.1885},
        {-0.0, 1e11, 99999999999.99995, 0.00005, -0.03125, 4294.96729},
        {1e300, -kInf, kNan, DBL_MAX, 5e-324, -1e22},
    };
    for (const char* text : formats) {
        const NumberFormat format(text);
        // formatText reads a format of numbers only as a NumberFormat too: a leading "%s" of an
        // empty text, which adds nothing, keeps the reference on the general path.
        const std::string reference = std::string("%s") + text;
        for (const auto& v : values) {
            char expected[2048], actual[2048];
            for (size_t capacity : {size_t{1}, size_t{2}, size_t{9}, size_t{24}, size_t{70}, sizeof expected}) {
                SCOPED_TRACE(std::string(text) + " capacity " + std::to_string(capacity));
                const size_t expectedLength =
                    formatText(expected, capacity, reference.c_str(), "", v[0], v[1], v[2], v[3], v[4], v[5]);
                std::memset(actual, '#', sizeof actual);
                EXPECT_EQ(format.format(actual, capacity, v), expectedLength);
                EXPECT_STREQ(actual, expected);
                if (capacity < sizeof actual) {
                    EXPECT_EQ(actual[capacity], '#');
                }
                std::memset(actual, '#', sizeof actual);
                EXPECT_EQ(formatText(actual, capacity, text, v[0], v[1], v[2], v[3], v[4], v[5]), expectedLength);
                EXPECT_STREQ(actual, expected);
            }
        }
    }
    EXPECT_EQ(NumberFormat("<%0.4f, %.4f>").conversions(), 2u);
    EXPECT_EQ(NumberFormat("100%%").conversions(), 0u);
    char buffer[8] = "x";
    EXPECT_EQ(NumberFormat("%0.4f").format(nullptr, 8, values[0]), 0u);
    EXPECT_EQ(NumberFormat("%0.4f").format(buffer, 0, values[0]), 0u);
    EXPECT_EQ(buffer[0], 'x');
}

// formatText reads a format once per address, but a text made at run time may change in place:
// the format written is always the one the text says now, whatever was cached.
TEST(TextFormat, FormatChangedAtTheSameAddressIsReadAgain) {
    const struct {
        const char* format;
        std::string expected;
    } cases[] = {
        {"<%0.4f, %0.4f>", "<1.5000, -2.2500>"},
        {"<%0.4f| %0.4f>", "<1.5000| -2.2500>"},
        {"%0.4f", "1.5000"},
        {"%0.4f%%", "1.5000%"},
        {"%e", "1.500000e+00"},
        {"<%0.4f, %0.4f>", "<1.5000, -2.2500>"},
    };
    char format[64];
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            std::snprintf(format, sizeof format, "%s", c.format);
            char buffer[64];
            EXPECT_EQ(formatText(buffer, sizeof buffer, format, 1.5, -2.25), c.expected.size()) << c.format;
            EXPECT_EQ(buffer, c.expected);
        }
    }
    // Many formats at many addresses, more than are kept: each is still written as it says.
    std::vector<std::string> formats;
    for (int i = 0; i < 200; ++i) formats.push_back("[" + std::to_string(i) + "] %0.4f %0.4f");
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < formats.size(); ++i) {
            char buffer[64];
            formatText(buffer, sizeof buffer, formats[i].c_str(), 0.125, static_cast<double>(i));
            EXPECT_EQ(buffer, "[" + std::to_string(i) + "] 0.1250 " + std::to_string(i) + ".0000");
        }
    }
}

// The C library prints "%0.4f" of finite values exactly on every build (glibc; mingw-w64's own
// printf), so it is the reference for a large sweep; NaN and infinity texts are compared with the
// library only where they are the ones wanted (glibc). OLVENAR_FIXED4_SAMPLES sets the number of
// values for a longer run (about 10^6 by default).
class LibraryComparison {
public:
    void check(double value) {
        if (failures_ >= 10) return;
#if !defined(__GLIBC__)
        if (!std::isfinite(value)) return;
#endif
        char ours[400], piece[2048], theirs[400];
        formatFixed4(ours, sizeof ours, value);
        // The path of a piece's format read once, as the export writes its numbers.
        piece_.format(piece, sizeof piece, &value);
        std::snprintf(theirs, sizeof theirs, "%0.4f", value);
        ++checked_;
        if (std::strcmp(ours, theirs) != 0 || std::strcmp(piece, theirs) != 0) {
            ADD_FAILURE() << std::hexfloat << value << ": " << ours << " and " << piece << " != " << theirs;
            ++failures_;
        }
    }
    long checked() const { return checked_; }

private:
    int failures_ = 0;
    long checked_ = 0;
    NumberFormat piece_{"%0.4f"};
};

long samplesWanted() {
    const char* text = std::getenv("OLVENAR_FIXED4_SAMPLES");
    const long wanted = text != nullptr ? std::atol(text) : 0;
    return wanted > 0 ? wanted : 1000000;
}

TEST(TextFormat, Fixed4MatchesTheCLibrary) {
    std::mt19937_64 rng(20240607);
    LibraryComparison compare;
    const long rounds = samplesWanted() / 20;

    // Any bit pattern: every exponent, subnormals, infinities and NaNs of either sign.
    for (long i = 0; i < 6 * rounds; ++i) compare.check(fromBits(rng()));

    // Magnitudes where the four decimals and the digits before them both matter.
    for (long i = 0; i < 6 * rounds; ++i) {
        const double mantissa = static_cast<double>(rng() >> 11) * 0x1p-53;  // [0, 1)
        const int exponent = static_cast<int>(rng() % 96) - 24;            // 2^-24 to 2^71
        const double value = std::ldexp(mantissa, exponent);
        compare.check((rng() & 1) != 0 ? -value : value);
    }

    // Around the magnitudes where the fast path changes its integer arithmetic or ends.
    const double edges[] = {1e4, 429496.7296, 1e11};
    for (long i = 0; i < rounds; ++i) {
        const double edge = edges[static_cast<size_t>(i) % 3];
        const double value = edge * (1.0 + (static_cast<double>(rng() >> 11) * 0x1p-53 - 0.5) * 1e-6);
        compare.check(value);
        compare.check(-value);
    }

    // Decimal ties (k + 0.5) / 10^4 and their neighbours, and exact binary ties, which are the
    // odd multiples of 1/32.
    for (long i = 0; i < rounds; ++i) {
        const std::uint64_t k =
            i < rounds / 2 ? static_cast<std::uint64_t>(i) : rng() % 100000000000ULL;
        const double tie = (static_cast<double>(k) + 0.5) / 1e4;
        compare.check(tie);
        compare.check(-tie);
        compare.check(std::nextafter(tie, 0.0));
        compare.check(std::nextafter(tie, kInf));
        const double exact = static_cast<double>(2 * (k % (1ULL << 40)) + 1) / 32.0;
        compare.check(exact);
        compare.check(-exact);
    }
    std::printf("[ info     ] %ld values compared with the C library's %%0.4f\n", compare.checked());
}

}  // namespace
}  // namespace mfc

namespace {

// Texts of the library path around the buffer's exact fill: the length answered is always the
// characters stored, and the text is cut with its terminator inside the buffer.
TEST(TextFormat, LibraryPathLengthAtTheBuffersEdge) {
    const struct {
        const char* format;
        unsigned value;
        size_t expected;
        const char* text;
    } cases[] = {
        {"%x", 0xabcdefu, 6, "abcdef"},      // one short of filling
        {"%x", 0xabcdef1u, 7, "abcdef1"},    // exactly fills: 7 characters and the zero
        {"%x", 0xabcdef12u, 7, "abcdef1"},   // one too many
        {"%5x|%x", 0xabu, 7, "   ab|a"},
    };
    for (const auto& c : cases) {
        char buffer[9];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(mfc::formatText(buffer, 8, c.format, c.value, c.value), c.expected) << c.format << " " << c.value;
        EXPECT_STREQ(buffer, c.text);
        EXPECT_EQ(buffer[8], '#') << "written past the capacity";
    }
}

}  // namespace
