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
// fit is cut to capacity - 1 characters. Returns the number of characters stored. The format is
// never null: every caller's is a literal, checked by the compiler.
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

    NumberFormat() = default;  // the empty text
    explicit NumberFormat(const char* format);

    // Number of "%0.4f" conversions: values must hold that many numbers.
    size_t conversions() const { return conversions_; }
    // True when formatText would write exactly this format's text: every '%' of the format was
    // one of the two conversions above, and the format fitted.
    bool whole() const { return whole_; }
    // The text of formatText(buffer, capacity, format, values...), cut and terminated the same
    // way; returns the number of characters stored.
    size_t format(char* buffer, size_t capacity, const double* values) const;

private:
    enum : size_t { RunBlock = 32 };  // runs are copied in blocks of this many bytes
    template <bool ShortRuns>
    size_t formatRoomy(char* buffer, size_t capacity, const double* values) const;
    size_t formatChecked(char* buffer, size_t capacity, size_t written, size_t from, const double* values) const;

    // The plain text, every run one after another, and room for the last run's last block.
    char text_[MaxText + RunBlock] = {};
    uint8_t runStart_[MaxConversions + 1] = {};   // run i precedes number i; the last run ends the text
    uint8_t runLength_[MaxConversions + 1] = {};
    size_t conversions_ = 0;
    bool whole_ = true;
    bool shortRuns_ = true;  // no run is longer than a block
};

}  // namespace mfc
