// Progress of a long command on standard error: shown in place, only on a terminal, and only
// once the work has run for a second (a short run shows nothing).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "host/scene/TextTarget.h"

namespace cli {

class WorkProgress {
public:
    explicit WorkProgress(const std::string& command);
    // Ends the line when anything was shown.
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // Whether anything will ever be shown (standard error is a terminal).
    bool shown() const { return terminal; }
    // The share done, 0 to 1.
    void done(double share);
    // The bytes written so far, where the whole is not known ahead.
    void written(uint64_t bytes);

private:
    bool due();
    bool terminal;
    bool started = false;
    std::string prefix;
    std::chrono::steady_clock::time_point start, last;
};

// The text passed on to another target, with the bytes shown as progress every mebibyte.
class ProgressText : public host::TextTarget {
public:
    ProgressText(host::TextTarget& to, WorkProgress& progress) : to(to), progress(progress) {}
    void write(const char* text, size_t length) override {
        to.write(text, length);
        bytes += length;
        if (bytes >= next) {
            next = bytes + (1u << 20);
            progress.written(bytes);
        }
    }
    using host::TextTarget::write;

private:
    host::TextTarget& to;
    WorkProgress& progress;
    uint64_t bytes = 0, next = 1u << 20;
};

}  // namespace cli
