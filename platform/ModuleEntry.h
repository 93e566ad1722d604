// The library entry of a plug-in module: platform/entry/BACKEND/ModuleEntry.cpp calls these two
// hooks, which the framework implements. Attach runs once when the module is loaded, before any
// export is called; detach runs once when it is unloaded, or as the process exits.
#pragma once

namespace platform {

// Returns false when the module cannot start; the load then fails where the platform allows it.
bool moduleAttach();
// processExiting: the whole process is ending (the system stops its threads and takes its
// windows); otherwise the host unloads the module and goes on.
void moduleDetach(bool processExiting);

// One string resource of a module, for the headless backend's resource table.
struct StringResource {
    int id;
    const char* text;
};

}  // namespace platform
