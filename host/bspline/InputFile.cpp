/*
 * Feeds a file or standard input to a stream in blocks, and stops early at a read error, a NUL
 * byte or the size limit. The stream shows each of these only as an end of input. The caller
 * therefore opens the file, reads the text, and then asks fault() what ended it.
 */
#include "host/bspline/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/bspline/Description.h"

namespace host {
namespace {

std::string reason(int code) { return std::strerror(code); }

}  // namespace

uint64_t longestInput() { return static_cast<uint64_t>(mostStoredPoints()) * 128; }

InputFile::InputFile(const std::string& given, uint64_t most)
    : path(given), shownName(given == "-" ? "stdin" : given), limit(most) {}

InputFile::~InputFile() {
    if (ownsFile) std::fclose(file);
}

bool InputFile::open(std::string& error) {
    if (path == "-") {
        file = stdin;
        return true;
    }
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(path, failure);
    // Some systems open a directory without complaint and fail only when it is read.
    if (std::filesystem::is_directory(status)) {
        error = "cannot read " + path + ": " + reason(EISDIR);
        return false;
    }
    errno = 0;
    file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = "cannot read " + path + ": " + reason(errno != 0 ? errno : EIO);
        return false;
    }
    ownsFile = true;
    // Other kinds, such as pipes, have no useful size and leave the hint at 0.
    if (std::filesystem::is_regular_file(status)) {
        const std::uintmax_t size = std::filesystem::file_size(path, failure);
        if (!failure) knownSize = size;
    }
    return true;
}

InputFile::int_type InputFile::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (file == nullptr || pastLimit || sawNul || readError != 0) return traits_type::eof();
    errno = 0;
    const size_t got = std::fread(buffer, 1, sizeof buffer, file);
    if (got == 0) {
        if (std::ferror(file)) readError = errno != 0 ? errno : EIO;
        return traits_type::eof();
    }
    // taken never exceeds limit, so the subtraction cannot wrap. A block that would pass the limit
    // is dropped whole: with limit 100 and 90 taken, 11 more bytes deliver none.
    if (got > limit - taken) {
        pastLimit = true;
        return traits_type::eof();
    }
    size_t kept = got;
    if (const void* nul = std::memchr(buffer, '\0', got)) {
        kept = static_cast<size_t>(static_cast<const char*>(nul) - buffer);
        sawNul = true;
    }
    lines += static_cast<uint64_t>(std::count(buffer, buffer + kept, '\n'));
    if (sawNul) nulLine = lines + 1;
    taken += kept;
    if (kept == 0) return traits_type::eof();
    setg(buffer, buffer, buffer + kept);
    return traits_type::to_int_type(*gptr());
}

InputFault InputFile::fault(std::string& error) const {
    if (readError != 0) {
        error = "cannot read " + (path == "-" ? std::string("standard input") : path) + ": " + reason(readError);
        return InputFault::Unreadable;
    }
    if (sawNul) {
        error = shownName + ":" + std::to_string(nulLine) + ": a NUL byte, so this is not text";
        return InputFault::Refused;
    }
    if (pastLimit) {
        error = shownName + ": longer than " + std::to_string(limit) +
                " bytes, more than the text of the largest object the plug-in holds";
        return InputFault::Refused;
    }
    return InputFault::None;
}

}  // namespace host
