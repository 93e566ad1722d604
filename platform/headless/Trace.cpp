// Headless debug output: kept in memory so that tests can read the trace back, and echoed to
// stderr when OLVENAR_TRACE is set in the environment. Only the newest text is kept, so that a
// process that never reads its trace does not grow without end.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {
namespace {
constexpr size_t kKeptTraceBytes = size_t{4} << 20;

std::string& pendingTrace() {
    static std::string text;
    return text;
}
}  // namespace

void debugOutput(const char* text) {
    if (text == nullptr) return;
    std::string& kept = pendingTrace();
    try {
        kept += text;
    } catch (...) {
        // Tracing is never worth a failure of the caller: without memory the line is lost.
    }
    if (kept.size() > kKeptTraceBytes) {
        // Drop the older half, up to a line boundary.
        size_t cut = kept.find('\n', kept.size() / 2);
        kept.erase(0, cut == std::string::npos ? kept.size() / 2 : cut + 1);
    }
    static const bool echo = std::getenv("OLVENAR_TRACE") != nullptr;
    if (echo) std::fputs(text, stderr);
}

bool traceIsRecorded() { return true; }

std::vector<std::string> takeTraceLines() {
    std::vector<std::string> lines;
    std::string& text = pendingTrace();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    text.clear();
    return lines;
}

}  // namespace platform
