/*
 * Encodes pixels with stb into a C file stream and keeps the first failure of a write, flush or
 * close, so that success is reported only once the file has closed without an error.
 */
#include "host/pictures/PngFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/pictures/Stb.h"

namespace host {
namespace {

struct Destination {
    std::FILE* file;
    bool failed = false;
    int code = 0;
};

// stb's callback returns nothing, so a failed write is remembered in the Destination and later
// chunks are skipped, which keeps the errno of the first failure.
void writeChunk(void* context, void* data, int size) {
    auto* to = static_cast<Destination*>(context);
    if (to->failed || size <= 0) return;
    errno = 0;
    if (std::fwrite(data, 1, static_cast<size_t>(size), to->file) != static_cast<size_t>(size)) {
        to->failed = true;
        to->code = errno;
    }
}

}  // namespace

bool writePngFile(const std::string& path, int width, int height, const uint8_t* rgb, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    Destination to{file};
    const bool encoded = stbi_write_png_to_func(writeChunk, &to, width, height, 3, rgb, width * 3) != 0;
    errno = 0;
    // Buffered bytes may reach the disk only here or at the close, so both are checked; the file
    // is closed whichever step failed.
    if (!to.failed && std::fflush(file) != 0) {
        to.failed = true;
        to.code = errno;
    }
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (!to.failed && !closed) {
        to.failed = true;
        to.code = errno;
    }
    if (!encoded) {
        error = "cannot write " + path + ": the picture cannot be encoded";
        return false;
    }
    if (to.failed) {
        error = "cannot write " + path + ": " + (to.code != 0 ? std::strerror(to.code) : "the write failed");
        return false;
    }
    return true;
}

}  // namespace host
