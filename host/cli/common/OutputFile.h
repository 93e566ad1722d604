// The files a command writes. Each is made under a temporary name beside its target and renamed
// over the target only when it is complete, so that a failed or stopped command never removes
// or changes what was there; every temporary file is removed at the end and on SIGINT/SIGTERM.
#pragma once

#include <string>

#include "platform/NonCopyable.h"

namespace cli {

class OutputFile : private platform::NonCopyable {
public:
    OutputFile() = default;
    ~OutputFile();

    // Checks the target and makes the temporary file beside it; `suffix` ends its name (the
    // target's own ending when empty). Returns 0; or 2 after one line when the target is a
    // folder or not a regular file (a device, a FIFO); or 1 when the file cannot be made.
    int open(const std::string& target, const std::string& suffix = "");
    // Where to write, while the file is open.
    const std::string& path() const { return temporary; }
    const std::string& target() const { return given; }
    // A writer's message with the temporary file's name replaced by the target's.
    std::string named(std::string message) const;
    // Puts the complete file in place of the target. 0, or 1 after one line saying why.
    int commit();

private:
    std::string given, resolved, temporary;
};

// A file that another program (POV-Ray) may make for this run: removed at the end of the run
// and on SIGINT/SIGTERM like the temporary files.
void removeAtEnd(const std::string& path);

// A scratch file of this run in the system's temporary folder, removed at the end of the run.
std::string scratchFile(const std::string& suffix);

// At SIGINT or SIGTERM: stop a running child, remove every temporary file, say so in one line
// and exit with 128 + the signal's number.
void endOnStopSignals();
// Removes every temporary file still there (the end of the run).
void removeTemporaryFiles();

}  // namespace cli
