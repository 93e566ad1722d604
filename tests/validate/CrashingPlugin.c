/* A plug-in library of this kind that crashes its host in GetDLLInfo and refuses every record:
 * olvenar validate must report the crash against the checks that meet it and still run the
 * others. */
#include <stdlib.h>

#include "MFCInterface.h"

OLV_EXPORT int OLV_CALL GetDLLInfo(PluginInfo** out) {
    (void)out;
    abort();
}

OLV_EXPORT int OLV_CALL GetInterfaceFunctions(int index, void* record) {
    (void)index;
    (void)record;
    return ErrNotSupported;
}
