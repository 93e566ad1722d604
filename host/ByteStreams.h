// The host's side of the ByteStream channel: stream functions over memory and over files.
// Each answers the number of bytes it transferred (fewer at the end of the data).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "MFCInterface.h"

namespace host {

struct MemoryStream {
    std::vector<uint8_t> bytes;
    size_t position = 0;  // next byte to read
    bool writing = true;
    int calls = 0;

    static int32_t OLV_CALL transfer(void* context, void* buffer, int32_t byteCount);
};

struct FileStream {
    std::FILE* file = nullptr;
    bool writing = true;

    static int32_t OLV_CALL transfer(void* context, void* buffer, int32_t byteCount);
};

}  // namespace host
