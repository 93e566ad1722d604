// olvenar formula [--start ITEM] [--increment TEXT] [--end TEXT] [--x A,F,S[,sin|cos]] [--y ...]
//                 [--z ...] [--count-only]
// Works the BSpline Creation dialog as a user would and presses Preview. Prints "count N", then
// (unless --count-only) one line "X Y Z" per preview point.
#include <cstdio>
#include <string>

#include "host/cli/Command.h"
#include "host/cli/dialogs/DialogCommands.h"
#include "host/cli/dialogs/FormulaOptions.h"

namespace {

const char kUsage[] =
    "usage: olvenar formula [--start -PI|-PI/2|0|PI/2|PI|none] [--increment TEXT] [--end TEXT] "
    "[--x A,F,S[,sin|cos]] [--y ...] [--z ...] [--count-only]";

int runFormula(const cli::Arguments& given) {
    cli::Arguments args = given;
    cli::FormulaOptions options;
    std::string error;
    if (!cli::takeFormulaOptions(args, options, error)) return cli::failInput(error);
    const bool countOnly = cli::takeFlag(args, "--count-only");
    if (!args.empty()) return cli::failInput("unknown argument \"" + args[0] + "\"; " + kUsage);

    cli::FormulaResult result;
    if (!cli::workFormulaDialog(options, nullptr, result, error)) return cli::failInput(error);
    std::string text = "count " + std::to_string(result.count) + "\n";
    if (!countOnly) {
        for (const auto& p : result.points) {
            for (int c = 0; c < 3; ++c) {
                if (c > 0) text += ' ';
                cli::appendNumber(text, p[c]);
            }
            text += '\n';
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

cli::CommandRegistration formula("formula", cli::kFormulaSummary, runFormula);

}  // namespace
