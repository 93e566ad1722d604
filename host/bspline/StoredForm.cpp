/*
 * Turns a BSpline object's values into one flat run of bytes and back: a version byte and a point
 * count, the points, then the remaining values. The put functions only append, so they must be
 * called in that order, as encodeStoredForm does. Decoding walks the same order, and both
 * directions place the remaining values through the kDescription table, which keeps them in step.
 */
#include "host/bspline/StoredForm.h"

#include <cstring>

namespace host {
namespace {

template <typename T>
void put(uint8_t* out, T value) {
    std::memcpy(out, &value, sizeof(T));  // every build is little-endian
}

// Copies the bytes out because the count starts at offset 1, where reading through a cast pointer
// would be misaligned.
template <typename T>
T get(const uint8_t* in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    return value;
}

}  // namespace

void putStoredHeader(std::vector<uint8_t>& out, int32_t count) {
    uint8_t header[kStoredHeaderBytes];
    header[0] = kStoredFormVersion;
    put<int32_t>(header + 1, count);
    out.insert(out.end(), header, header + kStoredHeaderBytes);
}

void putStoredPoint(std::vector<uint8_t>& out, const std::array<double, 3>& point) {
    uint8_t bytes[kStoredPointBytes];
    for (size_t i = 0; i < 3; ++i) put<double>(bytes + 8 * i, point[i]);
    out.insert(out.end(), bytes, bytes + kStoredPointBytes);
}

void putStoredValues(std::vector<uint8_t>& out, const BSplineValues& values) {
    // Zeroed so that bytes covered by no field are the same in every form.
    uint8_t bytes[kStoredValueBytes] = {};
    for (const DescriptionField& field : kDescription) {
        if (field.type == ValueType::Real) put<double>(bytes + field.formOffset, values.*field.real);
        else put<int32_t>(bytes + field.formOffset, values.*field.integer);
    }
    out.insert(out.end(), bytes, bytes + kStoredValueBytes);
}

std::vector<uint8_t> encodeStoredForm(const BSplineValues& values) {
    std::vector<uint8_t> out;
    out.reserve(kStoredHeaderBytes + kStoredPointBytes * values.points.size() + kStoredValueBytes);
    putStoredHeader(out, static_cast<int32_t>(values.points.size()));
    for (const auto& point : values.points) putStoredPoint(out, point);
    putStoredValues(out, values);
    return out;
}

std::optional<BSplineValues> decodeStoredForm(const std::vector<uint8_t>& in) {
    // Comes first because the unsigned subtractions below would wrap around on a shorter input.
    if (in.size() < kStoredHeaderBytes + kStoredValueBytes) return std::nullopt;
    const int32_t count = get<int32_t>(in.data() + 1);
    // The count must match the bytes between header and values exactly: room for two and a half
    // points divides to 2, but the remainder refuses it. Checking before the resize keeps a
    // damaged count from asking for a huge allocation.
    if (count < 0 || (in.size() - kStoredHeaderBytes - kStoredValueBytes) / kStoredPointBytes != static_cast<size_t>(count) ||
        (in.size() - kStoredHeaderBytes - kStoredValueBytes) % kStoredPointBytes != 0)
        return std::nullopt;
    BSplineValues v;
    v.points.resize(static_cast<size_t>(count));
    const uint8_t* at = in.data() + kStoredHeaderBytes;
    for (auto& point : v.points) {
        for (size_t i = 0; i < 3; ++i) point[i] = get<double>(at + 8 * i);
        at += kStoredPointBytes;
    }
    // Here `at` stands just past the last point, which is where formOffset counts from.
    for (const DescriptionField& field : kDescription) {
        if (field.type == ValueType::Real) v.*field.real = get<double>(at + field.formOffset);
        else v.*field.integer = get<int32_t>(at + field.formOffset);
    }
    return v;
}

std::string toHex(const std::vector<uint8_t>& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        // High half first: 0xa7 gives "a", then "7".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace host
