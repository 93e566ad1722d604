#include "tests/support/ByteStream.h"

#include <algorithm>
#include <cstring>

namespace testsupport {

ByteStream::ByteStream(size_t capacity) : capacity(capacity) { data.reserve(capacity); }

ByteStream::ByteStream(const std::vector<uint8_t>& form) : data(form), capacity(form.size()) {}

ByteStream::ByteStream(const uint8_t* bytes, size_t size) : data(bytes, bytes + size), capacity(size) {}

void ByteStream::clear() {
    data.clear();  // keeps the room
    at = 0;
    piece = 0;
}

int32_t OLV_CALL ByteStream::write(void* context, void* buffer, int32_t byteCount) {
    auto* s = static_cast<ByteStream*>(context);
    ++s->calls;
    if (byteCount <= 0 || s->data.size() + static_cast<size_t>(byteCount) > s->capacity) return 0;
    const auto* p = static_cast<const uint8_t*>(buffer);
    s->data.insert(s->data.end(), p, p + byteCount);  // within the room: no allocation
    return byteCount;
}

int32_t OLV_CALL ByteStream::read(void* context, void* buffer, int32_t byteCount) {
    auto* s = static_cast<ByteStream*>(context);
    ++s->calls;
    const size_t left = s->data.size() - s->at;
    const size_t asked = byteCount > 0 ? static_cast<size_t>(byteCount) : 0;
    size_t wanted = asked;
    if (s->wholeReads && wanted > left) wanted = 0;
    wanted = std::min(wanted, left);
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < wanted) {
        const size_t step = s->smallReads ? std::min<size_t>(1 + (s->piece++ % 7), wanted - done) : wanted - done;
        std::memcpy(out + done, s->data.data() + s->at, step);
        s->at += step;
        done += step;
    }
    if (done < asked) {
        ++s->shortReads;
        if (s->shortAnswer != kSameAnswer) return s->shortAnswer;
    }
    return s->answer < 0 ? static_cast<int32_t>(done) : s->answer;
}

}  // namespace testsupport
