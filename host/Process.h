// Running another program from the host (POV-Ray) and the host's own standard output.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace host {

// The full path of `program` found on PATH (on Windows with ".exe" added), or "" when it is
// not there. A name holding a directory separator is checked as it stands.
std::string findOnPath(const std::string& program);

struct ProgramRun {
    bool started = false;  // false: the program could not be started (see error)
    int exitCode = -1;     // its exit status; 128 + signal when a signal ended it
    std::string output;    // its standard output and standard error, interleaved
    std::string error;
};

// The full path of the running program.
std::string programPath();

// Runs the program with the arguments (no shell; standard input empty) and waits for it.
// `onOutput`, when given, sees each piece of its output as it comes.
using OutputWatcher = std::function<void(const char* text, size_t length)>;
ProgramRun runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const OutputWatcher& onOutput = nullptr);

// Stops the program that runProgram is running, if any; safe inside a signal handler.
void stopRunningChild();

}  // namespace host
