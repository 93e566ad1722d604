/*
 * Backs the loader with dlopen and its relatives, and finds the program's folder through the
 * /proc/self/exe link.
 */
#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "host/plugin/ModuleLoader.h"
#include "host/plugin/PluginLibrary.h"

namespace host {
namespace loader {

bool fileExists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

void* open(const std::string& path, std::string& why) {
    // RTLD_NOW makes unresolved symbols fail here, with a reason, instead of at a later call.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        why = reason != nullptr ? reason : "unknown error";
    }
    return handle;
}

void* find(void* module, const char* name) { return dlsym(module, name); }

void close(void* module) { dlclose(module); }

}  // namespace loader

std::string programFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "./";
    // readlink writes no terminator, so the length comes from n.
    std::string path(buffer, static_cast<size_t>(n));
    // Keeps the slash: "/opt/app/host" gives "/opt/app/".
    return path.substr(0, path.rfind('/') + 1);
}

std::string defaultPluginPath() { return programFolder() + "libolvenar.so"; }

}  // namespace host
