// An in-memory ByteStream as hosts offer it, for tests, benchmarks and fuzz targets.
//
// Its room is made when it is constructed, so that nothing is allocated while a test has made
// allocation fail. A write keeps nothing that does not fit in the room; of what fits, it keeps
// as `writes` says:
//  - `AllOrNothing`: all it is handed;
//  - `PartOfEach`: at most `part` bytes of each write;
//  - `UntilPart`: bytes until it holds `part` bytes, then none.
// With `recordsAsked` it also keeps all it was handed, in `asked()`, which allocates as it grows.
// A read that does not fit delivers what is left, or with `wholeReads` nothing. (Reads served in
// small pieces are the host's own stream's, host::MemoryStream.)
// What a transfer answers, read or write, follows the host's convention:
//  - `answer`: the bytes moved (the default) or one code of the host's, also when it moved
//    nothing;
//  - `shortAnswer`: when set, what a transfer answers that moves less than it was asked (else it
//    answers as any other: a host that does not tell).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "MFCInterface.h"

namespace testsupport {

class ByteStream {
public:
    static constexpr size_t kDefaultCapacity = 64 * 1024;

    // What a transfer answers: the bytes it moved, or one code whatever it moved.
    class Answer {
    public:
        static constexpr Answer bytesMoved() { return Answer(false, 0); }
        static constexpr Answer code(int32_t value) { return Answer(true, value); }
        int32_t of(size_t moved) const { return fixed ? value : static_cast<int32_t>(moved); }

    private:
        constexpr Answer(bool fixed, int32_t value) : fixed(fixed), value(value) {}
        bool fixed;
        int32_t value;
    };

    enum class Writes { AllOrNothing, PartOfEach, UntilPart };

    explicit ByteStream(size_t capacity = kDefaultCapacity);
    // A stream to read `form` from.
    explicit ByteStream(const std::vector<uint8_t>& form);
    ByteStream(const uint8_t* data, size_t size);

    // The StreamFn of the two directions; context is the ByteStream.
    static int32_t OLV_CALL write(void* context, void* buffer, int32_t byteCount);
    static int32_t OLV_CALL read(void* context, void* buffer, int32_t byteCount);

    const std::vector<uint8_t>& bytes() const { return data; }
    const std::vector<uint8_t>& asked() const { return handed; }
    size_t size() const { return data.size(); }
    size_t position() const { return at; }
    // Forgets what was written and asked, keeping the room; reading starts again at the first byte.
    void clear();
    void rewind() { at = 0; }

    Writes writes = Writes::AllOrNothing;
    size_t part = 0;
    bool recordsAsked = false;
    bool wholeReads = false;
    Answer answer = Answer::bytesMoved();
    std::optional<int32_t> shortAnswer;
    int calls = 0;       // calls of either function
    int shortReads = 0;  // reads that delivered less than asked

private:
    int32_t answerFor(size_t asked, size_t moved) const;

    std::vector<uint8_t> data;
    std::vector<uint8_t> handed;
    size_t capacity;
    size_t at = 0;
};

}  // namespace testsupport
