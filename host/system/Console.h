// This process's console: standard output carrying exact bytes on every build, closed pipes,
// and what a signal handler may do.
#pragma once

namespace host {
// On Windows, turns off the text-mode translation of "\n" into "\r\n" on stdout.
void useBinaryStdout();
// A write to a pipe whose reader has gone fails with an error the program sees, instead of
// ending the program before it can clean up (the POSIX default for SIGPIPE).
void reportClosedPipes();
// Whether standard output is a pipe whose reader has gone, called at once after a write to it
// failed with `reason` (the C library's text for the error).
bool standardOutputReaderGone(const char* reason);
// Whether standard error is a terminal (progress is then updated in place).
bool stderrIsTerminal();
// Safe inside a signal handler: writes text to standard error; removes a file.
void writeErrorNow(const char* text);
void removeFileNow(const char* path);
}
