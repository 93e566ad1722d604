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

// The texts of the numbers below 10^4, made when the program is compiled: as four decimals
// (with leading zeros), and as an integer part (without them) followed by the point, padded to
// eight bytes whose last one holds the characters that count (digits and point).
struct DigitTexts {
    char decimals[10000][4];
    char whole[10000][8];
};

constexpr DigitTexts makeDigitTexts() {
    DigitTexts texts{};
    for (unsigned i = 0; i < 10000; ++i) {
        const char digits[4] = {static_cast<char>('0' + i / 1000), static_cast<char>('0' + i / 100 % 10),
                                static_cast<char>('0' + i / 10 % 10), static_cast<char>('0' + i % 10)};
        const unsigned zeros = (i < 10) + (i < 100) + (i < 1000);
        unsigned length = 0;
        for (unsigned k = 0; k < 4; ++k) {
            texts.decimals[i][k] = digits[k];
            if (k >= zeros) texts.whole[i][length++] = digits[k];
        }
        texts.whole[i][length++] = '.';
        texts.whole[i][7] = static_cast<char>(length);
    }
    return texts;
}

constexpr DigitTexts kDigitTexts = makeDigitTexts();

// The same for n < 10^8, the common case: one look-up for the integer part and the point, one
// for the four decimals, each stored as one word. The first word's padding lies where the second
// is stored or past the end of the number, for what follows to overwrite.
inline char* writeSmallScaled(char* out, uint32_t n) {
    const uint32_t whole = n / 10000u, fraction = n % 10000u;
    const char* const head = kDigitTexts.whole[whole];
    const size_t length = static_cast<unsigned char>(head[7]);
    std::memcpy(out, head, 8);
    std::memcpy(out + length, kDigitTexts.decimals[fraction], 4);
    return out + length + 4;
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

// The product magnitude * 10^4, exact, rounded half to even to an integer (magnitude < kFastLimit).
inline double roundedScaled(double magnitude) {
    const double p = magnitude * 1e4;
    // Adding 2^52 rounds p to an integer, half to even (p < 2^50); p - r is then exact.
    const double r = (p + 0x1p52) - 0x1p52;
    const double f = p - r;
    // The rounding error of p is at most half its spacing, and p lies a whole spacing or more
    // from every tie except the one it may sit on: only there does the error decide.
    return std::fabs(f) == 0.5 ? roundTie(magnitude, p, r, f) : r;
}

// Below this magnitude the product rounds to less than 10^8: at most four integer digits.
constexpr double kSmallLimit = 9999.9999;

// "%0.4f" of magnitude (0 <= magnitude < kSmallLimit), through a signed 32-bit integer: one
// instruction on every target.
inline char* writeSmallFixed4(char* out, double magnitude) {
    return writeSmallScaled(out, static_cast<uint32_t>(static_cast<int32_t>(roundedScaled(magnitude))));
}

// "%0.4f" of magnitude (0 <= magnitude < kFastLimit): the rounded product n written as n / 10^4.
inline char* writeFastFixed4(char* out, double magnitude) {
    const double r = roundedScaled(magnitude);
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
    for (size_t i = 0; i <= conversions_; ++i)
        if (runLength_[i] > RunBlock) shortRuns_ = false;
}

namespace {

// Copies a run of plain text in whole blocks: up to Block - 1 bytes past its end are read (the
// format keeps them) and written (the caller's buffer has room; what follows overwrites them).
// A run known to fit one block is copied without a loop.
template <size_t Block, bool OneBlock>
inline char* copyRun(char* out, const char* text, size_t length) {
    if (OneBlock) {
        std::memcpy(out, text, Block);
    } else {
        for (size_t done = 0; done < length; done += Block) std::memcpy(out + done, text + done, Block);
    }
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
    return shortRuns_ ? formatRoomy<true>(buffer, capacity, values) : formatRoomy<false>(buffer, capacity, values);
}

template <bool ShortRuns>
size_t NumberFormat::formatRoomy(char* buffer, size_t capacity, const double* values) const {
    const size_t conversions = conversions_;  // read once: the text written might alias it
    char* out = buffer;
    for (size_t i = 0; i < conversions; ++i) {
        out = copyRun<RunBlock, ShortRuns>(out, text_ + runStart_[i], runLength_[i]);
        const double value = values[i];
        const double magnitude = std::fabs(value);
        // A large or non-finite number: the rest goes the checked way.
        if (!(magnitude < kSmallLimit))
            return formatChecked(buffer, capacity, static_cast<size_t>(out - buffer), i, values);
        // The sign is written always and kept or not: no branch on it.
        *out = '-';
        out = writeSmallFixed4(out + (std::signbit(value) ? 1 : 0), magnitude);
    }
    out = copyRun<RunBlock, ShortRuns>(out, text_ + runStart_[conversions], runLength_[conversions]);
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
