// olvenar formula: works the BSpline Creation dialog as a user would and presses Preview.
// Prints "count N", then (unless --count-only) one line "X Y Z" per preview point.
#include <string>

#include "host/cli/common/Command.h"
#include "host/cli/common/DialogCommands.h"
#include "host/cli/common/FormulaOptions.h"

namespace {

int runFormula(const cli::Given& given) {
    cli::FormulaOptions options;
    std::string error;
    if (!cli::formulaOptionsOf(given, options, error)) return cli::failInput(error);
    cli::FormulaResult result;
    if (!cli::workFormulaDialog(options, nullptr, result, error)) return cli::failInput(error);
    std::string text = "count " + std::to_string(result.count) + "\n";
    if (!given.has("--count-only")) {
        for (const auto& p : result.points) {
            for (int c = 0; c < 3; ++c) {
                if (c > 0) text += ' ';
                cli::appendNumber(text, p[c]);
            }
            text += '\n';
            if (text.size() >= (1 << 16)) {
                cli::print(text);
                text.clear();
            }
        }
    }
    cli::print(text);
    return 0;
}

cli::CommandRegistration formula(cli::formulaUsage(), runFormula);

}  // namespace
