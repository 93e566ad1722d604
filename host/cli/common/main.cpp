// olvenar: the command-line front of the reference host.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "host/system/Console.h"
#include "host/cli/common/Command.h"
#include "host/cli/common/PluginChoice.h"
#include "host/cli/common/OutputFile.h"

namespace cli {
namespace {

const char kVersion[] = "1.0.0";

// Both pointers are kept as they are, so the Usage must live as long as the program.
struct Entry {
    const Usage* usage;
    CommandFn run;
};
// The map is made at the first call, because CommandRegistration objects in other source files
// fill it before main() and the order of their construction is not fixed. Its sorted keys give
// commandList() its alphabetical order.
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> commands;
    return commands;
}

// Empty until runCommand() has found the command; from then on say() puts the name into each
// message, as in "olvenar formula: ...".
std::string& currentCommand() {
    static std::string name;
    return name;
}

host::FileTarget& stdoutTarget() {
    static host::FileTarget target(stdout);
    return target;
}

void say(const char* message) {
    const std::string& command = currentCommand();
    std::fprintf(stderr, "olvenar%s%s: %s\n", command.empty() ? "" : " ", command.c_str(), message);
}

std::string commandList() {
    std::string text = "usage: olvenar COMMAND [ARGUMENTS]; olvenar COMMAND --help tells one command\n\n";
    for (const auto& [name, entry] : registry()) text += synopsis(*entry.usage) + "\n    " + entry.usage->summary + "\n";
    return text;
}

// A plug-in that cannot be loaded is part of the answer, not an error: the exit code is 0 either
// way.
int printVersion() {
    std::string text = std::string("olvenar ") + kVersion + "\n";
    host::ReferenceHost host;
    const std::string plugin = chosenPluginPath();
    if (host.load(plugin) && host.info != nullptr)
        text += std::string("plug-in: ") + host.info->title + " (" + plugin + ")\n";
    else
        text += "plug-in: none loadable at " + plugin + "\n";
    print(text);
    return kSuccess;
}

// Looked for before parseArguments(), so help is shown even when the other arguments are wrong.
// Behind "--" the same words are operands.
bool asksForHelp(const Arguments& args) {
    for (const std::string& arg : args) {
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

// Everything on standard output is written, or one line says why not. A reader that has gone
// (a closed pipe) ends the program quietly, as other tools do.
int finishStandardOutput(int code) {
    // finish() comes at the very end, so a write that failed earlier, or fails now, still changes
    // the exit code: even a successful command then ends with kFailedOutput.
    host::FileTarget& out = stdoutTarget();
    if (out.finish()) return code;
    if (host::standardOutputReaderGone(out.error().c_str())) return code;
    say(("cannot write the standard output: " + out.error()).c_str());
    return kFailedOutput;
}

int runCommand(int argc, char** argv) {
    const std::string first = argc < 2 ? std::string() : argv[1];
    if (argc < 2) {
        // No command at all is an error, so the list goes to standard error with kBadInput;
        // "olvenar help" prints the same list on standard output and succeeds.
        std::fputs(commandList().c_str(), stderr);
        return kBadInput;
    }
    if (first == "help" || first == "--help" || first == "-h") {
        if (argc > 2) {
            auto it = registry().find(argv[2]);
            if (it == registry().end()) return failInput(std::string("no command \"") + argv[2] + "\" (olvenar help lists them)");
            print(helpText(*it->second.usage));
        } else {
            print(commandList());
        }
        return kSuccess;
    }
    // "version" as well, as other tools answer it; no command has that name.
    if (first == "--version" || first == "-V" || first == "version") return printVersion();
    auto it = registry().find(first);
    if (it == registry().end())
        return failInput("unknown command \"" + first + "\" (olvenar help lists them)");
    currentCommand() = first;
    // Skips the program's name and the command's: "olvenar formula --end 2" passes on "--end" and
    // "2".
    const Arguments args(argv + 2, argv + argc);
    if (asksForHelp(args)) {
        print(helpText(*it->second.usage));
        return kSuccess;
    }
    Given given;
    std::string error;
    if (!parseArguments(*it->second.usage, args, given, error)) return failInput(error);
    // bad_alloc derives from std::exception, so it has to be caught first to count as failed
    // output; other standard exceptions are reported as bad input.
    try {
        return it->second.run(given);
    } catch (const std::bad_alloc&) {
        return failOutput("out of memory");
    } catch (const std::exception& e) {
        return failInput(e.what());
    }
}

}  // namespace

// Runs during static initialisation, as a command's file defines one such object. A second
// registration under the same name replaces the first.
CommandRegistration::CommandRegistration(const Usage& usage, CommandFn run) { registry()[usage.name] = {&usage, run}; }

int failInput(const std::string& message) {
    say(message.c_str());
    return kBadInput;
}

int failOutput(const std::string& message) {
    say(message.c_str());
    return kFailedOutput;
}

host::TextTarget& standardOutput() { return stdoutTarget(); }
// Goes through the same target that finishStandardOutput() checks, so that a failed write is
// noticed at the end.
void print(const std::string& text) { stdoutTarget().write(text); }

}  // namespace cli

// The signal handlers are in place before a command can make a file. Temporary files are removed
// after the command has returned, whatever its code, and before standard output is finished, so an
// output error does not leave them behind.
int main(int argc, char** argv) {
    host::useBinaryStdout();
    host::reportClosedPipes();
    cli::endOnStopSignals();
    const int code = cli::runCommand(argc, argv);
    cli::removeTemporaryFiles();
    return cli::finishStandardOutput(code);
}
