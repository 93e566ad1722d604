/*
 * Checks a host record before an extension adopts it, and stamps the extension's identifier into
 * it.
 */
#include "MFCPluginExtension.h"

#include <cstring>

MFCPluginExtension::MFCPluginExtension(int32_t kind, int32_t version, const uint8_t* identifier)
    : kind(kind), version(version), identifier(identifier) {}

MFCPluginExtension::~MFCPluginExtension() = default;

int MFCPluginExtension::acceptRecord(void* record, uint32_t minimumSize, int32_t major) {
    if (record == nullptr || identifier == nullptr) return ErrNullRecord;
    uint32_t size;
    int32_t recordVersion;
    std::memcpy(&size, record, 4);
    std::memcpy(&recordVersion, static_cast<const uint8_t*>(record) + 4, 4);
    if (size < minimumSize) return ErrRecordSize;
    // For major 2, versions 200 to 299 pass.
    if (recordVersion / 100 != major) return ErrVersion;
    // Reached only after every check, so a refused record leaves the earlier one remembered.
    hostRecord = record;
    std::memcpy(static_cast<uint8_t*>(record) + 8, identifier, 8);
    return 0;
}
