#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>

#include "host/system/Console.h"

namespace host {
void useBinaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }
// Windows has no signal for a closed pipe: the write itself fails.
void reportClosedPipes() {}
// The C runtime reports a write to a pipe without a reader as EINVAL. A write of the system's
// own says whether the reader has gone (the output is lost already; a line feed more cannot
// harm it).
bool standardOutputReaderGone(const char* reason) {
    if (std::strcmp(reason, std::strerror(EPIPE)) == 0) return true;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == INVALID_HANDLE_VALUE || GetFileType(out) != FILE_TYPE_PIPE) return false;
    DWORD written = 0;
    if (WriteFile(out, "\n", 1, &written, nullptr)) return false;
    const DWORD code = GetLastError();
    return code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || code == ERROR_PIPE_NOT_CONNECTED;
}
bool stderrIsTerminal() { return _isatty(2) != 0; }
void writeErrorNow(const char* text) { _write(2, text, static_cast<unsigned>(std::strlen(text))); }
void removeFileNow(const char* path) { _unlink(path); }
}
