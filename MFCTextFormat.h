// printf-style formatting of the text that crosses to the host.
//
// The conversions the plug-in writes ("%0.4f", "%d", "%s", "%%") are formatted by the project's
// own code, so that the text is the same byte for byte on every build and in every locale (the
// decimal mark is always a point). Any other conversion falls back to the C library's vsnprintf.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "platform/Abi.h"

namespace mfc {

// Formats into buffer (capacity bytes, at least 1), always zero-terminated; a text that does not
// fit is cut to capacity - 1 characters. Returns the number of characters stored.
size_t formatText(char* buffer, size_t capacity, const char* format, ...) OLV_PRINTF_FORMAT(3, 4);
size_t formatTextV(char* buffer, size_t capacity, const char* format, va_list args);

// "%0.4f" of value: fixed notation, four decimals, round half to even on the exact binary value;
// "inf", "-inf", "nan", "-nan" as glibc writes them. Returns the characters stored (cut to fit).
size_t formatFixed4(char* buffer, size_t capacity, double value);

// A format of plain text and "%0.4f" conversions, read once when it is made and then used for
// many pieces: formatting it again reads no format text, only the numbers. "%.4f" is the same
// conversion and "%%" a percent sign; any other '%' is kept as plain text (formats of this kind
// are the program's own, fixed texts).
class NumberFormat {
public:
    enum : size_t { MaxConversions = 8, MaxText = 192 };

    explicit NumberFormat(const char* format);

    // Number of "%0.4f" conversions: values must hold that many numbers.
    size_t conversions() const { return conversions_; }
    // The text of formatText(buffer, capacity, format, values...), cut and terminated the same
    // way; returns the number of characters stored.
    size_t format(char* buffer, size_t capacity, const double* values) const;

private:
    char text_[MaxText] = {};              // the plain text, every run one after another
    uint16_t runEnd_[MaxConversions + 1] = {};  // run i ends at runEnd_[i]; run i precedes number i
    size_t conversions_ = 0;
};

}  // namespace mfc
