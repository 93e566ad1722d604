/*
 * Writes text to a C stream or any TextTarget, and keeps the reason of a file's first failure for
 * the caller to ask.
 */
#include "host/TextTarget.h"

#include <cerrno>
#include <cstring>

namespace host {

void FileTarget::fail() {
    if (failed_) return;
    failed_ = true;
    const int code = errno;
    error_ = code != 0 ? std::strerror(code) : "the write failed";
}

void FileTarget::write(const char* text, size_t length) {
    if (failed_ || length == 0) return;
    // Cleared first, so that fail() cannot report a stale code from an earlier call.
    errno = 0;
    if (std::fwrite(text, 1, length, file_) != length) fail();
}

bool FileTarget::finish() {
    if (!failed_) {
        errno = 0;
        if (std::fflush(file_) != 0 || std::ferror(file_) != 0) fail();
    }
    return !failed_;
}

void OLV_CALL writeToTarget(void* textContext, const char* text) {
    if (textContext != nullptr && text != nullptr) static_cast<TextTarget*>(textContext)->write(text, std::strlen(text));
}

}  // namespace host
