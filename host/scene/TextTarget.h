// Where the host's text goes as it is made: a file (or standard output) written block by block,
// or a string. A file target remembers its first write error and writes nothing after it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/plugin/ReferenceHost.h"
#include "platform/NonCopyable.h"

namespace host {

class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void write(const char* text, size_t length) = 0;
    void write(const std::string& text) { write(text.data(), text.size()); }
};

class StringTarget : public TextTarget {
public:
    void write(const char* text, size_t length) override { text_.append(text, length); }
    using TextTarget::write;
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// Text gathered in one large block and written to the file's descriptor whenever the block is
// full, and at finish: one system call for many pieces, and each piece copied once.
class FileTarget : public TextTarget, private platform::NonCopyable {
public:
    enum : size_t { BlockBytes = 64 * 1024 };

    // file stays the caller's; it is neither closed here nor flushed before finish. While the
    // target lives, the file is written through it alone (its text goes past the stdio buffer).
    explicit FileTarget(std::FILE* file) : file_(file), block_(new char[BlockBytes]) {}
    // Text not yet finished still goes out.
    ~FileTarget() override;

    void write(const char* text, size_t length) override {
        if (length <= BlockBytes - used_) {
            std::memcpy(block_.get() + used_, text, length);
            used_ += length;
            return;
        }
        writeBeyondBlock(text, length);
    }
    using TextTarget::write;
    // Writes out what the block holds and flushes the file; false once any write has failed
    // (then error() says why).
    bool finish();
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    void writeBeyondBlock(const char* text, size_t length);
    void writeBlock();
    void send(const char* text, size_t length);
    void fail();
    std::FILE* file_;
    std::unique_ptr<char[]> block_;
    size_t used_ = 0;
    bool failed_ = false;
    std::string error_;
};

// A text function for exportObject whose text context is a TextTarget: each piece is passed on
// as it comes.
void OLV_CALL writeToTarget(void* textContext, const char* text);

}  // namespace host
