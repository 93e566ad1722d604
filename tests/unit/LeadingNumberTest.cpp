// Numbers read from the dialogs' text fields by their leading characters.
#include "Olvenar/LeadingNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "tests/unit/NumericLocale.h"

namespace {

using olvenar::readLeadingNumber;

struct Reading {
    const char* text;
    double value;
};

const double kInf = std::numeric_limits<double>::infinity();

const Reading kReadings[] = {
    {"1.0", 1.0},
    {".1", 0.1},
    {"1.", 1.0},
    {"0.0000", 0.0},
    {"  \t-2.5e3xyz", -2500.0},
    {"+7", 7.0},
    {"2E-2", 0.02},
    {"5.e1", 50.0},
    {"1e", 1.0},       // an exponent needs digits
    {"1e+", 1.0},
    {"3 4", 3.0},
    {"1,5", 1.0},      // the decimal mark is a point
    {"12abc", 12.0},
    {"abc", 0.0},      // no leading number
    {"", 0.0},
    {".", 0.0},
    {"-", 0.0},
    {"inf", 0.0},
    {"nan", 0.0},
    {"0x10", 0.0},
    {"123456789012345678901234567890", 1.2345678901234568e29},
    {"0.30000000000000004", 0.30000000000000004},
    {"1e400", kInf},   // beyond a double
    {"-1e400", -kInf},
    {"1e99999999999999999999", kInf},
    {"1e-400", 0.0},   // below the smallest double
    {"0e99999", 0.0},
    {"4.9406564584124654e-324", 4.9406564584124654e-324},
};

TEST(LeadingNumber, ReadsTheLeadingCharactersOnly) {
    for (const Reading& r : kReadings) EXPECT_EQ(readLeadingNumber(r.text), r.value) << '"' << r.text << '"';
    EXPECT_TRUE(std::signbit(readLeadingNumber("-1e-400")));
}

TEST(LeadingNumber, TheLocaleDoesNotMatter) {
    NumericLocale locale;
    SELECT_COMMA_LOCALE_OR_SKIP(locale);
    for (const Reading& r : kReadings) EXPECT_EQ(readLeadingNumber(r.text), r.value) << '"' << r.text << '"';
}

}  // namespace
