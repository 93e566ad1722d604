// What the operating system's loader does for the host, one backend per system (headless/ with
// dlopen, win32/ with LoadLibrary); PluginLibrary speaks to the plug-in through it.
#pragma once

#include <string>

namespace host::loader {

bool fileExists(const std::string& path);
// The loaded module, or null with `why` set to the loader's reason.
void* open(const std::string& path, std::string& why);
// The address of the module's export `name`, or null.
void* find(void* module, const char* name);
void close(void* module);

}  // namespace host::loader
