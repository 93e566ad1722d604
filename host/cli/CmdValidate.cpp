// olvenar validate PLUGIN: a host-side conformance run of any plug-in library of this kind.
// Each check runs in a child process of its own (this program, with --check NAME), so that a
// check that crashes the process is reported and the others still run. Prints a table of check,
// result and detail; exit code 1 when any check did not pass.
#include <cstdio>
#include <string>

#include "host/system/Process.h"
#include "host/validation/Validation.h"
#include "host/cli/common/Command.h"
#include "host/cli/common/PluginChoice.h"

namespace {

const cli::Usage kUsage{"validate", "PLUGIN",
                        "a host-side conformance run of a plug-in library of this kind, as a table; exit 1 when a "
                        "check does not pass (a name without a folder is the file in the current one)",
                        {{"--check", "NAME", nullptr}},
                        1, 1};

// The child's side: one check, its detail on stdout, exit code 0 when it passed.
int runOneCheck(const std::string& name, const std::string& plugin) {
    for (const host::ConformanceCheck& check : host::conformanceChecks()) {
        if (name != check.name) continue;
        const host::CheckOutcome outcome = check.run(plugin);
        cli::print(outcome.detail + "\n");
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

int runValidate(const cli::Given& given) {
    const std::string plugin = cli::pluginPathArgument(given.operands[0]);
    if (given.has("--check")) return runOneCheck(given.get("--check"), plugin);
    const std::string self = host::programPath();
    if (self.empty()) return cli::failOutput("cannot find this program's own file");
    const std::vector<host::ConformanceCheck>& checks = host::conformanceChecks();

    // A file that is no plug-in of this kind fails the first check: one line says so.
    std::vector<host::ProgramRun> runs;
    runs.push_back(host::runProgram(self, {"validate", "--check", checks[0].name, plugin}));
    if (runs[0].started && runs[0].exitCode == 1)
        return cli::failInput(plugin + " is not a plug-in of this kind: " + lastLine(runs[0].output));

    int failed = 0;
    char line[512];
    std::snprintf(line, sizeof line, "%-14s %-6s %s\n", "check", "result", "detail");
    cli::print(line);
    for (size_t i = 0; i < checks.size(); ++i) {
        const host::ConformanceCheck& check = checks[i];
        const host::ProgramRun run =
            i == 0 ? runs[0] : host::runProgram(self, {"validate", "--check", check.name, plugin});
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
        std::snprintf(line, sizeof line, "%-14s %-6s ", check.name, result.c_str());
        cli::print(line + detail + "\n");
    }
    cli::print(std::to_string(static_cast<int>(checks.size()) - failed) + " of " + std::to_string(checks.size()) +
               " checks passed\n");
    return failed == 0 ? 0 : 1;
}

cli::CommandRegistration validate(kUsage, runValidate);

}  // namespace
