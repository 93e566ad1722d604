// Which plug-in library a command loads.
#pragma once

#include <string>

namespace cli {

// The environment variable that names the plug-in library the commands load.
constexpr const char* kPluginVariable = "OLVENAR_PLUGIN";

// The library the commands load: the one OLVENAR_PLUGIN names, else the one built beside the
// program.
std::string chosenPluginPath();

// A plug-in named on the command line: a path without a folder is the file in the current one.
std::string pluginPathArgument(const std::string& given);

}  // namespace cli
