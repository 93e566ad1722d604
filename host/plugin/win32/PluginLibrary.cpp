#include <windows.h>

#include "host/plugin/PluginLibrary.h"

namespace host {

bool PluginLibrary::load(const std::string& path) {
    unload();
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        lastError = "no plug-in file at " + path;
        return false;
    }
    HMODULE handle = LoadLibraryA(path.c_str());
    if (handle == nullptr) {
        lastError = "cannot load " + path + ": error " + std::to_string(GetLastError());
        return false;
    }
    auto info = reinterpret_cast<GetDLLInfoFn>(reinterpret_cast<void*>(GetProcAddress(handle, "GetDLLInfo")));
    auto functions = reinterpret_cast<GetInterfaceFunctionsFn>(
        reinterpret_cast<void*>(GetProcAddress(handle, "GetInterfaceFunctions")));
    if (info == nullptr || functions == nullptr) {
        FreeLibrary(handle);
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
    FreeLibrary(static_cast<HMODULE>(module));
    module = nullptr;
    getDLLInfo = nullptr;
    getInterfaceFunctions = nullptr;
}

std::string programFolder() {
    char buffer[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path(buffer, n);
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
}

std::string defaultPluginPath() { return programFolder() + "Olvenar.dll"; }

}  // namespace host
