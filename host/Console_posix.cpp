#include "host/Console.h"

#include <csignal>

namespace host {
void useBinaryStdout() {}
void reportClosedPipes() { std::signal(SIGPIPE, SIG_IGN); }
}
