/*
 * Keeps at most one plug-in module open; load drops the previous one first and publishes the
 * handle and both exports together, once all three are known, so a failed load leaves the members
 * null.
 */
#include "host/plugin/PluginLibrary.h"

#include "host/plugin/ModuleLoader.h"

namespace host {

bool PluginLibrary::load(const std::string& path) {
    unload();
    if (!loader::fileExists(path)) {
        lastError = "no plug-in file at " + path;
        return false;
    }
    std::string why;
    void* handle = loader::open(path, why);
    if (handle == nullptr) {
        lastError = "cannot load " + path + ": " + why;
        return false;
    }
    auto info = reinterpret_cast<GetDLLInfoFn>(loader::find(handle, "GetDLLInfo"));
    auto functions = reinterpret_cast<GetInterfaceFunctionsFn>(loader::find(handle, "GetInterfaceFunctions"));
    if (info == nullptr || functions == nullptr) {
        // The handle is still a local here, so unload() would not see it and it has to be closed
        // directly.
        loader::close(handle);
        lastError = path + " is not a plug-in: it does not export GetDLLInfo and GetInterfaceFunctions";
        return false;
    }
    module = handle;
    getDLLInfo = info;
    getInterfaceFunctions = functions;
    lastError.clear();
    return true;
}

void PluginLibrary::unload() {
    if (module == nullptr) return;
    loader::close(module);
    module = nullptr;
    getDLLInfo = nullptr;
    getInterfaceFunctions = nullptr;
}

}  // namespace host
