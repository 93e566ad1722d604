/*
 * Ignores SIGPIPE so that a write to a closed pipe returns EPIPE, and calls write and unlink
 * directly, without stdio buffering.
 */
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "host/Console.h"

namespace host {
void useBinaryStdout() {}
void reportClosedPipes() { std::signal(SIGPIPE, SIG_IGN); }
bool stderrIsTerminal() { return isatty(2) == 1; }
void writeErrorNow(const char* text) {
    const ssize_t ignored = write(2, text, std::strlen(text));
    (void)ignored;
}
void removeFileNow(const char* path) { unlink(path); }
}
