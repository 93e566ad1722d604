// A description or a points text read from a file or standard input, through a stream with a
// bound: no text of an object the host can hold is longer (kLongestInput), so a longer one, or
// one that never ends (/dev/zero), is refused once the bound is passed, before its size costs
// memory. A NUL byte ends the reading too: a text holding one is not text. A file that cannot
// be read is named with the reason the system gives.
#pragma once

#include <cstdint>
#include <cstdio>
#include <streambuf>
#include <string>

#include "platform/NonCopyable.h"

namespace host {

// The most bytes a description or a points text may have: 128 for each point of the largest
// object the plug-in stores. Three numbers in full take at most 24 characters each; 128 leaves
// room for their separators and a generous layout (one number a line, indented).
uint64_t longestInput();

// Why an input was not taken: the file could not be read (the command's exit code 1) or its
// text was refused (exit code 2).
enum class InputFault { None, Unreadable, Refused };

class InputFile : public std::streambuf, private platform::NonCopyable {
public:
    // "-" is standard input.
    explicit InputFile(const std::string& path, uint64_t limit = longestInput());
    ~InputFile() override;

    // Opens the file; false with `error` ("cannot read PATH: reason").
    bool open(std::string& error);
    // After the text was read: the fault that ended it early, if any, with `error` set.
    InputFault fault(std::string& error) const;
    // "stdin" or the path, as messages name the input.
    const std::string& name() const { return shownName; }
    // The file's size when the system knows it, else 0.
    uint64_t sizeHint() const { return knownSize; }
    bool tooLong() const { return pastLimit; }
    // The bytes delivered so far.
    uint64_t bytesRead() const { return taken; }

protected:
    int_type underflow() override;

private:
    std::string path, shownName;
    std::FILE* file = nullptr;
    bool ownsFile = false, pastLimit = false, sawNul = false;
    uint64_t nulLine = 0;  // the line of the NUL byte, from 1
    int readError = 0;
    uint64_t limit, taken = 0, knownSize = 0, lines = 0;
    char buffer[64 * 1024];
};

}  // namespace host
