// A record as a host hands it over: exactly `bytes` bytes followed by a guard stretch, every
// byte filled with a pattern first, so that any write by the plug-in shows, a zero one included.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct ByteRange {
    size_t offset, width;
};

struct PatternRecord {
    static constexpr size_t kGuardBytes = 64;

    explicit PatternRecord(size_t bytes, uint8_t seed = 0xA5) : recordBytes(bytes), data(bytes + kGuardBytes) {
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(seed ^ i);
        original = data;
    }
    // With the header words a host record begins with.
    PatternRecord(size_t bytes, uint32_t size, int32_t version) : PatternRecord(bytes) {
        std::memcpy(data.data(), &size, 4);
        std::memcpy(data.data() + 4, &version, 4);
        original = data;
    }

    void* record() { return data.data(); }
    template <typename Record>
    Record* as() {
        return reinterpret_cast<Record*>(data.data());
    }
    // What the host put in the record (through as()) before it hands the record over.
    void seal() { original = data; }
    bool untouched() const { return data == original; }

    // The first byte outside `written` that is no longer what the host put there, described;
    // empty when the plug-in kept to `written` (the guard stretch is never allowed).
    std::string strayWrite(const std::vector<ByteRange>& written = {}) const {
        for (size_t i = 0; i < data.size(); ++i) {
            bool allowed = false;
            for (const ByteRange& r : written) allowed |= i >= r.offset && i < r.offset + r.width && i < recordBytes;
            if (!allowed && data[i] != original[i])
                return "byte " + std::to_string(i) + (i >= recordBytes ? " past" : " of") + " a record of " +
                       std::to_string(recordBytes) + " bytes was written";
        }
        return "";
    }

    size_t recordBytes;
    std::vector<uint8_t> data, original;
};

// A field of a record as this build lays it out.
#define RECORD_FIELD(type, field) ByteRange{offsetof(type, field), sizeof(type{}.field)}
