// The olvenar command line: each command registers itself with its usage table, from which
// its parser, its --help and the list of `olvenar help` are all made.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "host/scene/TextTarget.h"

namespace cli {

using Arguments = std::vector<std::string>;

// One option of a command.
struct Option {
    const char* name;           // "--name" or "-o"
    const char* value;          // the value's form ("N", "FILE|-"); null for a flag
    const char* meaning;        // one line; null keeps the option out of the help
    const char* byDefault = nullptr;  // the value taken when the option is not given
    bool repeats = false;       // may be given more than once (each value kept, in order)
    bool needed = false;        // must be given
};

// A command's usage: its operands, options and what it does. The one place that says so.
struct Usage {
    const char* name;
    const char* operands;  // as the synopsis shows them, "" for none
    const char* summary;   // one line
    std::vector<Option> options;
    size_t minOperands = 0, maxOperands = 0;
    const char* details = nullptr;  // more lines for --help, or null
};
constexpr size_t kAnyNumber = static_cast<size_t>(-1);

// The arguments as the usage reads them: operands, and the options given, in order.
class Given {
public:
    struct Value {
        std::string option, value;
    };
    std::vector<std::string> operands;
    std::vector<Value> options;

    bool has(const std::string& option) const;
    // The last value given, else the option's default, else "".
    std::string get(const std::string& option) const;
    const Usage* usage = nullptr;
};

// Reads args by the usage: an unknown option, a missing value or a wrong number of operands
// is named in `error`.
bool parseArguments(const Usage& usage, const Arguments& args, Given& given, std::string& error);
// The synopsis ("olvenar NAME OPERANDS [OPTION VALUE]...") and the whole --help text.
std::string synopsis(const Usage& usage);
std::string helpText(const Usage& usage);
// Options shared by several commands, to be placed in their tables.
std::vector<Option> joined(std::vector<Option> first, const std::vector<Option>& second);

// Runs one command with its arguments read; returns the exit code.
using CommandFn = int (*)(const Given& given);

struct CommandRegistration {
    CommandRegistration(const Usage& usage, CommandFn run);
};

// Exit codes, the same fault the same code on every command.
constexpr int kSuccess = 0, kFailedOutput = 1, kBadInput = 2;

// One clear line on stderr ("olvenar COMMAND: message") and exit code 2: the answer to bad
// usage or bad input.
int failInput(const std::string& message);
// One line on stderr and exit code 1: the answer to a failed read or write of a file.
int failOutput(const std::string& message);

// The command's standard output: text goes through one target, so that a failed write is
// seen and reported once the command is done.
void print(const std::string& text);
host::TextTarget& standardOutput();

// The texts between the commas of an option's value, empty ones included: "a,,b," is four.
std::vector<std::string> splitCommas(const std::string& text);

// Appends value as "%.17g" would write it, without the C library: the same text on every
// build and in every locale.
void appendNumber(std::string& text, double value);
// Appends the points as a JSON list of [x, y, z] lists, each number as appendNumber writes it.
void appendPointList(std::string& text, const std::vector<std::array<double, 3>>& points);

}  // namespace cli
