#include "Olvenar/OlvenarSceneXfc.h"

namespace olvenar {

const uint8_t kSceneIdentifier[8] = {0xF8, 0x3E, 0x5A, 0x40, 0x9C, 0x9A, 0x6E, 0x1C};

OlvenarSceneXfc::OlvenarSceneXfc() : MFCSceneExtension(kSceneIdentifier) {
    installAsCurrent();
    initialise();
}

OlvenarSceneXfc::~OlvenarSceneXfc() = default;

void OlvenarSceneXfc::initialise() {}

int OlvenarSceneXfc::fillInterface(void* record) {
    int result = acceptRecord(record, MinimumRecordSize, MajorVersion);
    if (result != 0) return result;
    writeCallbacks(static_cast<SceneDescriptor*>(record));
    return 0;
}

}  // namespace olvenar
