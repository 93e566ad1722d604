// libFuzzer target: any bytes as a stored object form, read through the host's readObject.
// The stream answers the bytes it moved. The reader refuses a point count below zero or too
// large to hold, and, once the first two answers show the stream's convention, a form that ends
// before its count says; a refused form leaves the object as it was. Otherwise it takes what
// the stream delivered, a byte the stream did not deliver reading as zero, and answers the
// stream's result of its last read. An accepted form writes back the bytes it was read from
// (its version byte as the current version), and reading that again gives the same bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Olvenar/OlvenarObject.h"
#include "fuzz/InProcessPlugin.h"
#include "tests/support/ByteStream.h"

namespace {

// 4 KB holds a form of 168 points: enough for every path of the reader, and quick.
constexpr size_t kLargestInput = 4096;
constexpr size_t kFixedBytes = 45;  // version, count and the fields after the points
constexpr size_t kPointBytes = 24;
// Inputs shorter than the version byte and the count fit no convention but "0 for success" (an
// empty input) and "1 for success" (two bytes): below this the reader cannot tell where the
// data ends, and makes the whole declared array before it reads a point, up to about 2 GB.
constexpr size_t kConventionShown = 5;
// There the target feeds accepted counts only as large as its biggest input can hold; longer
// inputs, and counts the reader refuses, are fed whatever their count.
constexpr int32_t kLargestFedCount = (kLargestInput - kFixedBytes) / kPointBytes;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

int32_t storedCount(const uint8_t* data, size_t size) {
    uint8_t bytes[4] = {};
    for (size_t i = 0; i < 4 && 1 + i < size; ++i) bytes[i] = data[1 + i];
    int32_t count;
    std::memcpy(&count, bytes, 4);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kLargestInput) return -1;
    const int32_t count = storedCount(data, size);
    const bool refusable = count < 0 || count > olvenar::kMaxStoredPoints;
    if (!refusable && size < kConventionShown && count > kLargestFedCount) return -1;

    ObjectTypeDescriptor& d = fuzzing::objectType();
    ObjectHostContext context{};
    void* object = d.createObject(&context);
    check(object != nullptr);
    d.resetObject(object);
    const std::vector<uint8_t> before = fuzzing::storedBytes(d, object);

    testsupport::ByteStream in(data, size);
    const int32_t result = d.readObject(object, testsupport::ByteStream::read, &in, 0);
    const std::vector<uint8_t> after = fuzzing::storedBytes(d, object);
    check(d.storedSize(object) == static_cast<int32_t>(after.size()));
    const size_t length = refusable ? 0 : kFixedBytes + kPointBytes * static_cast<size_t>(count);
    // Two bytes answer 1 and 1, "1 for success", and the next read answers 0.
    const bool cut = !refusable && (size == 2 || (size >= kConventionShown && size < length));
    if (refusable || cut) {
        check(result == ErrDamagedData);
        check(after == before);
    } else {
        check(after.size() == length);
        // What the stream delivered, then zeros where it ran dry.
        std::vector<uint8_t> expected(length, 0);
        std::memcpy(expected.data(), data, size < length ? size : length);
        check(std::memcmp(after.data() + 1, expected.data() + 1, length - 1) == 0);
        // The answer of the last read, the four bytes of the resolution.
        const size_t lastAt = length - 4;
        const size_t delivered = size <= lastAt ? 0 : size - lastAt < 4 ? size - lastAt : 4;
        check(result == static_cast<int32_t>(delivered));

        void* again = d.createObject(&context);
        check(again != nullptr);
        testsupport::ByteStream round(after.data(), after.size());
        check(d.readObject(again, testsupport::ByteStream::read, &round, 0) == 4);
        check(fuzzing::storedBytes(d, again) == after);
        d.deleteObject(again);
    }
    d.deleteObject(object);
    return 0;
}
