#include "Olvenar/LeadingNumber.h"

#include <charconv>
#include <cstdint>
#include <limits>

namespace olvenar {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

double readLeadingNumber(const std::string& text) {
    const char* const end = text.c_str() + text.size();
    const char* at = text.c_str();
    while (at < end && isBlank(*at)) ++at;
    bool negative = false;
    if (at < end && (*at == '+' || *at == '-')) negative = *at++ == '-';
    const char* const number = at;

    // Besides finding where the number ends, the scan keeps the power of ten just above its
    // first significant digit: a number out of a double's range is an overflow when that power
    // (with the exponent) is positive, an underflow otherwise.
    bool digits = false, significant = false;
    int64_t power = 0;
    for (; at < end && isDigit(*at); ++at) {
        digits = true;
        significant = significant || *at != '0';
        if (significant) ++power;
    }
    if (at < end && *at == '.') {
        for (++at; at < end && isDigit(*at); ++at) {
            digits = true;
            if (significant) continue;
            significant = *at != '0';
            if (!significant) --power;
        }
    }
    if (!digits) return 0.0;

    int64_t exponent = 0;
    if (at < end && (*at == 'e' || *at == 'E')) {
        const char* e = at + 1;
        bool negativeExponent = false;
        if (e < end && (*e == '+' || *e == '-')) negativeExponent = *e++ == '-';
        if (e < end && isDigit(*e)) {  // otherwise the "e" is not part of the number
            for (; e < end && isDigit(*e); ++e)
                if (exponent < 1000000000) exponent = exponent * 10 + (*e - '0');
            if (negativeExponent) exponent = -exponent;
            at = e;
        }
    }

    double value = 0.0;
    if (std::from_chars(number, at, value, std::chars_format::general).ec == std::errc::result_out_of_range)
        value = significant && power + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

}  // namespace olvenar
