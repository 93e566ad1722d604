#include <io.h>

#include <cerrno>
#include <climits>

#include "host/system/FileOutput.h"

namespace host {

bool writeToDescriptor(std::FILE* file, const char* data, size_t length) {
    const int descriptor = _fileno(file);
    if (descriptor < 0) return std::fwrite(data, 1, length, file) == length;
    while (length > 0) {
        // _write takes an unsigned int count and answers an int.
        const unsigned count = length > INT_MAX / 2 ? static_cast<unsigned>(INT_MAX / 2) : static_cast<unsigned>(length);
        const int written = _write(descriptor, data, count);
        if (written < 0) return false;
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

}  // namespace host
