/*
 * Backs the loader with LoadLibrary and its relatives, and takes the program's folder from the
 * path of the running executable.
 */
#include <windows.h>

#include "host/plugin/ModuleLoader.h"
#include "host/plugin/PluginLibrary.h"

namespace host {
namespace loader {

bool fileExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void* open(const std::string& path, std::string& why) {
    HMODULE handle = LoadLibraryA(path.c_str());
    // The error code is read right after the failed call, before another system call can replace
    // it.
    if (handle == nullptr) why = "error " + std::to_string(GetLastError());
    return handle;
}

void* find(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void close(void* module) { FreeLibrary(static_cast<HMODULE>(module)); }

}  // namespace loader

std::string programFolder() {
    char buffer[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path(buffer, n);
    size_t slash = path.find_last_of("\\/");
    // Keeps the separator: "C:\app\host.exe" gives "C:\app\". A failed query leaves the path empty
    // and ends at ".\".
    return slash == std::string::npos ? std::string(".\\") : path.substr(0, slash + 1);
}

std::string defaultPluginPath() { return programFolder() + "Olvenar.dll"; }

}  // namespace host
