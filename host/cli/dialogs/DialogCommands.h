// The commands that work the plug-in's BSpline Creation dialog, `formula` and `pad`, run in a
// program of their own, olvenar-dialogs: the dialog's points live only inside the plug-in's
// objects, so that program links them, and it never loads the plug-in library; `olvenar`
// loads the library and hands these two commands over to it. No process holds the plug-in twice.
#pragma once

namespace cli {

// The program beside `olvenar` that runs them (".exe" is added on Windows).
inline constexpr const char kDialogsProgram[] = "olvenar-dialogs";

// The line each command has in `olvenar help`.
inline constexpr const char kFormulaSummary[] =
    "formula [--start ITEM] [--increment T] [--end T] [--x A,F,S[,sin|cos]] ... "
    "[--count-only]  the BSpline Creation dialog's preview points";
inline constexpr const char kPadSummary[] =
    "pad [formula options] [--width W --height H] [--drag DX,DY]... [-o PNG]  "
    "the Drawing Pad's axes, line and picture";

}  // namespace cli
