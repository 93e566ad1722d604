#include "MFCTextFormat.h"

#include <charconv>
#include <cmath>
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
        // Most runs between conversions are a character or two.
        if (count <= 4) {
            for (size_t i = 0; i < count; ++i) buffer_[length_ + i] = text[i];
        } else {
            std::memcpy(buffer_ + length_, text, count);
        }
        length_ += count;
    }
    void put(const char* text) { put(text, std::strlen(text)); }

    // Direct writing: room() characters may be stored at end(), then advance() by their count.
    size_t room() const { return limit_ - length_; }
    char* end() { return buffer_ + length_; }
    void advance(size_t count) { length_ += count; }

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
    // Compared character by character: each test stops at the zero that ends the text.
    const char* at = text[0] == '0' ? text + 1 : text;
    if (at[0] == '.' && at[1] == '4' && at[2] == 'f') {
        length = static_cast<size_t>(at - text) + 3;
        return Conversion::Fixed4;
    }
    if (text[0] == '%') { length = 1; return Conversion::Percent; }
    if (text[0] == 'd') { length = 1; return Conversion::Int; }
    if (text[0] == 's') { length = 1; return Conversion::String; }
    length = 0;
    return Conversion::Other;
}

// Longest "%0.4f" text: sign, the 309 integer digits of DBL_MAX, the point and four decimals.
constexpr size_t kFixed4Room = 1 + 309 + 1 + 4 + 16;

// "00" "01" ... "99": two digits per table look-up.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void putPair(char* at, unsigned pair) { std::memcpy(at, kDigitPairs + 2 * pair, 2); }

// Number of decimal digits of value (at least one).
template <typename Unsigned>
unsigned digitCount(Unsigned value) {
    unsigned count = 1;
    while (value >= 10000) {
        value /= 10000;
        count += 4;
    }
    if (value >= 10) ++count;
    if (value >= 100) ++count;
    if (value >= 1000) ++count;
    return count;
}

// Decimal digits of value (no leading zeros, at least one digit), filled from the end; returns
// the end.
template <typename Unsigned>
char* writeUnsigned(char* out, Unsigned value) {
    char* const end = out + digitCount(value);
    char* at = end;
    while (value >= 100) {
        const unsigned pair = static_cast<unsigned>(value % 100);
        value /= 100;
        at -= 2;
        putPair(at, pair);
    }
    if (value >= 10) putPair(at - 2, static_cast<unsigned>(value));
    else at[-1] = static_cast<char>('0' + value);
    return end;
}

// Below this magnitude the fast path holds: value * 10^4 stays under 2^50, so its rounding
// error is a multiple of a power of two no greater than 1/8, and 1/2 is a multiple of it too.
constexpr double kFastLimit = 1e11;

// The error of magnitude * 10^4 as rounded: the exact product is p + e. Found without a fused
// multiply-add (a slow library routine on some targets) by Veltkamp's split and Dekker's
// product, each step exact in SSE2 doubles: 10^4 has 10 significant bits and high 26, so high
// * 10^4 is exact.
double productError(double magnitude, double p) {
    const double split = magnitude * 134217729.0;  // 2^27 + 1
    const double high = split - (split - magnitude);
    const double low = magnitude - high;
    return (high * 1e4 - p) + low * 1e4;
}

// n as "%0.4f" writes n / 10^4: the integer digits, the point and four decimals.
template <typename Unsigned>
inline char* writeScaled(char* out, Unsigned n) {
    out = writeUnsigned(out, n / 10000u);
    const uint32_t fraction = static_cast<uint32_t>(n % 10000u);
    *out = '.';
    putPair(out + 1, fraction / 100u);
    putPair(out + 3, fraction % 100u);
    return out + 5;
}

