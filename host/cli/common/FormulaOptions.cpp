/*
 * Turns the command-line values of the formula options into a FormulaOptions. The same table that
 * feeds the help text is built here, but its defaults are for display: formulaOptionsOf() asks
 * has() first, so an option that is not given leaves the caller's FormulaOptions as it was. The
 * typed texts are passed on as they stand and are not checked as numbers.
 */
#include "host/cli/common/FormulaOptions.h"

namespace cli {
namespace {

// The start list's own texts, in list order.
const char* const kStartItems[5] = {"-PI", "-PI/2", "0", "PI/2", "PI"};

// "2,1,0.5" and "2,1,0.5,sin" both give sine, "2,1,0.5,cos" cosine. "2,1,0.5," splits into four
// parts with the last one empty, so it is refused. A refused text leaves the row untouched.
bool parseRow(const std::string& text, FormulaRow& row) {
    const std::vector<std::string> parts = splitCommas(text);
    if (parts.size() != 3 && parts.size() != 4) return false;
    for (size_t i = 0; i < 3; ++i)
        if (parts[i].empty()) return false;
    if (parts.size() == 4 && parts[3] != "sin" && parts[3] != "cos") return false;
    row.given = true;
    row.amplitude = parts[0];
    row.frequency = parts[1];
    row.slope = parts[2];
    row.sine = parts.size() == 3 || parts[3] == "sin";
    return true;
}

}  // namespace

std::vector<Option> formulaOptionList() {
    return {
        {"--start", "-PI|-PI/2|0|PI/2|PI|none", "the start list's item: R of the first point (none: no item selected)", "none"},
        {"--increment", "TEXT", "the step of R typed as it stands, in radians (not in multiples of pi)", ".1"},
        {"--end", "TEXT", "the end of R typed as it stands, in multiples of pi", "1"},
        {"--x", "A,F,S[,sin|cos]", "row x: amplitude, frequency, slope and function: A*sin(F*R) + S*R", "1.0,1.0,0.0000,sin"},
        {"--y", "A,F,S[,sin|cos]", "row y, as --x", "1.0,1.0,0.0000,sin"},
        {"--z", "A,F,S[,sin|cos]", "row z, as --x", "1.0,1.0,0.0000,sin"},
    };
}

bool formulaOptionsOf(const Given& given, FormulaOptions& out, std::string& error) {
    if (given.has("--start")) {
        const std::string start = given.get("--start");
        // -2 marks a text that matched nothing, since -1 already stands for "none". "-PI" gives 0,
        // "0" gives 2, "PI" gives 4.
        out.startItem = -2;
        if (start == "none") out.startItem = -1;
        for (int i = 0; i < 5; ++i)
            if (start == kStartItems[i]) out.startItem = i;
        if (out.startItem == -2) {
            error = "--start wants -PI, -PI/2, 0, PI/2, PI or none, not \"" + start + "\"";
            return false;
        }
    }
    out.haveIncrement = given.has("--increment");
    if (out.haveIncrement) out.increment = given.get("--increment");
    out.haveEnd = given.has("--end");
    if (out.haveEnd) out.end = given.get("--end");
    const char* const rowOptions[3] = {"--x", "--y", "--z"};
    for (int k = 0; k < 3; ++k) {
        // rows[0], [1] and [2] are x, y and z, in the order of rowOptions.
        if (!given.has(rowOptions[k])) continue;
        const std::string text = given.get(rowOptions[k]);
        if (!parseRow(text, out.rows[k])) {
            error = std::string(rowOptions[k]) + " wants A,F,S[,sin|cos] (amplitude, frequency, slope), not \"" +
                    text + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace cli
