// Win32 debug output: OutputDebugString, which a debugger or DebugView shows. The trace is not
// kept for the process.
#include <windows.h>

#include "platform/Platform.h"

namespace platform {

void debugOutput(const char* text) {
    if (text != nullptr) OutputDebugStringA(text);
}

bool traceIsRecorded() { return false; }

std::vector<std::string> takeTraceLines() { return {}; }

}  // namespace platform
