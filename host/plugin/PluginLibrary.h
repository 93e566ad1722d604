// Loading a plug-in module and finding its two exports (dlopen on Linux, LoadLibrary on
// Windows).
#pragma once

#include <string>

#include "MFCInterface.h"
#include "platform/NonCopyable.h"

namespace host {

class PluginLibrary : private platform::NonCopyable {
public:
    PluginLibrary() = default;
    ~PluginLibrary() { unload(); }

    // Loads the file and finds both exports; on failure returns false with error() set and
    // nothing loaded.
    bool load(const std::string& path);
    // Unloads the module (its application is torn down); the exports are gone afterwards.
    void unload();
    bool loaded() const { return module != nullptr; }
    const std::string& error() const { return lastError; }

    GetDLLInfoFn getDLLInfo = nullptr;
    GetInterfaceFunctionsFn getInterfaceFunctions = nullptr;

private:
    void* module = nullptr;
    std::string lastError;
};

// The folder of the running program, with a trailing separator.
std::string programFolder();
// The plug-in file built beside the running program.
std::string defaultPluginPath();

}  // namespace host
