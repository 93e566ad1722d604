// Library entry of a plug-in module on Windows: DllMain starts the application on process
// attach (a failure fails LoadLibrary) and tears it down on process detach.
#include <windows.h>

#include "platform/ModuleEntry.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        DisableThreadLibraryCalls(instance);
        return platform::moduleAttach() ? TRUE : FALSE;
    }
    if (reason == DLL_PROCESS_DETACH) platform::moduleDetach();
    return TRUE;
}
