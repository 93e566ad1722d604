// The base of every extension: one interface of the plug-in towards the host, with the kind
// number the host understands and the host record it was last handed.
#pragma once

#include <cstdint>

#include "MFCInterface.h"

class MFCPluginExtension {
public:
    MFCPluginExtension(int32_t kind, int32_t version, const uint8_t* identifier);
    virtual ~MFCPluginExtension();
    MFCPluginExtension(const MFCPluginExtension&) = delete;
    MFCPluginExtension& operator=(const MFCPluginExtension&) = delete;

    // Checks the host's record, writes the identifier and the kind's part; 0 or an error code.
    virtual int fillInterface(void* record) = 0;
    // The record of the last successful fillInterface (not owned), or null.
    virtual void* record() const { return hostRecord; }

    const int32_t kind;       // ExtensionKindObjectType or ExtensionKindScene
    const int32_t version;    // interface version reported in PluginInfo
    const uint8_t* const identifier;  // 8 constant bytes

protected:
    // The check common to every kind: null record or identifier -1, size (unsigned) below
    // minimumSize -3, version / 100 (truncated) not major -2. On success remembers the record,
    // copies the identifier into bytes 8 to 15 and returns 0; on failure touches nothing.
    int acceptRecord(void* record, uint32_t minimumSize, int32_t major);

    void* hostRecord = nullptr;
};
