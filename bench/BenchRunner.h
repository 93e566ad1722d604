// The benchmark program's frame: each benchmark file registers its part (what it measures before
// the benchmarks run, and the ratios it prints after them from the least time of each benchmark),
// and main runs them around Google Benchmark.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchrunner {

// The least mean time per iteration of each benchmark, in seconds, by its name without the
// repetitions suffix (the machine is shared: other work only adds time).
using LeastSeconds = std::map<std::string, double>;

struct Part {
    // Parts run in the order of their rank, the lower first: measurements of child programs
    // come first, while this program is still small (a child's peak counts what it had then);
    // they have rank 0 and are left out when only some benchmarks run (--benchmark_filter).
    int rank = 0;
    // Before the benchmarks; false with an error ends the program.
    std::function<bool(std::string& error)> before;
    // After the benchmarks.
    std::function<void(const LeastSeconds& seconds)> after;
};

struct PartRegistration {
    explicit PartRegistration(Part part);
};

// A program of its own inside this one, run as `olvenar_bench FLAG ARGUMENT`.
struct ModeRegistration {
    ModeRegistration(const char* flag, std::function<int(const char* argument)> run);
};

// Prints "LABEL: R× the limit (A vs B ms)" for the benchmark `name` against `limit`, when both ran.
void printRatio(const LeastSeconds& seconds, const std::string& name, const std::string& limit,
                const std::string& label);

// False when only some benchmarks run (--benchmark_filter): whole programs are not measured then.
bool wholeRun();

// The folder of this program, where olvenar is built beside it.
std::string programFolder();

// Runs words[0] with the arguments after it, standard output to /dev/null: its peak resident
// size in KiB and wall time in seconds; false when it could not run or did not exit with 0.
struct ChildRun {
    bool ok = false;
    long peakKiB = 0;
    double wallSeconds = 0.0;
};
ChildRun runChild(const std::vector<std::string>& words);

}  // namespace benchrunner
