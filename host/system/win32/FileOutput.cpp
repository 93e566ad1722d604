#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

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

// Windows gives a new file the access list of its folder; of the permission bits it keeps only
// read-only, which a file about to be written cannot be: `mode` has nothing to add.
bool createNewFile(const char* path, unsigned /*mode*/) {
    const int descriptor = _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (descriptor < 0) return false;
    return _close(descriptor) == 0;
}

}  // namespace host
