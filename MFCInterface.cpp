// The module's two exports. Everything else between host and plug-in travels through the
// function addresses that the extensions write into the host's records.
#include "MFCInterface.h"

#include "MFCPluginApp.h"

OLV_EXTERN_C OLV_EXPORT int OLV_CALL GetDLLInfo(PluginInfo** out) {
    try {
        return pluginApplication().buildDllInfo(out);
    } catch (...) {
        return 0;
    }
}

OLV_EXTERN_C OLV_EXPORT int OLV_CALL GetInterfaceFunctions(int index, void* record) {
    if (record == nullptr) return ErrNullRecord;  // before the index test
    try {
        MFCPluginApp& app = pluginApplication();
        if (index < 0 || index >= app.extensionCount()) return ErrBadIndex;
        return app.getInterface(index, record);
    } catch (...) {
        return ErrNullRecord;
    }
}
