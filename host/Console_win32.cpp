#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "host/Console.h"

namespace host {
void useBinaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }
// Windows has no signal for a closed pipe: the write itself fails.
void reportClosedPipes() {}
}
