// Whole programs timed from outside, start-up included: each run's wall time and the processor
// time the system counted for it.
#pragma once

#include <string>
#include <vector>

namespace processtiming {

struct Run {
    bool ok = false;
    double wallSeconds = 0.0, cpuSeconds = 0.0;
};

// Runs words[0] with the arguments after it, standard output to outputPath (truncated first),
// standard error to /dev/null; ok when it exits with 0.
Run runOnce(const std::vector<std::string>& words, const std::string& outputPath);

// The least times of `runs` runs of a and b taken in turn (a b a b ...), so that a drift in the
// machine's speed reaches both; ok when every run was.
struct Pair {
    Run a, b;
};
Pair fastestInTurn(const std::vector<std::string>& a, const std::vector<std::string>& b, const std::string& output,
                   int runs);

}  // namespace processtiming