// The decimal digits of two numbers below 10^4 at once, one digit value (0 to 9) per byte with
// the first digit in the lowest byte: bytes 0 to 3 hold the four digits of low, bytes 4 to 7 those
// of high. Each step divides every lane by a constant with a multiplication and a shift, exact for
// the lane's range (x / 100 = x * 5243 >> 19 for x < 43699, x / 10 = x * 103 >> 10 for x < 179),
// and no lane's product reaches the next lane.
inline uint64_t fourDigitPairs(uint32_t low, uint32_t high) {
    uint64_t v = low | static_cast<uint64_t>(high) << 32;
    const uint64_t hundreds = ((v * 5243u) >> 19) & 0x0000007F0000007FULL;  // two 32-bit lanes
    v = hundreds | (v - 100u * hundreds) << 16;                             // four 16-bit lanes
    const uint64_t tens = ((v * 103u) >> 10) & 0x000F000F000F000FULL;
    return tens | (v - 10u * tens) << 8;                                    // eight bytes
}

// The same for n < 10^8, the common case: the integer part as four digits and the point in one
// word, shifted past its leading zeros (one digit is kept), and the four decimals in another.
// Whole words are stored and none is read back, so no store waits for another. No table is read.
inline char* writeSmallScaled(char* out, uint32_t n) {
    const uint32_t whole = n / 10000u, fraction = n % 10000u;
    const uint64_t digits = fourDigitPairs(whole, fraction) | 0x3030303030303030ULL;
    const unsigned zeros = (whole < 10u) + (whole < 100u) + (whole < 1000u);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Little-endian: the first character sits in the lowest byte.
    const uint64_t head = ((digits & 0xFFFFFFFFu) | uint64_t{'.'} << 32) >> (8 * zeros);
    const uint32_t tail = static_cast<uint32_t>(digits >> 32);
    std::memcpy(out, &head, 8);
    std::memcpy(out + 5 - zeros, &tail, 4);
#else
    char text[9];
    for (unsigned i = 0; i < 4; ++i) text[i] = static_cast<char>(digits >> (8 * i));
    text[4] = '.';
    for (unsigned i = 0; i < 4; ++i) text[5 + i] = static_cast<char>(digits >> (32 + 8 * i));
    std::memcpy(out, text + zeros, 9 - zeros);
#endif
    return out + 9 - zeros;
}

// The integer n >= 10^8 written as n / 10^4. 32-bit arithmetic where it suffices: 64-bit
// division is a library call on i386.
char* writeLargeScaled(char* out, double n) {
    if (n < 4294967296.0) return writeScaled(out, static_cast<uint32_t>(n));
    return writeScaled(out, static_cast<std::uint64_t>(n));
}

// r, the product p = magnitude * 10^4 rounded half to even, when p sits on a tie (f = p - r is
// +-1/2): the rounding error of p decides, and an error of 0 leaves r, the even neighbour.
double roundTie(double magnitude, double p, double r, double f) {
    const double e = productError(magnitude, p);
    if (f == 0.5 && e > 0.0) return r + 1.0;
    if (f == -0.5 && e < 0.0) return r - 1.0;
    return r;
}

// "%0.4f" of magnitude (0 <= magnitude < kFastLimit): the exact product magnitude * 10^4,
// rounded half to even to the integer n, written as n / 10^4.
inline char* writeFastFixed4(char* out, double magnitude) {
    const double p = magnitude * 1e4;
    // Adding 2^52 rounds p to an integer, half to even (p < 2^50); p - r is then exact.
    double r = (p + 0x1p52) - 0x1p52;
    const double f = p - r;
    // The rounding error of p is at most half its spacing, and p lies a whole spacing or more
    // from every tie except the one it may sit on: only there does the error decide.
    if (std::fabs(f) == 0.5) r = roundTie(magnitude, p, r, f);
    // Through a signed 32-bit integer: one instruction on every target.
    if (r < 1e8) return writeSmallScaled(out, static_cast<uint32_t>(static_cast<int32_t>(r)));
    return writeLargeScaled(out, r);
}

