// Standard output carries exact bytes (exported text, hex, JSON) on every build.
#pragma once

namespace host {
// On Windows, turns off the text-mode translation of "\n" into "\r\n" on stdout.
void useBinaryStdout();
}
