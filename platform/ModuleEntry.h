// The library entry of a plug-in module: platform/entry/BACKEND/ModuleEntry.cpp calls these two
// hooks, which the framework implements. Attach runs once when the module is loaded, before any
// export is called; detach runs once when it is unloaded.
#pragma once

namespace platform {

// Returns false when the module cannot start; the load then fails where the platform allows it.
bool moduleAttach();
void moduleDetach();

// One string resource of a module, for the headless backend's resource table.
struct StringResource {
    int id;
    const char* text;
};

}  // namespace platform
