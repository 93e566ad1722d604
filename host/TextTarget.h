// Where the host's text goes as it is made: a file (or standard output) written piece by piece,
// or a string. A file target remembers its first write error and writes nothing after it.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "host/ReferenceHost.h"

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

class FileTarget : public TextTarget {
public:
    // file stays the caller's; it is neither flushed nor closed here.
    explicit FileTarget(std::FILE* file) : file_(file) {}
    void write(const char* text, size_t length) override;
    using TextTarget::write;
    // Flushes the file; false once any write has failed (then error() says why).
    bool finish();
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }

private:
    void fail();
    std::FILE* file_;
    bool failed_ = false;
    std::string error_;
};

// A text function for exportObject whose text context is a TextTarget: each piece is passed on
// as it comes.
void OLV_CALL writeToTarget(void* textContext, const char* text);

}  // namespace host
