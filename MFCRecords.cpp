/*
 * Zeroes an ObjectInfo, then writes its block headers and the pointers between its blocks.
 */
#include "MFCRecords.h"

#include <cstring>

namespace mfc {

void prepareObjectInfo(ObjectInfo& info) {
    std::memset(&info, 0, sizeof info);
    info.size = ObjectInfoFirstBlockSize;
    info.version = ObjectInfoFirstBlockVersion;
    // A copy of the record would still point at the original's blocks.
    info.typeBlock = &info.typeBlockSize;
    info.extraBlock = &info.extraBlockSize;
    info.typeBlockSize = ObjectInfoTypeBlockSize;
    info.typeBlockVersion = ObjectInfoTypeBlockVersion;
    info.extraBlockSize = ObjectInfoExtraBlockSize;
    info.extraBlockVersion = ObjectInfoExtraBlockVersion;
}

}  // namespace mfc
