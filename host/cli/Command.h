// The olvenar command line: each command registers itself under its name.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "host/ReferenceHost.h"

namespace cli {

using Arguments = std::vector<std::string>;
// Runs one command with the arguments after its name; returns the exit code.
using CommandFn = int (*)(const Arguments& args);

struct CommandRegistration {
    CommandRegistration(const char* name, const char* usage, CommandFn run);
};

// One clear line on stderr and exit code 2: the answer to bad input.
int failInput(const std::string& message);

// Option parsing helpers: the value after `name`, removed from args with the name.
bool takeOption(Arguments& args, const std::string& name, std::string& value);
bool takeFlag(Arguments& args, const std::string& name);
// The texts between the commas of an option's value, empty ones included: "a,,b," is four.
std::vector<std::string> splitCommas(const std::string& text);

// Appends value as "%.17g" would write it, without the C library: the same text on every
// build and in every locale.
void appendNumber(std::string& text, double value);
// Appends the points as a JSON list of [x, y, z] lists, each number as appendNumber writes it.
void appendPointList(std::string& text, const std::vector<std::array<double, 3>>& points);

// Loads the plug-in built beside the program into `host` and makes one object from each
// description file, in order. Returns 0, or the exit code of bad input after saying why.
int openObjects(host::ReferenceHost& host, const Arguments& descriptionFiles,
                std::vector<host::HostObject*>* made = nullptr);

}  // namespace cli
