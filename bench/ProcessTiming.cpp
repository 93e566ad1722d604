/*
 * Starts a program as a child process, waits for it to end and measures it from the parent. The
 * comparison of two programs builds on that single run, folding each result into a running
 * minimum. Nothing is kept between calls, but both programs overwrite the same output file.
 */
#include "bench/ProcessTiming.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>

extern "C" char** environ;

namespace processtiming {

Run runOnce(const std::vector<std::string>& words, const std::string& outputPath) {
    Run run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // posix_spawn wants writable char pointers, so argv points into this copy, which must stay
    // alive and unresized until the spawn.
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return run;
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this child, where getrusage over all children would add up the
    // earlier runs too.
    const bool reaped = wait4(child, &status, 0, &usage) == child;
    const auto end = std::chrono::steady_clock::now();
    run.ok = reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.wallSeconds = std::chrono::duration<double>(end - start).count();
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

Pair fastestInTurn(const std::vector<std::string>& a, const std::vector<std::string>& b, const std::string& output,
                   int runs) {
    Pair best;
    best.a.ok = best.b.ok = true;
    // The first run must overwrite, because a fresh Run holds 0.0 and a minimum would stay there.
    // Wall and processor minima may come from different runs.
    auto keep = [](Run& into, const Run& run, bool first) {
        into.ok = into.ok && run.ok;
        into.wallSeconds = first ? run.wallSeconds : std::min(into.wallSeconds, run.wallSeconds);
        into.cpuSeconds = first ? run.cpuSeconds : std::min(into.cpuSeconds, run.cpuSeconds);
    };
    // One run of each first, not counted: the programs and their input come into the page cache.
    runOnce(a, output);
    runOnce(b, output);
    for (int i = 0; i < runs; ++i) {
        keep(best.a, runOnce(a, output), i == 0);
        keep(best.b, runOnce(b, output), i == 0);
    }
    return best;
}

}  // namespace processtiming
