#include "host/scene/TextTarget.h"

#include <cerrno>
#include <cstring>

#include "host/system/FileOutput.h"

namespace host {

FileTarget::~FileTarget() { writeBlock(); }

void FileTarget::fail() {
    if (failed_) return;
    failed_ = true;
    const int code = errno;
    error_ = code != 0 ? std::strerror(code) : "the write failed";
}

void FileTarget::send(const char* text, size_t length) {
    if (failed_ || length == 0) return;
    errno = 0;
    // Whatever stdio holds for the file was written before this text.
    if (std::fflush(file_) != 0 || !writeToDescriptor(file_, text, length)) fail();
}

void FileTarget::writeBlock() {
    send(block_.get(), used_);
    used_ = 0;
}

// The block is filled and written; a text longer than a block goes out as it stands, the rest of
// a shorter one starts the next block.
void FileTarget::writeBeyondBlock(const char* text, size_t length) {
    const size_t room = BlockBytes - used_;
    std::memcpy(block_.get() + used_, text, room);
    used_ = BlockBytes;
    writeBlock();
    text += room;
    length -= room;
    if (length >= BlockBytes) {
        send(text, length);
        return;
    }
    std::memcpy(block_.get(), text, length);
    used_ = length;
}

bool FileTarget::finish() {
    writeBlock();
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