// Writes "%0.4f" of value to text (kFixed4Room bytes, not terminated); returns its length.
size_t fixed4Text(char* text, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const double magnitude = std::fabs(value);
    if (magnitude < kFastLimit) {
        // The sign of -0.0 and of negative values that round to zero is kept, as printf does.
        *text = '-';
        return static_cast<size_t>(writeFastFixed4(text + (negative ? 1 : 0), magnitude) - text);
    }
    const bool nonFinite = ((bits >> 52) & 0x7ff) == 0x7ff;
    if (nonFinite) {
        // Spelt out here: C libraries disagree on the sign of a NaN.
        const bool isNan = (bits & 0x000fffffffffffffULL) != 0;
        const char* word = isNan ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf");
        size_t length = std::strlen(word);
        std::memcpy(text, word, length);
        return length;
    }
    // Large values: to_chars rounds the exact binary value half to even; it never looks at the
    // locale.
    std::to_chars_result result =
        std::to_chars(text, text + kFixed4Room, value, std::chars_format::fixed, 4);
    if (result.ec != std::errc()) return 0;  // cannot happen with kFixed4Room
    return static_cast<size_t>(result.ptr - text);
}

// Texts of one number or integer at most this long are written straight into the buffer.
constexpr size_t kShortRoom = 32;

inline void putFixed4(Sink& sink, double value) {
    const double magnitude = std::fabs(value);
    if (magnitude < kFastLimit && sink.room() >= kShortRoom) {
        // The sign is written always and kept or not: no branch on it.
        char* const start = sink.end();
        *start = '-';
        char* const out = start + (std::signbit(value) ? 1 : 0);
        sink.advance(static_cast<size_t>(writeFastFixed4(out, magnitude) - start));
        return;
    }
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

// Formats in one pass over the format: runs of plain text are copied whole, conversions are
// written as they are met. False, with nothing promised about the buffer, when a conversion of
// another kind turns up: the caller then leaves the whole text to the C library.
bool formatOwn(char* buffer, size_t capacity, const char* format, va_list args, size_t& length) {
    Sink sink(buffer, capacity);
    const char* c = format;
    while (*c != '\0') {
        const char* run = c;
        while (*c != '\0' && (*c != '%' || c[1] == '\0')) ++c;
        if (c != run) sink.put(run, static_cast<size_t>(c - run));
        if (*c == '\0') break;
        size_t spanned = 0;
        switch (readConversion(c + 1, spanned)) {
            case Conversion::Percent: sink.put('%'); break;
            case Conversion::Int: putInt(sink, va_arg(args, int)); break;
            case Conversion::String: {
                const char* text = va_arg(args, const char*);
                sink.put(text != nullptr ? text : "(null)");
                break;
            }
            case Conversion::Fixed4: putFixed4(sink, va_arg(args, double)); break;
            case Conversion::Other: return false;
        }
        c += 1 + spanned;
    }
    length = sink.finish();
    return true;
}

// Formats of plain text and numbers, each read once at its address: the export writes the same
// few fixed texts many times. The text at the address is compared with the copy kept, so that a
// format made at run time in a reused buffer is read again. Like the text channel it serves, the
// cache is used from the host's one thread.
class FormatCache {
public:
    // The format read once, or null when formatOwn must read it (other conversions, or too long).
    const NumberFormat* find(const char* format) {
        const uintptr_t address = reinterpret_cast<uintptr_t>(format);
        Entry& entry = entries_[((address >> 3) ^ (address >> 11)) % kEntries];
        if (entry.address != format || std::strcmp(format, entry.text) != 0) {
            const size_t length = std::strlen(format);
            if (length >= sizeof entry.text) return nullptr;
            std::memcpy(entry.text, format, length + 1);
            entry.parsed = NumberFormat(format);
            entry.address = format;
        }
        return entry.parsed.whole() ? &entry.parsed : nullptr;
    }

private:
    enum : size_t { kEntries = 32 };
    struct Entry {
        const char* address = nullptr;
        char text[NumberFormat::MaxText] = {};
        NumberFormat parsed;
    };
    Entry entries_[kEntries];
};

FormatCache formatCache;

}  // namespace

