// olvenar formula ... and olvenar pad ...: handed over, arguments as given, to the program that
// runs the plug-in's BSpline Creation dialog (host/cli/dialogs/DialogCommands.h says why).
#include <cstdio>
#include <string>

#include "host/Process.h"
#include "host/cli/Command.h"
#include "host/cli/dialogs/DialogCommands.h"

namespace cli {

namespace {

int handOverTo(const char* command, const Arguments& args) {
    Arguments all{command};
    all.insert(all.end(), args.begin(), args.end());
    std::string error;
    const int code = host::handOver(host::programBeside(kDialogsProgram), all, error);
    if (code >= 0) return code;
    std::fprintf(stderr, "olvenar: %s\n", error.c_str());
    return 1;
}

int runFormula(const Arguments& args) { return handOverTo("formula", args); }
int runPad(const Arguments& args) { return handOverTo("pad", args); }

CommandRegistration formula("formula", kFormulaSummary, runFormula);
CommandRegistration pad("pad", kPadSummary, runPad);

}  // namespace
}  // namespace cli
