/*
 * Writes append to one vector and reads consume it from a separate position, so a form can be
 * written and read back through the same stream. Both callbacks take the stream from the context
 * pointer, settle how many bytes move, and leave the code returned to answerFor.
 */
#include "tests/support/ByteStream.h"

#include <algorithm>
#include <cstring>

namespace testsupport {
namespace {

// Within the vector's capacity this allocates nothing. (A resize and a copy: in the fuzz build a
// range insert costs several times as much.)
void append(std::vector<uint8_t>& to, const uint8_t* p, size_t n) {
    if (n == 0) return;
    const size_t at = to.size();
    to.resize(at + n);
    std::memcpy(to.data() + at, p, n);
}

}  // namespace

ByteStream::ByteStream(size_t capacity) : capacity(capacity) { data.reserve(capacity); }

// The room equals the form, so a write keeps nothing until clear() empties the data.
ByteStream::ByteStream(const std::vector<uint8_t>& form) : data(form), capacity(form.size()) {}

ByteStream::ByteStream(const uint8_t* bytes, size_t size) : data(bytes, bytes + size), capacity(size) {}

void ByteStream::clear() {
    data.clear();  // keeps the room
    handed.clear();
    at = 0;
}

int32_t ByteStream::answerFor(size_t asked, size_t moved) const {
    if (moved < asked && shortAnswer) return *shortAnswer;
    return answer.of(moved);
}

int32_t OLV_CALL ByteStream::write(void* context, void* buffer, int32_t byteCount) {
    auto* s = static_cast<ByteStream*>(context);
    ++s->calls;
    if (byteCount <= 0) return s->answerFor(0, 0);
    const size_t asked = static_cast<size_t>(byteCount);
    const auto* p = static_cast<const uint8_t*>(buffer);
    if (s->recordsAsked) append(s->handed, p, asked);
    size_t keep = asked;
    if (s->writes == Writes::PartOfEach) keep = std::min(keep, s->part);
    // With part 10 and 8 bytes held, a write of 5 keeps 2 and the next none. The inner min stops
    // the unsigned subtraction from wrapping when more than part bytes are held.
    if (s->writes == Writes::UntilPart) keep = std::min(keep, s->part - std::min(s->part, s->data.size()));
    // Tested after the cut above; what still does not fit is dropped whole, not trimmed to the
    // room left.
    if (s->data.size() + keep > s->capacity) keep = 0;
    append(s->data, p, keep);  // within the room
    return s->answerFor(asked, keep);
}

int32_t OLV_CALL ByteStream::read(void* context, void* buffer, int32_t byteCount) {
    auto* s = static_cast<ByteStream*>(context);
    ++s->calls;
    const size_t left = s->data.size() - s->at;
    const size_t asked = byteCount > 0 ? static_cast<size_t>(byteCount) : 0;
    size_t wanted = asked;
    // The position then stays put, so a smaller read can still succeed.
    if (s->wholeReads && wanted > left) wanted = 0;
    wanted = std::min(wanted, left);
    if (wanted > 0) std::memcpy(buffer, s->data.data() + s->at, wanted);
    s->at += wanted;
    if (wanted < asked) ++s->shortReads;
    return s->answerFor(asked, wanted);
}

}  // namespace testsupport
