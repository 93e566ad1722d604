// Library entry of a plug-in module on Linux: the loader runs the constructor when dlopen maps
// the module and the destructor when dlclose unmaps it.
#include "platform/ModuleEntry.h"
#include "platform/Platform.h"

namespace {
__attribute__((constructor)) void attachModule() {
    if (!platform::moduleAttach()) platform::debugOutput("Olvenar: the application did not start\n");
}
// dlclose: the host unloads the module. At process exit the exit handlers have destroyed the
// application before this runs, so the detach finds nothing left to end.
__attribute__((destructor)) void detachModule() { platform::moduleDetach(false); }
}  // namespace
