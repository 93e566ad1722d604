// The base of every extension: one interface of the plug-in towards the host, with the kind
// number the host understands and the host record it was last handed.
#pragma once

#include <cassert>
#include <cstdint>

#include "MFCInterface.h"
#include "platform/NonCopyable.h"

class MFCPluginExtension : private platform::NonCopyable {
public:
    MFCPluginExtension(int32_t kind, int32_t version, const uint8_t* identifier);
    virtual ~MFCPluginExtension();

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

// An extension of one kind: the record type it fills, and the process-wide slot of its one
// instance, through which the record's plain-function entries reach it. Base is the kind's base
// class (MFCObjectExtension, MFCSceneExtension); Kind is also the record's major version.
template <typename Base, typename Record, int32_t Kind>
class MFCExtensionOfKind : public MFCPluginExtension {
public:
    // Every byte that the kind writes lies inside the record as this build lays it out.
    static constexpr uint32_t MinimumRecordSize = sizeof(Record);
    static constexpr int32_t MajorVersion = Kind;

    // The installed instance, or null.
    static Base* current() { return static_cast<Base*>(installed); }
    // The record of the last successful fillInterface (not owned), or null.
    Record* descriptor() const { return static_cast<Record*>(hostRecord); }

protected:
    MFCExtensionOfKind(int32_t version, const uint8_t* identifier) : MFCPluginExtension(Kind, version, identifier) {}
    ~MFCExtensionOfKind() override {
        if (installed == this) installed = nullptr;
    }
    // acceptRecord with this kind's size and version.
    int acceptDescriptor(void* record) { return acceptRecord(record, MinimumRecordSize, MajorVersion); }
    // Records this instance in the slot; a second instance of a kind is a programming error.
    void installAsCurrent() {
        assert(installed == nullptr && "a second extension of one kind");
        installed = this;
    }

private:
    static inline MFCExtensionOfKind* installed = nullptr;
};
