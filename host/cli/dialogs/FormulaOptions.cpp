/*
 * Takes the formula options out of an argument list into a FormulaOptions, keeping the numbers as
 * the texts given, unchecked, and stops at the first bad option with a message.
 */
#include "host/cli/dialogs/FormulaOptions.h"

namespace cli {
namespace {

// The start list's own texts, in list order.
const char* const kStartItems[5] = {"-PI", "-PI/2", "0", "PI/2", "PI"};

// Writes to the row only once all parts have passed, so a refused text leaves it unchanged.
// "2,1,0" gives a sine row and "2,1,0,cos" a cosine one; "2,,0" is refused.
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

bool takeFormulaOptions(Arguments& args, FormulaOptions& out, std::string& error) {
    std::string start;
    if (takeOption(args, "--start", start)) {
        // -2 marks a text that matched nothing, since -1 already means none and 0 to 4 are list
        // positions: "PI/2" ends as 3.
        out.startItem = -2;
        if (start == "none") out.startItem = -1;
        for (int i = 0; i < 5; ++i)
            if (start == kStartItems[i]) out.startItem = i;
        if (out.startItem == -2) {
            error = "--start wants -PI, -PI/2, 0, PI/2, PI or none, not \"" + start + "\"";
            return false;
        }
    }
    out.haveIncrement = takeOption(args, "--increment", out.increment);
    out.haveEnd = takeOption(args, "--end", out.end);
    const char* const rowOptions[3] = {"--x", "--y", "--z"};
    for (int k = 0; k < 3; ++k) {
        std::string text;
        if (takeOption(args, rowOptions[k], text) && !parseRow(text, out.rows[k])) {
            error = std::string(rowOptions[k]) + " wants A,F,S[,sin|cos] (amplitude, frequency, slope), not \"" +
                    text + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace cli
