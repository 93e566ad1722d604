// olvenar formula: works the BSpline Creation dialog as a user would and presses Preview.
// Prints "count N", then (unless --count-only) one line "X Y Z" per preview point: a text that
// --points reads back.
#include <cmath>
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
    // The count of the points that follow, as --points reads it back; the dialog's own count,
    // when it is another (below 0 for an end before the start), in a comment.
    const size_t count = result.points.size();
    std::string text = "count " + std::to_string(count);
    if (result.count < 0 || static_cast<size_t>(result.count) != count)
        text += "  # the dialog shows " + std::to_string(result.count);
    text += "\n";
    if (!given.has("--count-only")) {
        // A point beyond the doubles (an amplitude or slope too large) is no control point.
        for (size_t i = 0; i < count; ++i) {
            const auto& p = result.points[i];
            if (std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2])) continue;
            std::string shown;
            for (int c = 0; c < 3; ++c) {
                if (c > 0) shown += ", ";
                cli::appendNumber(shown, p[c]);
            }
            return cli::failInput("the formulas give preview point " + std::to_string(i) + " at (" + shown +
                                  "), which no object can hold as a control point");
        }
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
