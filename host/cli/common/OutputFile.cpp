/*
 * Writes files so that the target changes in one step: open() makes a temporary file in the
 * target's own folder, the caller writes to path(), and commit() renames it over the target. The
 * names of the temporary files stand in a fixed table of slots shared by the whole process. The
 * destructor, removeTemporaryFiles() and the signal handler all work from these names, so a name
 * must be in the table before its file exists and leave it after the file is gone or renamed.
 */
#include "host/cli/common/OutputFile.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "host/system/Console.h"
#include "host/system/FileOutput.h"
#include "host/system/Process.h"
#include "host/cli/common/Command.h"

namespace fs = std::filesystem;

namespace cli {
namespace {

// The temporary files of this run, where a signal handler can reach them without allocating.
constexpr size_t kSlots = 16, kPathLength = 4096;
// A slot whose first character is NUL is free; static storage starts zeroed, so all slots are free
// at the start.
char temporaryFiles[kSlots][kPathLength];
// Set by the first stop signal, so that a second one arriving during the clean-up returns at once.
volatile std::sig_atomic_t stopping = 0;

// A new file's permissions before the umask; a scratch file's, which only this user's programs read.
constexpr unsigned kNewFileMode = 0666u, kPrivateMode = 0600u;

// False when the path with its closing NUL does not fit (4095 characters is the longest that does)
// or when no slot is free.
bool remember(const std::string& path) {
    if (path.size() >= kPathLength) return false;
    for (char* slot : temporaryFiles) {
        if (slot[0] != '\0') continue;
        std::memcpy(slot, path.c_str(), path.size() + 1);
        return true;
    }
    return false;
}

void forget(const std::string& path) {
    for (char* slot : temporaryFiles)
        if (path == slot) slot[0] = '\0';
}

// The slot is freed after the removal, so a signal between the two still finds the name. A failed
// removal is ignored and the name forgotten all the same.
void removeNow(const std::string& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
    forget(path);
}

// Twelve hexadecimal digits, the low 48 bits of the mix. The counter makes the mixed value differ
// between calls even if the clock has not moved.
std::string uniqueTag() {
    static uint64_t counter = 0;
    std::random_device device;
    const uint64_t tag = (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device()) ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         ++counter;
    char text[20];
    std::snprintf(text, sizeof text, "%012llx", static_cast<unsigned long long>(tag & 0xFFFFFFFFFFFFull));
    return text;
}

// Makes a new empty file at folder/prefix-TAG-suffix, with at most the permission bits `mode`,
// and remembers it; "" when it cannot. A name that is taken meanwhile is passed over.
std::string makeTemporary(const fs::path& folder, const std::string& stem, const std::string& suffix,
                          unsigned mode, std::string& error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string path = (folder / (stem + uniqueTag() + suffix)).string();
        std::error_code failure;
        if (fs::exists(fs::symlink_status(path, failure))) continue;
        // The name is entered before the file is made: a signal just after the creation would
        // otherwise leave a file that nothing lists.
        if (!remember(path)) {
            error = "too many files at once";
            return "";
        }
        if (!host::createNewFile(path.c_str(), mode)) {
            // errno is saved first, because later calls may overwrite it. EEXIST means that
            // another program took the name since the check above, so a new tag is tried.
            const int reason = errno;
            forget(path);
            if (reason == EEXIST) continue;
            error = std::strerror(reason);
            return "";
        }
        return path;
    }
    error = "no free temporary name";
    return "";
}

// Runs as a signal handler, so it walks the fixed table without building strings. The child is
// stopped before the files go, as it may still be writing them. _Exit skips destructors and the
// flushing of streams; SIGINT (2) ends with code 130, SIGTERM (15) with 143.
void onStopSignal(int signal) {
    if (stopping) return;
    stopping = 1;
    host::stopRunningChild();
    for (char* slot : temporaryFiles)
        if (slot[0] != '\0') host::removeFileNow(slot);
    host::writeErrorNow(signal == SIGINT ? "olvenar: interrupted; its temporary files are removed\n"
                                         : "olvenar: terminated; its temporary files are removed\n");
    std::_Exit(128 + signal);
}

}  // namespace

