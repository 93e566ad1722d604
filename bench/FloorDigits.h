// The digits of the floor writers: numbers in the export's text (four decimals) and integers,
// scaled, rounded and written digit by digit, with nothing of the plug-in's formatter.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace floorwriter {

inline char* putInteger(char* out, uint64_t value) {
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

inline char* putNumber(char* out, double value) {
    if (std::signbit(value)) *out++ = '-';
    const uint64_t scaled = static_cast<uint64_t>(std::fabs(value) * 10000.0 + 0.5);
    const unsigned fraction = static_cast<unsigned>(scaled % 10000);
    out = putInteger(out, scaled / 10000);
    out[0] = '.';
    out[1] = static_cast<char>('0' + fraction / 1000);
    out[2] = static_cast<char>('0' + fraction / 100 % 10);
    out[3] = static_cast<char>('0' + fraction / 10 % 10);
    out[4] = static_cast<char>('0' + fraction % 10);
    return out + 5;
}

}  // namespace floorwriter
