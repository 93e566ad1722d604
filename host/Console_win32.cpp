#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "host/Console.h"

namespace host {
void useBinaryStdout() { _setmode(_fileno(stdout), _O_BINARY); }
}
