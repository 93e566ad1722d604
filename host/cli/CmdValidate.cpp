// olvenar validate PLUGIN: a host-side conformance run of any plug-in library of this kind.
// Each check runs in a child process of its own (this program, with --check NAME), so that a
// check that crashes the process is reported and the others still run. Prints a table of check,
// result and detail; exit code 1 when any check did not pass.
#include <cstdio>
#include <string>

#include "host/Process.h"
#include "host/Validation.h"
#include "host/cli/Command.h"

namespace {

const char kUsage[] = "usage: olvenar validate PLUGIN";

// The child's side: one check, its detail on stdout, exit code 0 when it passed.
int runOneCheck(const std::string& name, const std::string& plugin) {
    for (const host::ConformanceCheck& check : host::conformanceChecks()) {
        if (name != check.name) continue;
        const host::CheckOutcome outcome = check.run(plugin);
        std::printf("%s\n", outcome.detail.c_str());
        std::fflush(stdout);
        return outcome.passed ? 0 : 1;
    }
    return cli::failInput("no check named \"" + name + "\"");
}

// The last non-empty line of a child's output.
std::string lastLine(const std::string& output) {
    size_t end = output.find_last_not_of("\r\n");
    if (end == std::string::npos) return "";
    const size_t start = output.find_last_of('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

int runValidate(const cli::Arguments& given) {
    cli::Arguments args = given;
    std::string only;
    if (cli::takeOption(args, "--check", only)) {
        if (args.size() != 1) return cli::failInput(kUsage);
        return runOneCheck(only, args[0]);
    }
    if (args.size() != 1) return cli::failInput(kUsage);
    const std::string self = host::programPath();
    if (self.empty()) return cli::failInput("cannot find this program's own file");

    int failed = 0;
    std::printf("%-14s %-6s %s\n", "check", "result", "detail");
    for (const host::ConformanceCheck& check : host::conformanceChecks()) {
        const host::ProgramRun run = host::runProgram(self, {"validate", "--check", check.name, args[0]});
        std::string result = "pass", detail = lastLine(run.output);
        if (!run.started) {
            result = "error";
            detail = run.error;
        } else if (run.exitCode == 1) {
            result = "FAIL";
        } else if (run.exitCode != 0) {
            result = "CRASH";
            detail = "exit code " + std::to_string(run.exitCode) + (detail.empty() ? "" : ": " + detail);
        }
        if (result != "pass") ++failed;
        std::printf("%-14s %-6s %s\n", check.name, result.c_str(), detail.c_str());
        std::fflush(stdout);
    }
    std::printf("%d of %zu checks passed\n", static_cast<int>(host::conformanceChecks().size()) - failed,
                host::conformanceChecks().size());
    return failed == 0 ? 0 : 1;
}

cli::CommandRegistration validate("validate", "validate PLUGIN           a conformance run of a plug-in library, as a table",
                                  runValidate);

}  // namespace
