// Field values for fuzz targets: the numbers that break arithmetic (NaN, infinities, huge,
// tiny, negative, zero) more often than raw bytes would give them.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>

namespace fuzzing {

// Turns fuzzer bytes into field values, one leading byte choosing between a table of special
// numbers, a modest range and any bit pattern at all. For doubles, 0 to 14 index the table, 15 to
// 127 give a value within 1000 of zero, and 128 upwards copies eight more bytes as they are. Once
// the input runs out the choice reads as 0, so every further value is zero.
inline double pickDouble(FuzzedDataProvider& in) {
    static const double special[] = {0.0,
                                     -0.0,
                                     1.0,
                                     -1.0,
                                     2.0,
                                     15.0,
                                     0.5,
                                     1e-300,
                                     -1e300,
                                     1e300,
                                     std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::denorm_min(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()};
    const uint8_t choice = in.ConsumeIntegral<uint8_t>();
    if (choice < sizeof special / sizeof special[0]) return special[choice];
    if (choice < 128) return in.ConsumeFloatingPointInRange<double>(-1000.0, 1000.0);
    double raw = 0.0;
    const uint64_t bits = in.ConsumeIntegral<uint64_t>();
    __builtin_memcpy(&raw, &bits, sizeof raw);
    return raw;
}

// Choices 0 to 12 index the table, so 7 gives 360; 13 to 159 give -8 to 64, and the rest any
// 32-bit value.
inline int32_t pickInt(FuzzedDataProvider& in) {
    static const int32_t special[] = {0, 1, 2, 3, 4, 6, 7, 360, -1, -6, INT32_MIN, INT32_MAX, 1 << 20};
    const uint8_t choice = in.ConsumeIntegral<uint8_t>();
    if (choice < sizeof special / sizeof special[0]) return special[choice];
    if (choice < 160) return in.ConsumeIntegralInRange<int32_t>(-8, 64);
    return in.ConsumeIntegral<int32_t>();
}

}  // namespace fuzzing
