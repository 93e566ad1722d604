// An in-memory ByteStream as hosts offer it, for tests, benchmarks and fuzz targets.
//
// Its room is made when it is constructed, so that nothing is allocated while a test has made
// allocation fail; a write that does not fit moves nothing and answers 0. Reads follow one of
// the conventions hosts use:
//  - `wholeReads`: a read that does not fit delivers nothing (else: what is left);
//  - `answer`: what a read answers, the bytes moved (-1) or a fixed success code, also when it
//    delivered nothing;
//  - `shortAnswer`: what a read answers when it delivers less than asked, unless kSameAnswer
//    (then it answers as any other read: a host that does not tell);
//  - `smallReads`: each read is served in pieces of one to seven bytes, as from somewhere slow.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>
#include <vector>

#include "MFCInterface.h"

namespace testsupport {

class ByteStream {
public:
    static constexpr size_t kDefaultCapacity = 64 * 1024;

    explicit ByteStream(size_t capacity = kDefaultCapacity);
    // A stream to read `form` from.
    explicit ByteStream(const std::vector<uint8_t>& form);
    ByteStream(const uint8_t* data, size_t size);

    // The StreamFn of the two directions; context is the ByteStream.
    static int32_t OLV_CALL write(void* context, void* buffer, int32_t byteCount);
    static int32_t OLV_CALL read(void* context, void* buffer, int32_t byteCount);

    const std::vector<uint8_t>& bytes() const { return data; }
    size_t size() const { return data.size(); }
    size_t position() const { return at; }
    // Forgets what was written, keeping the room; reading starts again at the first byte.
    void clear();
    void rewind() { at = 0; }

    static constexpr int32_t kSameAnswer = INT32_MIN;

    bool wholeReads = false;
    int32_t answer = -1;
    int32_t shortAnswer = kSameAnswer;
    bool smallReads = false;
    int calls = 0;       // calls of either function
    int shortReads = 0;  // reads that delivered less than asked

private:
    std::vector<uint8_t> data;
    size_t capacity;
    size_t at = 0;
    unsigned piece = 0;
};

}  // namespace testsupport
