/*
 * Sets up the plug-in's two extensions, describes the plug-in to the host and cleans up at the
 * end. One application object, handed out by pluginApplication, serves every caller in the module.
 */
#include "Olvenar/OlvenarApp.h"

#include <cstring>
#include <string>

#include "MFCTextFormat.h"
#include "Olvenar/BSplineCreation.h"
#include "Olvenar/OlvenarObjectXfc.h"
#include "Olvenar/OlvenarSceneXfc.h"
#include "Olvenar/resources/resource.h"
#include "platform/Platform.h"

namespace olvenar {

const char* const kNoticeText = "Copyright (c) 2026 the Olvenar developers. All rights reserved.";
const char* const kContactText = "olvenar@olvenar.example";
const char* const kHomePageText = "https://olvenar.example/";
const char* const kDescriptionText =
    "Creates B-Spline objects. A tube swept along a uniform cubic B-spline near the control "
    "points, with an elliptical cross-section, exported to POV-Ray.";

namespace {
template <size_t N>
void copyText(char (&field)[N], const char* text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    mfc::formatText(field, N, "%s", text);
}
}  // namespace

bool OlvenarApp::InitInstance() {
    // The order of these two calls decides the extension indices, 0 and then 1.
    addExtension(new OlvenarObjectXfc());
    addExtension(new OlvenarSceneXfc());
    return MFCPluginApp::InitInstance();
}

void OlvenarApp::ExitInstance() {
    MFCPluginApp::ExitInstance();
    BSplineCreation::unregisterPadClass();
}

int OlvenarApp::fillDllInfo(PluginInfo* info) {
    // The string stays in a local so that c_str() remains valid while the title is formatted.
    const std::string version = platform::moduleString(IDS_VERSION);
    mfc::formatText(info->title, sizeof info->title, "Olvenar v. %s", version.c_str());
    copyText(info->notice, kNoticeText);
    copyText(info->contact, kContactText);
    copyText(info->homePage, kHomePageText);
    copyText(info->description, kDescriptionText);
    info->icon = platform::moduleIcon(IDI_OLVENAR);
    return 1;
}

}  // namespace olvenar

MFCPluginApp& pluginApplication() {
    // Constructed on the first call, so it does not depend on the initialisation order of other
    // files' globals.
    static olvenar::OlvenarApp application;
    return application;
}
