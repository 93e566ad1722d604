/*
 * Serves a plug-in's reads and writes from one byte vector: the writing flag picks the direction,
 * writes append at the end and reads advance position.
 */
#include "host/plugin/ByteStreams.h"

#include <algorithm>
#include <cstring>

namespace host {

int32_t OLV_CALL MemoryStream::transfer(void* context, void* buffer, int32_t byteCount) {
    auto* stream = static_cast<MemoryStream*>(context);
    ++stream->calls;
    if (byteCount <= 0) return 0;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    if (stream->writing) {
        stream->bytes.insert(stream->bytes.end(), bytes, bytes + byteCount);
        return byteCount;
    }
    const size_t n = static_cast<size_t>(byteCount);
    // Nothing is copied when the request does not fit: with 10 bytes and position 8, a read of 4
    // finds 2 < 4 and position stays at 8.
    if (stream->bytes.size() - stream->position < n) {
        stream->overrun = true;
        return 0;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    for (size_t done = 0; done < n;) {
        const size_t step = stream->smallReads ? std::min<size_t>(1 + (stream->piece++ % 7), n - done) : n - done;
        std::memcpy(out + done, stream->bytes.data() + stream->position, step);
        stream->position += step;
        done += step;
    }
    return byteCount;
}

}  // namespace host
