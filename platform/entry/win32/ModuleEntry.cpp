// Library entry of a plug-in module on Windows: DllMain starts the application on process
// attach (a failure fails LoadLibrary) and tears it down on process detach.
//
// On detach `reserved` is null when the host called FreeLibrary and non-null when the process
// exits. DllMain runs under the loader lock, so what it starts must never wait for another
// thread. On FreeLibrary the windows the plug-in still has are destroyed, which DestroyWindow
// does only for windows of the calling thread (the host's user-interface thread, which made
// them): their messages stay on this thread, in code that is still loaded. A dialog of another
// thread is left with the system's code alone, and hooked views get their procedures back,
// which sends nothing. At exit the other threads are already stopped and the windows go with
// the process: none is destroyed.
#include <windows.h>

#include "platform/ModuleEntry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        return platform::moduleAttach() ? TRUE : FALSE;
    }
    if (reason == DLL_PROCESS_DETACH) platform::moduleDetach(reserved != nullptr);
    return TRUE;
}
