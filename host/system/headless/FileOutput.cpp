/*
 * Writes blocks of bytes straight to a file's descriptor and creates files where none stood,
 * answering false when the system refuses either.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/system/FileOutput.h"

namespace host {

bool writeToDescriptor(std::FILE* file, const char* data, size_t length) {
    const int descriptor = fileno(file);
    if (descriptor < 0) return std::fwrite(data, 1, length, file) == length;
    while (length > 0) {
        const ssize_t written = ::write(descriptor, data, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {  // no progress and no reason: counted as a failure, not tried for ever
            errno = EIO;
            return false;
        }
        // A short write moves on by what was taken: of 10 bytes with 4 written, the next turn
        // offers the remaining 6.
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool createNewFile(const char* path, unsigned mode) {
    const int descriptor = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode & 0777u));
    if (descriptor < 0) return false;
    return ::close(descriptor) == 0;
}

}  // namespace host
