/*
 * Shows a long command's progress by rewriting one terminal line, as a percentage or as megabytes
 * written. Both calls ask due() first, which also records the showing, so they share one rate
 * limit and may be called as often as the work likes.
 */
#include "host/cli/WorkProgress.h"

#include <cstdio>

#include "host/system/Console.h"

namespace cli {

WorkProgress::WorkProgress(const std::string& command)
    : terminal(host::stderrIsTerminal()),
      prefix("olvenar " + command + ": "),
      start(std::chrono::steady_clock::now()),
      last(start) {}

WorkProgress::~WorkProgress() {
    if (started) std::fputs("\n", stderr);
}

// True at most ten times a second, from a second after the start on.
bool WorkProgress::due() {
    if (!terminal) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - start < std::chrono::seconds(1) || (started && now - last < std::chrono::milliseconds(100))) return false;
    last = now;
    started = true;
    return true;
}

void WorkProgress::done(double share) {
    if (!due()) return;
    // Clamped before the cast, which then cuts the fraction off: 0.256 shows 25%, and 1.2 shows
    // 100%.
    const int percent = static_cast<int>(share < 0.0 ? 0.0 : (share > 1.0 ? 100.0 : share * 100.0));
    std::fprintf(stderr, "\r%s%3d%%", prefix.c_str(), percent);
    std::fflush(stderr);
}

void WorkProgress::written(uint64_t bytes) {
    if (!due()) return;
    std::fprintf(stderr, "\r%s%.0f MB written", prefix.c_str(), static_cast<double>(bytes) / 1e6);
    std::fflush(stderr);
}

}  // namespace cli
