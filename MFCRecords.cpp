/*
 * Readies an ObjectInfo for the host to fill.
 */
#include "MFCRecords.h"

#include <cstring>

namespace mfc {

void prepareObjectInfo(ObjectInfo& info) {
    // Clearing comes first: done later, it would wipe the sizes, versions and block addresses.
    std::memset(&info, 0, sizeof info);
    info.size = 260;
    info.version = 102;
    info.typeBlock = &info.typeBlockSize;
    info.extraBlock = &info.extraBlockSize;
    info.typeBlockSize = 800;
    info.typeBlockVersion = 104;
    info.extraBlockSize = 6168;
    info.extraBlockVersion = 102;
}

}  // namespace mfc
