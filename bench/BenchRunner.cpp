/*
 * Collects benchmark parts and command-line modes that register themselves during static
 * initialisation, then runs them from main. A registered mode takes over the whole process.
 * Otherwise the parts' `before` steps run in rank order, Google Benchmark runs, and the least
 * times gathered by the reporter go to the parts' `after` steps. Child programs are spawned and
 * measured here too, for parts that compare whole programs.
 */
#include "bench/BenchRunner.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

extern "C" char** environ;

namespace benchrunner {
namespace {

bool filtered = false;

// A function-local static is built on first use, so a registration object in another source file
// can add to it whatever the order of static initialisation.
std::vector<Part>& parts() {
    static std::vector<Part> registered;
    return registered;
}

std::map<std::string, std::function<int(const char*)>>& modes() {
    static std::map<std::string, std::function<int(const char*)>> registered;
    return registered;
}

// Keeps each benchmark's least mean time per iteration beside the console's table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows (mean, median) are skipped, and a run without iterations would divide
            // by zero.
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
            // emplace leaves an existing entry alone, so repetitions of 2.0, 1.8 and 1.9 ms store
            // 2.0, lower it to 1.8 and stay there.
            const auto [at, made] = seconds.emplace(run.run_name.function_name, time);
            if (!made && time < at->second) at->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    LeastSeconds seconds;
};

}  // namespace

bool wholeRun() { return !filtered; }

PartRegistration::PartRegistration(Part part) { parts().push_back(std::move(part)); }

ModeRegistration::ModeRegistration(const char* flag, std::function<int(const char*)> run) {
    modes()[flag] = std::move(run);
}

void printRatio(const LeastSeconds& seconds, const std::string& name, const std::string& limit,
                const std::string& label) {
    const auto ours = seconds.find(name), least = seconds.find(limit);
    if (ours == seconds.end() || least == seconds.end()) return;
    std::printf("%s: %.2fx the limit (%.2f vs %.2f ms)\n", label.c_str(), ours->second / least->second,
                ours->second * 1e3, least->second * 1e3);
}

std::string programFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

ChildRun runChild(const std::vector<std::string>& words) {
    ChildRun result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // argv needs writable strings; its pointers lead into this copy, which must stay unchanged
    // until the spawn.
    std::vector<std::string> copy = words;
    std::vector<char*> argv;
    for (std::string& w : copy) argv.push_back(w.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // posix_spawn does not search PATH, so words[0] must be a path, and words must not be empty.
    const int failed = posix_spawn(&child, copy[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return result;
    int status = 0;
    struct rusage usage {};
    // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would give the largest peak
    // of all children so far.
    if (wait4(child, &status, 0, &usage) != child) return result;
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakKiB = usage.ru_maxrss;
    // After a non-zero exit or a signal the time and peak are still filled in; only ok tells.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace benchrunner

int main(int argc, char** argv) {
    using namespace benchrunner;
    if (argc == 3) {
        const auto mode = modes().find(argv[1]);
        if (mode != modes().end()) return mode->second(argv[2]);
    }
    // A run of some benchmarks (--benchmark_filter) leaves out the whole programs measured
    // before them (the parts of rank 0).
    for (int i = 1; i < argc; ++i) filtered = filtered || std::strncmp(argv[i], "--benchmark_filter", 18) == 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<Part> ordered = parts();
    // Stable, so parts of equal rank keep their order of registration.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Part& a, const Part& b) { return a.rank < b.rank; });
    for (const Part& part : ordered) {
        std::string error;
        // Only `before` is skipped: the part's `after` still runs below and can ask wholeRun()
        // whether there was a measurement.
        if (filtered && part.rank == 0) continue;
        if (part.before && !part.before(error)) {
            std::fprintf(stderr, "olvenar_bench: %s\n", error.c_str());
            return 1;
        }
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const Part& part : ordered)
        if (part.after) part.after(reporter.seconds);
    benchmark::Shutdown();
    return 0;
}
