#include "MFCTextFormat.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace mfc {

namespace {

// Appends characters to a caller's buffer, keeping room for the terminating zero and dropping
// whatever does not fit.
class Sink {
public:
    Sink(char* buffer, size_t capacity) : buffer_(buffer), limit_(capacity - 1) {}

    void put(char c) {
        if (length_ < limit_) buffer_[length_++] = c;
    }
    void put(const char* text, size_t count) {
        size_t room = limit_ - length_;
        if (count > room) count = room;
        std::memcpy(buffer_ + length_, text, count);
        length_ += count;
    }
    void put(const char* text) { put(text, std::strlen(text)); }

    size_t finish() {
        buffer_[length_] = '\0';
        return length_;
    }

private:
    char* buffer_;
    size_t limit_;
    size_t length_ = 0;
};

// The conversions formatted here; everything else goes to the C library.
enum class Conversion { Percent, Int, String, Fixed4, Other };

// Reads the conversion after a '%' at text and sets length to the characters it spans
// (the '%' not counted).
Conversion readConversion(const char* text, size_t& length) {
    if (text[0] == '%') { length = 1; return Conversion::Percent; }
    if (text[0] == 'd') { length = 1; return Conversion::Int; }
    if (text[0] == 's') { length = 1; return Conversion::String; }
    if (std::strncmp(text, ".4f", 3) == 0) { length = 3; return Conversion::Fixed4; }
    if (std::strncmp(text, "0.4f", 4) == 0) { length = 4; return Conversion::Fixed4; }
    length = 0;
    return Conversion::Other;
}

// A '%' that ends the format has no conversion; it is written as it stands.
bool onlyOwnConversions(const char* format) {
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%' || c[1] == '\0') continue;
        size_t length = 0;
        if (readConversion(c + 1, length) == Conversion::Other) return false;
        c += length;
    }
    return true;
}

// Longest "%0.4f" text: sign, the 309 integer digits of DBL_MAX, the point and four decimals.
constexpr size_t kFixed4Room = 1 + 309 + 1 + 4 + 16;

// Writes "%0.4f" of value to text (kFixed4Room bytes, not terminated); returns its length.
size_t fixed4Text(char* text, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const bool nonFinite = ((bits >> 52) & 0x7ff) == 0x7ff;
    if (nonFinite) {
        // Spelt out here: C libraries disagree on the sign of a NaN.
        const bool isNan = (bits & 0x000fffffffffffffULL) != 0;
        const char* word = isNan ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf");
        size_t length = std::strlen(word);
        std::memcpy(text, word, length);
        return length;
    }
    // to_chars rounds the exact binary value half to even and keeps the sign of -0.0 and of
    // negative values that round to zero, as printf does; it never looks at the locale.
    std::to_chars_result result =
        std::to_chars(text, text + kFixed4Room, value, std::chars_format::fixed, 4);
    if (result.ec != std::errc()) return 0;  // cannot happen with kFixed4Room
    return static_cast<size_t>(result.ptr - text);
}

void putFixed4(Sink& sink, double value) {
    char text[kFixed4Room];
    sink.put(text, fixed4Text(text, value));
}

void putInt(Sink& sink, int value) {
    char text[16];
    std::to_chars_result result = std::to_chars(text, text + sizeof text, value);
    sink.put(text, static_cast<size_t>(result.ptr - text));
}

size_t formatWithLibrary(char* buffer, size_t capacity, const char* format, va_list args) {
    int written = std::vsnprintf(buffer, capacity, format, args);
    // Some C libraries leave the buffer unterminated when the text is cut or fails.
    buffer[capacity - 1] = '\0';
    if (written < 0) return std::strlen(buffer);
    size_t length = static_cast<size_t>(written);
    return length < capacity ? length : capacity - 1;
}

size_t formatOwn(char* buffer, size_t capacity, const char* format, va_list args) {
    Sink sink(buffer, capacity);
    for (const char* c = format; *c != '\0'; ++c) {
        if (*c != '%' || c[1] == '\0') {
            sink.put(*c);
            continue;
        }
        size_t length = 0;
        switch (readConversion(c + 1, length)) {
            case Conversion::Percent: sink.put('%'); break;
            case Conversion::Int: putInt(sink, va_arg(args, int)); break;
            case Conversion::String: {
                const char* text = va_arg(args, const char*);
                sink.put(text != nullptr ? text : "(null)");
                break;
            }
            case Conversion::Fixed4: putFixed4(sink, va_arg(args, double)); break;
            case Conversion::Other: break;  // excluded by onlyOwnConversions
        }
        c += length;
    }
    return sink.finish();
}

}  // namespace

size_t formatTextV(char* buffer, size_t capacity, const char* format, va_list args) {
    if (buffer == nullptr || capacity == 0) return 0;
    if (format == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    // The caller's list stays untouched, so that it may still pass it on.
    va_list own;
    va_copy(own, args);
    size_t length = onlyOwnConversions(format) ? formatOwn(buffer, capacity, format, own)
                                               : formatWithLibrary(buffer, capacity, format, own);
    va_end(own);
    return length;
}

size_t formatText(char* buffer, size_t capacity, const char* format, ...) {
    va_list args;
    va_start(args, format);
    size_t length = formatTextV(buffer, capacity, format, args);
    va_end(args);
    return length;
}

size_t formatFixed4(char* buffer, size_t capacity, double value) {
    if (buffer == nullptr || capacity == 0) return 0;
    Sink sink(buffer, capacity);
    putFixed4(sink, value);
    return sink.finish();
}

}  // namespace mfc
