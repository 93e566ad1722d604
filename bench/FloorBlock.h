// The block both floor writers fill: 64 KiB, handed to their BlockOut when the next text would
// not fit, and once more at the end.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

#include "bench/FloorWriter.h"

namespace floorwriter {

class FloorBlock {
public:
    static constexpr size_t kBytes = 64 * 1024;

    explicit FloorBlock(const BlockOut& out) : out_(out), start_(new char[kBytes]), at(start_.get()) {}
    FloorBlock(const FloorBlock&) = delete;
    FloorBlock& operator=(const FloorBlock&) = delete;

    // Room for `wanted` more characters at `at` (wanted <= kBytes).
    void room(size_t wanted) {
        if (static_cast<size_t>(start_.get() + kBytes - at) < wanted) flush();
    }
    // A text as it stands; one longer than a block goes out on its own.
    void text(const char* text, size_t length) {
        if (length > kBytes) {
            flush();
            out_(text, length);
            return;
        }
        room(length);
        std::memcpy(at, text, length);
        at += length;
    }
    // What the block holds goes out.
    void flush() {
        if (at != start_.get()) out_(start_.get(), static_cast<size_t>(at - start_.get()));
        at = start_.get();
    }

private:
    const BlockOut& out_;
    std::unique_ptr<char[]> start_;

public:
    char* at;  // where the writer puts its next characters, after room()
};

}  // namespace floorwriter
