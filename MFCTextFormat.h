// printf-style formatting of the text that crosses to the host.
//
// The conversions the plug-in writes ("%0.4f", "%d", "%s", "%%") are formatted by the project's
// own code, so that the text is the same byte for byte on every build and in every locale (the
// decimal mark is always a point). Any other conversion falls back to the C library's vsnprintf.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace mfc {

// Formats into buffer (capacity bytes, at least 1), always zero-terminated; a text that does not
// fit is cut to capacity - 1 characters. Returns the number of characters stored.
size_t formatText(char* buffer, size_t capacity, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;
size_t formatTextV(char* buffer, size_t capacity, const char* format, va_list args);

// "%0.4f" of value: fixed notation, four decimals, round half to even on the exact binary value;
// "inf", "-inf", "nan", "-nan" as glibc writes them. Returns the characters stored (cut to fit).
size_t formatFixed4(char* buffer, size_t capacity, double value);

}  // namespace mfc
