#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <cstring>

#include "host/Console.h"

namespace host {
void useBinaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }
// Windows has no signal for a closed pipe: the write itself fails.
void reportClosedPipes() {}
bool stderrIsTerminal() { return _isatty(2) != 0; }
void writeErrorNow(const char* text) { _write(2, text, static_cast<unsigned>(std::strlen(text))); }
void removeFileNow(const char* path) { _unlink(path); }
}
