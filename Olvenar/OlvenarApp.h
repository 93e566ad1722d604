// The plug-in's application: registers the object-type extension (index 0) and the scene
// extension (index 1) and writes the plug-in's identity into PluginInfo.
#pragma once

#include "MFCPluginApp.h"

namespace olvenar {

class OlvenarApp : public MFCPluginApp {
public:
    bool InitInstance() override;
    // The framework's ending, then the Drawing Pad's window class, which no window uses by then.
    void ExitInstance() override;
    int fillDllInfo(PluginInfo* info) override;
};

// Identity texts; each fits its PluginInfo field with its terminating zero.
extern const char* const kNoticeText;
extern const char* const kContactText;
extern const char* const kHomePageText;
extern const char* const kDescriptionText;

}  // namespace olvenar