// After a successful commit() the name is empty and nothing is removed; after a failed or omitted
// one the temporary file goes here.
OutputFile::~OutputFile() {
    if (!temporary.empty()) removeNow(temporary);
}

int OutputFile::open(const std::string& target, const std::string& suffix) {
    given = target;
    if (target.empty()) return failInput("an output file needs a name");
    std::error_code failure;
    fs::path place = target;
    // The link is followed first, so that commit() renames over the file it points to and the link
    // itself stays.
    if (fs::is_symlink(fs::symlink_status(place, failure))) place = fs::weakly_canonical(place, failure);
    const fs::file_status status = fs::status(place, failure);
    if (fs::is_directory(status)) return failInput("cannot write " + target + ": it is a folder");
    if (fs::exists(status) && !fs::is_regular_file(status))
        return failInput("cannot write " + target + ": it is not a regular file");
    resolved = place.string();
    fs::path folder = place.parent_path();
    if (folder.empty()) folder = ".";
    const std::string name = place.filename().string();
    std::string ending = suffix;
    if (ending.empty()) {
        // The last dot counts, and a leading one does not: "a.tar.gz" ends in ".gz", ".profile"
        // has no ending.
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0) ending = name.substr(dot);
    }
    // No one may read the new text whom the target does not let read it: the temporary file
    // has the target's permissions (and its owner's write, to be written) from the start, or
    // those of any new file.
    unsigned mode = kNewFileMode;
    // A target of mode 0444 gives 0444 | 0200 = 0644 for the time of writing; commit() sets 0444
    // again.
    if (fs::is_regular_file(status)) mode = (static_cast<unsigned>(status.permissions()) & 0777u) | 0200u;
    std::string error;
    // "scene.pov" becomes ".scene.pov.olvenar-TAG.pov". Being in the same folder, it can be
    // renamed over the target without a copy between file systems.
    temporary = makeTemporary(folder, "." + name + ".olvenar-", ending, mode, error);
    if (temporary.empty()) return failOutput("cannot write " + target + ": " + error);
    return kSuccess;
}

std::string OutputFile::named(std::string message) const {
    if (temporary.empty()) return message;
    // The search resumes behind the inserted name, so the loop ends even if that name contains the
    // temporary one.
    for (size_t at = message.find(temporary); at != std::string::npos; at = message.find(temporary, at + given.size()))
        message.replace(at, temporary.size(), given);
    return message;
}

// The writer must have finished with the file by now. The target's permissions are read again, as
// they may have changed since open(); failing to set them does not stop the rename. If the rename
// fails, the temporary name is kept for the destructor to remove.
int OutputFile::commit() {
    std::error_code failure;
    const fs::file_status existing = fs::status(resolved, failure);
    if (fs::is_regular_file(existing)) fs::permissions(temporary, existing.permissions(), failure);
    failure.clear();
    fs::rename(temporary, resolved, failure);
    if (failure) return failOutput("cannot write " + given + ": " + failure.message());
    forget(temporary);
    temporary.clear();
    return kSuccess;
}

void removeAtEnd(const std::string& path) { remember(path); }

// Returns "" when the file cannot be made; the reason is not passed on.
std::string scratchFile(const std::string& suffix) {
    std::error_code failure;
    fs::path folder = fs::temp_directory_path(failure);
    if (failure) folder = ".";
    std::string error;
    return makeTemporary(folder, "olvenar-", suffix, kPrivateMode, error);
}

void endOnStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

void removeTemporaryFiles() {
    for (char* slot : temporaryFiles)
        if (slot[0] != '\0') removeNow(std::string(slot));
}

}  // namespace cli
