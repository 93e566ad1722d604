#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "host/plugin/PluginLibrary.h"

namespace host {

bool PluginLibrary::load(const std::string& path) {
    unload();
    if (access(path.c_str(), F_OK) != 0) {
        lastError = "no plug-in file at " + path;
        return false;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        lastError = "cannot load " + path + ": " + (why ? why : "unknown error");
        return false;
    }
    auto info = reinterpret_cast<GetDLLInfoFn>(dlsym(handle, "GetDLLInfo"));
    auto functions = reinterpret_cast<GetInterfaceFunctionsFn>(dlsym(handle, "GetInterfaceFunctions"));
    if (info == nullptr || functions == nullptr) {
        dlclose(handle);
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
    dlclose(module);
    module = nullptr;
    getDLLInfo = nullptr;
    getInterfaceFunctions = nullptr;
}

std::string programFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "./";
    std::string path(buffer, static_cast<size_t>(n));
    return path.substr(0, path.rfind('/') + 1);
}

std::string defaultPluginPath() { return programFolder() + "libolvenar.so"; }

}  // namespace host
