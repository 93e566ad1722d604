// libFuzzer target: any bytes as a stored object form, read through the host's readObject.
// The stream answers the bytes it moved. The reader refuses a point count below zero or too
// large to hold, and a form that ends before its count says (also before the count itself has
// arrived); a refused form leaves the object as it was. Otherwise it answers the stream's
// result of its last read. An accepted form writes back the bytes it was read from (its version
// byte as the current version), and reading that again gives the same bytes.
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
    // A count that has not arrived whole is no count.
    const bool refusable = size < 5 || count < 0 || count > olvenar::kMaxStoredPoints;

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
    const bool cut = !refusable && size < length;
    if (refusable || cut) {
        check(result == ErrDamagedData);
        check(after == before);
    } else {
        check(after.size() == length);
        check(std::memcmp(after.data() + 1, data + 1, length - 1) == 0);
        // The answer of the last read, the four bytes of the resolution.
        check(result == 4);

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
