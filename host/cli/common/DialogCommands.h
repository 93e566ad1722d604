// The commands that work the plug-in's BSpline Creation dialog, `formula` and `pad`, run in a
// program of their own, olvenar-dialogs: the dialog's points live only inside the plug-in's
// objects, so that program links them, and it never loads the plug-in library; `olvenar`
// loads the library and hands these two commands over to it. No process holds the plug-in
// twice. Their usage tables are here, in the frame both programs share, so that `olvenar help`
// and the commands themselves read the same table.
#pragma once

#include "host/cli/common/Command.h"

namespace cli {

// The program beside `olvenar` that runs them.
inline constexpr const char kDialogsProgram[] = "olvenar-dialogs";

const Usage& formulaUsage();
const Usage& padUsage();

}  // namespace cli
