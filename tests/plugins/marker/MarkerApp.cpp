// A second plug-in on the same framework and platform as Olvenar: one object type, "Marker",
// and no scene extension. The host must run it as it runs any plug-in.
#include "MFCPluginApp.h"
#include "MFCTextFormat.h"
#include "platform/Platform.h"
#include "tests/plugins/marker/MarkerType.h"
#include "tests/plugins/marker/resources/resource.h"

namespace marker {

class MarkerApp : public MFCPluginApp {
public:
    bool InitInstance() override {
        addExtension(new MarkerType());
        return MFCPluginApp::InitInstance();
    }
    int fillDllInfo(PluginInfo* info) override {
        const std::string version = platform::moduleString(IDS_MARKER_VERSION);
        mfc::formatText(info->title, sizeof info->title, "Marker v. %s", version.c_str());
        mfc::formatText(info->description, sizeof info->description, "%s", "Places small crosses.");
        return 1;
    }
};

}  // namespace marker

MFCPluginApp& pluginApplication() {
    static marker::MarkerApp application;
    return application;
}
