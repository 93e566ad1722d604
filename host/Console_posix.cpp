#include "host/Console.h"

namespace host {
void useBinaryStdout() {}
}
