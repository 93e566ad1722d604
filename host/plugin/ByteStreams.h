// The host's side of the ByteStream channel: a stream function over memory.
// Each answers the number of bytes it transferred.
#pragma once

#include <cstdint>
#include <vector>

#include "MFCInterface.h"

namespace host {

// Reading is bounded by `bytes`: a read that does not fit delivers nothing, answers 0 and
// marks the stream as overrun, so a damaged form never reads past its own end. With
// `smallReads` each read is served in pieces of one to seven bytes, as by a host that takes its
// data from somewhere slow.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    size_t position = 0;  // next byte to read
    bool writing = true;
    bool overrun = false;
    bool smallReads = false;
    int calls = 0;
    unsigned piece = 0;  // the size of the next small piece, modulo 7

    static int32_t OLV_CALL transfer(void* context, void* buffer, int32_t byteCount);
};

}  // namespace host
