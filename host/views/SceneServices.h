// The host's scene services (HostSceneServices): the functions the host places in its
// SceneDescriptor for the scene extension to call. They take no context and reach the active
// ReferenceHost and its views.
#pragma once

#include "MFCInterface.h"

namespace host {

// getObjectTransform (300), getObjectInfo (308), redrawViews (344), getViewInfo (364).
void fillSceneServices(SceneDescriptor& descriptor);

}  // namespace host
