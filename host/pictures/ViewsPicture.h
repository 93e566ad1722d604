// The host's four views as one picture (2 × 2, labelled), written as PNG.
#pragma once

#include <string>

#include "host/plugin/ReferenceHost.h"
#include "host/views/Views.h"

namespace host {

// Writes the views as they are drawn now.
bool writeViewsPicture(const Views& views, const std::string& pngPath, std::string& error);
// Shows the host's scene in its views and writes the picture: the views active for this host
// are used as they are; otherwise views are made for the occasion (events 7, 2 selecting the
// first object, and 8 at the end), fitted to the scene and drawn. The plug-in adds its markers
// for the selected object when that object's showControlPoints is on.
bool writeViewsPicture(ReferenceHost& host, const std::string& pngPath, std::string& error);

// Switches an object's control-point markers on or off, through its stored form.
bool setShowControlPoints(ReferenceHost& host, HostObject& object, bool on, std::string& error);

}  // namespace host
