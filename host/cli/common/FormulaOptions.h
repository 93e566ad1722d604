// The options that `olvenar formula` and `olvenar pad` share, and the BSpline Creation dialog
// worked with them as a user would: the start item selected, each row's SIN/COS clicked until it
// shows the asked function, the texts typed into their controls, Preview pressed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/cli/common/Command.h"

namespace cli {

struct FormulaRow {
    bool given = false;
    std::string amplitude, frequency, slope;  // typed as they are
    bool sine = true;
};

struct FormulaOptions {
    int startItem = -1;  // -1: no selection
    bool haveIncrement = false, haveEnd = false;
    std::string increment, end;
    FormulaRow rows[3];  // x, y, z
};

// The options --start, --increment, --end, --x, --y, --z, for the usage tables.
std::vector<Option> formulaOptionList();
// Their values as given. False with `error` (one line) for a value that is not one of their
// forms.
bool formulaOptionsOf(const Given& given, FormulaOptions& out, std::string& error);

// What the pad shows, in client pixels with the origin at the top left.
struct PadAxis {
    bool drawn = false;
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct PadView {
    PadAxis axes[3];                                  // x, y, z
    std::vector<std::array<int64_t, 2>> line;         // the positions the green line visits
};

// What to do with the pad once the preview is made. A width or height of 0 keeps the pad's size
// inside the dialog.
struct PadRequest {
    int32_t width = 0, height = 0;
    std::vector<std::array<int32_t, 2>> drags;  // each: press at the centre, one move, release
    std::string pngPath;                        // empty: no picture
};

struct FormulaResult {
    int32_t count = 0;
    std::vector<std::array<double, 3>> points;
    PadView pad;
};

// Opens the dialog, works it and, with `pad`, the pad; false with `error` when it cannot.
bool workFormulaDialog(const FormulaOptions& options, const PadRequest* pad, FormulaResult& result,
                       std::string& error);

}  // namespace cli
