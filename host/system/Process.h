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
// The full path of the program `name` in the running program's folder (on Windows with ".exe"
// added).
std::string programBeside(const std::string& name);

// Runs the program with the arguments (no shell; standard input empty) and waits for it.
// `onOutput`, when given, sees each piece of its output as it comes.
using OutputWatcher = std::function<void(const char* text, size_t length)>;
ProgramRun runProgram(const std::string& path, const std::vector<std::string>& arguments,
                      const OutputWatcher& onOutput = nullptr);

// Stops the program that runProgram is running, if any; safe inside a signal handler.
void stopRunningChild();

// Runs the program in this one's place, with this program's standard streams, and answers its
// exit code; -1 with `error` when it cannot be started. (Where the system can, the program
// replaces this one, and the call returns only when it could not start.)
int handOver(const std::string& path, const std::vector<std::string>& arguments, std::string& error);

}  // namespace host