size_t formatTextV(char* buffer, size_t capacity, const char* format, va_list args) {
    if (buffer == nullptr || capacity == 0) return 0;
    if (format == nullptr) {
        buffer[0] = '\0';
        return 0;
    }
    // The caller's list stays untouched, so that it may still pass it on.
    va_list own;
    if (const NumberFormat* parsed = formatCache.find(format)) {
        double values[NumberFormat::MaxConversions];
        va_copy(own, args);
        for (size_t i = 0; i < parsed->conversions(); ++i) values[i] = va_arg(own, double);
        va_end(own);
        return parsed->format(buffer, capacity, values);
    }
    va_copy(own, args);
    size_t length = 0;
    const bool done = formatOwn(buffer, capacity, format, own, length);
    va_end(own);
    if (done) return length;
    va_copy(own, args);
    length = formatWithLibrary(buffer, capacity, format, own);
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

NumberFormat::NumberFormat(const char* format) {
    size_t length = 0;
    for (const char* c = format; c != nullptr && *c != '\0'; ++c) {
        size_t spanned = 0;
        const Conversion conversion = *c == '%' ? readConversion(c + 1, spanned) : Conversion::Other;
        if (conversion == Conversion::Fixed4 && conversions_ < MaxConversions) {
            runLength_[conversions_] = static_cast<uint8_t>(length - runStart_[conversions_]);
            runStart_[++conversions_] = static_cast<uint8_t>(length);
            c += spanned;
            continue;
        }
        if (*c == '%' && conversion != Conversion::Percent) whole_ = false;
        if (length + 1 >= MaxText) {  // a longer text is cut (none of the program's is)
            whole_ = false;
            break;
        }
        text_[length++] = *c;
        if (conversion == Conversion::Percent) ++c;
    }
    runLength_[conversions_] = static_cast<uint8_t>(length - runStart_[conversions_]);
}

namespace {

// Copies a run of plain text in whole blocks: up to RunBlock - 1 bytes past its end are read
// (the format keeps them) and written (the caller's buffer has room; what follows overwrites them).
template <size_t Block>
inline char* copyRun(char* out, const char* text, size_t length) {
    for (size_t done = 0; done < length; done += Block) std::memcpy(out + done, text + done, Block);
    return out + length;
}

// Room for the longest text of fast-path numbers and a run's last block: nothing to check on the way.
constexpr size_t kRoomUnchecked = NumberFormat::MaxText + NumberFormat::MaxConversions * kShortRoom + 32;

}  // namespace

size_t NumberFormat::format(char* buffer, size_t capacity, const double* values) const {
    if (buffer == nullptr || capacity == 0) return 0;
    if (capacity < kRoomUnchecked) {
        Sink sink(buffer, capacity);
        sink.put(text_, runLength_[0]);
        return formatChecked(buffer, capacity, sink.finish(), 0, values);
    }
    char* out = buffer;
    for (size_t i = 0; i < conversions_; ++i) {
        out = copyRun<RunBlock>(out, text_ + runStart_[i], runLength_[i]);
        const double magnitude = std::fabs(values[i]);
        // A large or non-finite number: the rest goes the checked way.
        if (!(magnitude < kFastLimit))
            return formatChecked(buffer, capacity, static_cast<size_t>(out - buffer), i, values);
        // The sign is written always and kept or not: no branch on it.
        *out = '-';
        out = writeFastFixed4(out + (std::signbit(values[i]) ? 1 : 0), magnitude);
    }
    out = copyRun<RunBlock>(out, text_ + runStart_[conversions_], runLength_[conversions_]);
    *out = '\0';
    return static_cast<size_t>(out - buffer);
}

// The text from number `from` on, each step checked against the capacity: the `written`
// characters already stored end with the run before that number.
size_t NumberFormat::formatChecked(char* buffer, size_t capacity, size_t written, size_t from,
                                   const double* values) const {
    Sink sink(buffer, capacity);
    sink.advance(written);
    for (size_t i = from; i <= conversions_; ++i) {
        if (i > from) sink.put(text_ + runStart_[i], runLength_[i]);
        if (i < conversions_) putFixed4(sink, values[i]);
    }
    return sink.finish();
}

size_t formatFixed4(char* buffer, size_t capacity, double value) {
    if (buffer == nullptr || capacity == 0) return 0;
    Sink sink(buffer, capacity);
    putFixed4(sink, value);
    return sink.finish();
}

}  // namespace mfc
