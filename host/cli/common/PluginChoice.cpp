/*
 * Decides which plug-in library path is loaded; an empty environment variable counts as unset.
 */
#include "host/cli/common/PluginChoice.h"

#include <cstdlib>

#include "host/plugin/PluginLibrary.h"

namespace cli {

std::string chosenPluginPath() {
    const char* named = std::getenv(kPluginVariable);
    if (named != nullptr && *named != '\0') return pluginPathArgument(named);
    return host::defaultPluginPath();
}

std::string pluginPathArgument(const std::string& given) {
    // A bare "x.so" becomes "./x.so", since a loader may search its own folders for bare names.
    // "C:x.dll" keeps its drive.
    if (given.find_first_of("/\\") != std::string::npos || given.find(':') != std::string::npos) return given;
    return "./" + given;
}

}  // namespace cli
