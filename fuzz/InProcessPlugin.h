// The plug-in linked into a fuzz target: its application started once, its object-type
// descriptor filled as a host fills it, and its stored form read back.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MFCInterface.h"
#include "platform/ModuleEntry.h"
#include "tests/support/ByteStream.h"

namespace fuzzing {

// The first extension entry whose kind is `kind`, or -1.
inline int extensionIndex(const PluginInfo* info, int32_t kind) {
    for (int32_t i = 0; info != nullptr && i < info->extensionCount; ++i)
        if (info->extensions[i].kind == kind) return i;
    return -1;
}

// Starts the plug-in's application and fills one object-type descriptor; aborts when the
// plug-in refuses, since no input could then reach it.
inline ObjectTypeDescriptor& objectType() {
    static ObjectTypeDescriptor* descriptor = [] {
        if (!platform::moduleAttach()) std::abort();
        PluginInfo* info = nullptr;
        if (GetDLLInfo(&info) != 1) std::abort();
        auto* d = static_cast<ObjectTypeDescriptor*>(std::calloc(1, 512));
        d->size = 512;
        d->version = ObjectTypeExtensionVersion;
        if (GetInterfaceFunctions(extensionIndex(info, ExtensionKindObjectType), d) != 0) std::abort();
        return d;
    }();
    return *descriptor;
}

// The object's stored form; a form longer than 1 MiB is a fault of the target's own size cap
// (the stream keeps no more). The room is made once.
inline std::vector<uint8_t> storedBytes(ObjectTypeDescriptor& d, void* object) {
    static testsupport::ByteStream out(1u << 20);
    out.clear();
    d.writeObject(object, testsupport::ByteStream::write, &out);
    return out.bytes();
}

}  // namespace fuzzing
