// Records the plug-in hands to the host to fill: zero-filled, with the header words the
// caller writes.
#pragma once

#include "MFCInterface.h"

namespace mfc {

// Zero, with the three blocks headed (ObjectInfo*Size, ObjectInfo*Version) and the block
// addresses set.
// The record points into itself: prepare it where it will be used.
void prepareObjectInfo(ObjectInfo& info);

}  // namespace mfc
