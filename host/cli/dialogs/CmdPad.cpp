// olvenar pad: works the BSpline Creation dialog as `olvenar formula` does, then paints its
// Drawing Pad at client size W × H (default: the size the dialog gives it) after the drags
// (each: left button down at the centre, one move by DX,DY, release). Prints "axis X1 Y1 X2 Y2"
// (or "axis none") for the x, y and z axis, then "poly X Y" for each position the green line
// visits, in client pixels from the top left; -o writes the pad's picture.
#include <string>

#include "host/cli/common/Command.h"
#include "host/cli/common/DialogCommands.h"
#include "host/cli/common/FormulaOptions.h"
#include "host/cli/common/OutputFile.h"
#include "host/cli/common/ViewOptions.h"

namespace {

constexpr int32_t kMaxSize = 4096;

bool sizeOf(const cli::Given& given, const char* name, int32_t& size, std::string& error) {
    if (!given.has(name)) return true;
    const std::string text = given.get(name);
    if (!cli::parseInteger(text, size) || size < 1 || size > kMaxSize) {
        error = std::string(name) + " wants a whole number of pixels from 1 to 4096, not \"" + text + "\"";
        return false;
    }
    return true;
}

int runPad(const cli::Given& given) {
    cli::FormulaOptions options;
    cli::PadRequest request;
    std::string error;
    if (!cli::formulaOptionsOf(given, options, error) || !sizeOf(given, "--width", request.width, error) ||
        !sizeOf(given, "--height", request.height, error))
        return cli::failInput(error);
    for (const cli::Given::Value& value : given.options) {
        if (value.option != "--drag") continue;
        int32_t dx = 0, dy = 0;
        if (!cli::parseIntegerPair(value.value, dx, dy))
            return cli::failInput("--drag wants a pixel step DX,DY, not \"" + value.value + "\"");
        request.drags.push_back({dx, dy});
    }
    cli::OutputFile picture;
    if (given.has("-o")) {
        if (given.get("-o") == "-") return cli::failInput("-o wants a file: a picture does not go to standard output");
        if (int bad = picture.open(given.get("-o"))) return bad;
        request.pngPath = picture.path();
    }

    cli::FormulaResult result;
    if (!cli::workFormulaDialog(options, &request, result, error)) {
        if (!request.pngPath.empty() && error.find(request.pngPath) != std::string::npos)
            return cli::failOutput(picture.named(error));
        return cli::failInput(error);
    }
    if (given.has("-o"))
        if (int failed = picture.commit()) return failed;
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
    cli::print(text);
    return 0;
}

cli::CommandRegistration pad(cli::padUsage(), runPad);

}  // namespace
