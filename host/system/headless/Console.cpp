/*
 * The POSIX side of the console: SIGPIPE is ignored, so a write to a closed pipe returns EPIPE,
 * which standardOutputReaderGone then recognises by its message text.
 */
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "host/system/Console.h"

namespace host {
void useBinaryStdout() {}
void reportClosedPipes() { std::signal(SIGPIPE, SIG_IGN); }
bool standardOutputReaderGone(const char* reason) { return std::strcmp(reason, std::strerror(EPIPE)) == 0; }
bool stderrIsTerminal() { return isatty(2) == 1; }
void writeErrorNow(const char* text) {
    const ssize_t ignored = write(2, text, std::strlen(text));
    (void)ignored;
}
void removeFileNow(const char* path) { unlink(path); }
}
