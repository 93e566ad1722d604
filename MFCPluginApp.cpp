#include "MFCPluginApp.h"

#include <cstdlib>
#include <cstring>

#include "MFCObjectExtension.h"
#include "MFCPluginExtension.h"
#include "platform/ModuleEntry.h"

namespace {
MFCPluginApp* liveApplication = nullptr;
}

MFCPluginApp::MFCPluginApp() { liveApplication = this; }

// Teardown may already have run at detach; it then finds empty lists and does nothing.
MFCPluginApp::~MFCPluginApp() {
    teardown();
    if (liveApplication == this) liveApplication = nullptr;
}

MFCPluginApp* MFCPluginApp::live() { return liveApplication; }

bool MFCPluginApp::start() {
    bool started = false;
    try {
        started = InitInstance();
    } catch (...) {
    }
    // An exception counts as a failed start, just like a false from InitInstance.
    startFailed = !started;
    return started;
}

void MFCPluginApp::ExitInstance() { MFCObjectExtension::destroyCurrentPanel(); }

// This 0 becomes buildDllInfo's answer, which means failure, so a plug-in has to override it.
int MFCPluginApp::fillDllInfo(PluginInfo*) { return 0; }

int MFCPluginApp::extensionCount() const { return static_cast<int>(extensions.size()); }

int MFCPluginApp::getInterface(int index, void* record) {
    if (index < 0 || index >= extensionCount()) return ErrBadIndex;
    return extensions[static_cast<size_t>(index)]->fillInterface(record);
}

int MFCPluginApp::addExtension(MFCPluginExtension* extension) {
    // Order matters: the position is the index the host later uses, starting at 0.
    extensions.push_back(extension);
    return extensionCount() - 1;
}

int MFCPluginApp::extensionKind(int index) const {
    if (index < 0 || index >= extensionCount()) return ErrBadIndex;
    return extensions[static_cast<size_t>(index)]->kind;
}

int MFCPluginApp::extensionVersion(int index) const {
    if (index < 0 || index >= extensionCount()) return ErrBadIndex;
    return extensions[static_cast<size_t>(index)]->version;
}

int MFCPluginApp::buildDllInfo(PluginInfo** out) {
    // An application that did not start has no extensions to report.
    if (startFailed) return 0;
    const int n = extensionCount();
    // Zeroed, so texts left unwritten read as empty. Three extensions give 912 + 24 = 936 bytes.
    auto* record = static_cast<PluginInfo*>(std::calloc(1, PLUGIN_INFO_BYTES(n)));
    if (record == nullptr) return 0;
    try {
        // Registered before the address is given out, so teardown can free it.
        builtRecords.push_back(record);
    } catch (...) {
        std::free(record);
        return 0;
    }
    infoRecord = record;
    record->infoVersion = PluginInfoVersion;
    if (out != nullptr) *out = record;
    record->extensionCount = n;
    for (int i = 0; i < n; ++i) {
        record->extensions[i].kind = extensionKind(i);
        record->extensions[i].version = extensionVersion(i);
    }
    // Comes last, when the entries are complete.
    return fillDllInfo(record);
}

// Every record address the host still holds becomes invalid here.
void MFCPluginApp::teardown() {
    for (PluginInfo* record : builtRecords) std::free(record);
    builtRecords.clear();
    infoRecord = nullptr;
    for (MFCPluginExtension* extension : extensions) delete extension;
    extensions.clear();
}

// ---- module entry hooks --------------------------------------------------------------------
namespace {
bool attached = false;
}

bool platform::moduleAttach() {
    // A repeated attach must not run InitInstance again, or extensions would be registered twice.
    if (attached) return true;
    attached = true;
    return pluginApplication().start();
}

void platform::moduleDetach(bool processExiting) {
    if (!attached) return;
    attached = false;
    // Never through pluginApplication(): the application may already be destroyed.
    MFCPluginApp* app = MFCPluginApp::live();
    if (app == nullptr) return;
    // An unload leaves no window with a procedure in the code that goes. At exit the windows go
    // with the process, and running their procedures then could only meet stopped threads.
    if (!processExiting) app->ExitInstance();
    app->teardown();
}
