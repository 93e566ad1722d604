// olvenar pad [formula options] [--width W --height H] [--drag DX,DY]... [-o drawpad.png]
// Works the BSpline Creation dialog as `olvenar formula` does, then paints its Drawing Pad at
// client size W × H (default: the size the dialog gives it) after the drags (each: left button
// down at the centre, one move by DX,DY, release). Prints "axis X1 Y1 X2 Y2" (or "axis none")
// for the x, y and z axis, then "poly X Y" for each position the green line visits, in client
// pixels from the top left; -o writes the pad's picture.
#include <cstdio>
#include <string>

#include "host/cli/Command.h"
#include "host/cli/dialogs/DialogCommands.h"
#include "host/cli/dialogs/FormulaOptions.h"
#include "host/cli/ViewOptions.h"

namespace {

const char kUsage[] =
    "usage: olvenar pad [formula options] [--width W --height H] [--drag DX,DY]... [-o drawpad.png]";
constexpr int32_t kMaxSize = 4096;

bool takeSize(cli::Arguments& args, const char* name, int32_t& size, std::string& error) {
    std::string text;
    if (!cli::takeOption(args, name, text)) return true;
    if (!cli::parseInteger(text, size) || size < 1 || size > kMaxSize) {
        error = std::string(name) + " wants a whole number of pixels from 1 to 4096, not \"" + text + "\"";
        return false;
    }
    return true;
}

int runPad(const cli::Arguments& given) {
    cli::Arguments args = given;
    cli::FormulaOptions options;
    cli::PadRequest request;
    std::string error, dragText;
    if (!cli::takeFormulaOptions(args, options, error) || !takeSize(args, "--width", request.width, error) ||
        !takeSize(args, "--height", request.height, error))
        return cli::failInput(error);
    while (cli::takeOption(args, "--drag", dragText)) {
        int32_t dx = 0, dy = 0;
        if (!cli::parseIntegerPair(dragText, dx, dy))
            return cli::failInput("--drag wants a pixel step DX,DY, not \"" + dragText + "\"");
        request.drags.push_back({dx, dy});
    }
    cli::takeOption(args, "-o", request.pngPath);
    if (!args.empty()) return cli::failInput("unknown argument \"" + args[0] + "\"; " + kUsage);

    cli::FormulaResult result;
    if (!cli::workFormulaDialog(options, &request, result, error)) return cli::failInput(error);
    std::string text;
    for (const cli::PadAxis& axis : result.pad.axes) {
        if (!axis.drawn) {
            text += "axis none\n";
            continue;
        }
        text += "axis " + std::to_string(axis.x1) + " " + std::to_string(axis.y1) + " " + std::to_string(axis.x2) +
                " " + std::to_string(axis.y2) + "\n";
    }
    for (const auto& p : result.pad.line) text += "poly " + std::to_string(p[0]) + " " + std::to_string(p[1]) + "\n";
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}

cli::CommandRegistration pad("pad", cli::kPadSummary, runPad);

}  // namespace
