// The plug-in linked into a fuzz target: its application started once, its object-type
// descriptor filled as a host fills it, and byte streams over memory that never allocate more
// than the target allows.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MFCInterface.h"
#include "platform/ModuleEntry.h"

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
        d->version = 106;
        if (GetInterfaceFunctions(extensionIndex(info, 1), d) != 0) std::abort();
        return d;
    }();
    return *descriptor;
}

struct ReadStream {
    const uint8_t* data = nullptr;
    size_t size = 0, at = 0;

    static int32_t OLV_CALL transfer(void* context, void* buffer, int32_t n) {
        auto* in = static_cast<ReadStream*>(context);
        if (n <= 0) return 0;
        const size_t left = in->size - in->at;
        const size_t count = static_cast<size_t>(n) < left ? static_cast<size_t>(n) : left;
        if (count > 0) std::memcpy(buffer, in->data + in->at, count);
        in->at += count;
        return static_cast<int32_t>(count);
    }
};

// Keeps at most `limit` bytes; a longer form is a fault of the target's own size cap.
struct WriteStream {
    std::vector<uint8_t> bytes;
    size_t limit = 1u << 20;

    static int32_t OLV_CALL transfer(void* context, void* buffer, int32_t n) {
        auto* out = static_cast<WriteStream*>(context);
        if (n <= 0 || out->bytes.size() + static_cast<size_t>(n) > out->limit) return 0;
        const auto* p = static_cast<const uint8_t*>(buffer);
        out->bytes.insert(out->bytes.end(), p, p + n);
        return n;
    }
};

inline std::vector<uint8_t> storedBytes(ObjectTypeDescriptor& d, void* object) {
    WriteStream out;
    d.writeObject(object, WriteStream::transfer, &out);
    return out.bytes;
}

}  // namespace fuzzing
