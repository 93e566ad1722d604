// Standard output carries exact bytes (exported text, hex, JSON) on every build.
#pragma once

namespace host {
// On Windows, turns off the text-mode translation of "\n" into "\r\n" on stdout.
void useBinaryStdout();
// A write to a pipe whose reader has gone fails with an error the program reports, instead of
// ending the program silently (the POSIX default for SIGPIPE).
void reportClosedPipes();
}
