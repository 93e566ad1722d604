// olvenar formula ... and olvenar pad ...: handed over, arguments as read, to the program that
// runs the plug-in's BSpline Creation dialog (host/cli/common/DialogCommands.h says why).
#include <string>

#include "host/system/Process.h"
#include "host/cli/common/Command.h"
#include "host/cli/common/DialogCommands.h"

namespace {

// The arguments again as given: each option in order with its value, then the operands.
cli::Arguments argumentsOf(const cli::Given& given) {
    cli::Arguments args{given.usage->name};
    for (const cli::Given::Value& value : given.options) {
        args.push_back(value.option);
        for (const cli::Option& option : given.usage->options)
            if (option.name == value.option && option.value != nullptr) args.push_back(value.value);
    }
    args.insert(args.end(), given.operands.begin(), given.operands.end());
    return args;
}

int handOver(const cli::Given& given) {
    std::string error;
    const int code = host::handOver(host::programBeside(cli::kDialogsProgram), argumentsOf(given), error);
    return code >= 0 ? code : cli::failOutput(error);
}

cli::CommandRegistration formula(cli::formulaUsage(), handOver);
cli::CommandRegistration pad(cli::padUsage(), handOver);

}  // namespace
