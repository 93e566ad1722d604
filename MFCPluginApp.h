// The application of a plug-in module: its registry of extensions and the PluginInfo records it
// builds for the host. One instance per module, made by pluginApplication().
#pragma once

#include <cstdint>
#include <vector>

#include "MFCInterface.h"
#include "platform/NonCopyable.h"

class MFCPluginExtension;

class MFCPluginApp : private platform::NonCopyable {
public:
    MFCPluginApp();
    virtual ~MFCPluginApp();

    // Runs once when the module is loaded, before any export call; fills the registry.
    virtual bool InitInstance() { return true; }
    // InitInstance as the module entry runs it; after a failure GetDLLInfo builds nothing.
    bool start();
    // Runs when the host unloads the module and the process goes on, before teardown, while
    // every extension still exists: ends the windows the plug-in made that the host has not
    // destroyed. The default destroys the property panel the host did not destroyPanel.
    virtual void ExitInstance();
    // Writes the identity texts and the icon into a zeroed record. The default writes nothing.
    virtual int fillDllInfo(PluginInfo* info);
    virtual int extensionCount() const;
    // The extension's fillInterface, or ErrBadIndex.
    virtual int getInterface(int index, void* record);

    // Appends an extension (the application owns it from now on) and returns its index.
    int addExtension(MFCPluginExtension* extension);
    int extensionKind(int index) const;
    int extensionVersion(int index) const;
    // The work of GetDLLInfo: a fresh zeroed PluginInfo in *out; 0 when it cannot be allocated.
    int buildDllInfo(PluginInfo** out);
    // Releases every PluginInfo and destroys the extensions in registry order; runs at unload.
    void teardown();

    const PluginInfo* latestInfoRecord() const { return infoRecord; }

    // The application that exists now, or null once it has been destroyed: at process exit the
    // module's detach may come after the application's destruction, or before it.
    static MFCPluginApp* live();

private:
    std::vector<MFCPluginExtension*> extensions;
    // The most recent record; earlier ones stay readable until teardown because the host may
    // still hold them.
    PluginInfo* infoRecord = nullptr;
    std::vector<PluginInfo*> builtRecords;
    bool startFailed = false;
};

// The module's single application, made on first use (the module entry's attach). Defined by
// the plug-in proper.
MFCPluginApp& pluginApplication();
