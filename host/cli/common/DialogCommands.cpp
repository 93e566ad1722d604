/*
 * Holds the usage tables of the formula and pad commands, which share the options of
 * formulaOptionList and add their own through joined.
 */
#include "host/cli/common/DialogCommands.h"

#include "host/cli/common/FormulaOptions.h"

namespace cli {

// The table is built on the first call and lives until the program ends, so pointers to it, such
// as Given::usage, stay valid. The null value makes --count-only a flag, and the two zeros allow
// no operands.
const Usage& formulaUsage() {
    static const Usage usage{
        "formula",
        "",
        "works the BSpline Creation dialog and presses Preview: \"count N\", then one \"X Y Z\" line "
        "per preview point",
        joined(formulaOptionList(), {{"--count-only", nullptr, "prints the count line alone"}}),
        0,
        0,
        "R runs from the start item's value in steps of --increment up to --end times pi; each "
        "point is (A*f(F*R) + S*R) for its rows x, y and z, f being sin or cos."};
    return usage;
}

const Usage& padUsage() {
    // --width and --height carry no default here, so Given::get returns "" when they are absent.
    // The last two values of --drag mean no default and that it may be repeated, with the drags
    // kept in order.
    static const Usage usage{
        "pad",
        "",
        "the Drawing Pad of the BSpline Creation dialog after Preview: \"axis X1 Y1 X2 Y2\" (x, y, z), then "
        "\"poly X Y\" lines, in client pixels from the top left",
        joined(formulaOptionList(),
               {{"--width", "W", "the pad's client width in pixels, 1 to 4096 (default: the dialog's)"},
                {"--height", "H", "the pad's client height in pixels, 1 to 4096 (default: the dialog's)"},
                {"--drag", "DX,DY",
                 "a drag with the left button from the pad's centre by DX,DY pixels (turns the view)", nullptr, true},
                {"-o", "PNG", "also writes the pad's picture"}}),
        0,
        0};
    return usage;
}

}  // namespace cli
