// libFuzzer target: any bytes as a stored object form, read through the host's readObject.
// A refused form leaves the object as it was; an accepted one writes back the bytes it was read
// from (its version byte as the current version), and reading that again gives the same bytes.
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/InProcessPlugin.h"

namespace {

// 4 KB holds a form of 168 points: enough for every path of the reader, and quick.
constexpr size_t kLargestInput = 4096;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > kLargestInput) return -1;
    ObjectTypeDescriptor& d = fuzzing::objectType();
    ObjectHostContext context{};
    void* object = d.createObject(&context);
    check(object != nullptr);
    d.resetObject(object);
    const std::vector<uint8_t> before = fuzzing::storedBytes(d, object);

    fuzzing::ReadStream in{data, size, 0};
    const int32_t accepted = d.readObject(object, fuzzing::ReadStream::transfer, &in, 0);
    const std::vector<uint8_t> after = fuzzing::storedBytes(d, object);
    check(d.storedSize(object) == static_cast<int32_t>(after.size()));
    if (accepted == 0) {
        check(after == before);
    } else {
        check(after.size() <= size && !after.empty());
        check(std::memcmp(after.data() + 1, data + 1, after.size() - 1) == 0);
        void* again = d.createObject(&context);
        check(again != nullptr);
        fuzzing::ReadStream round{after.data(), after.size(), 0};
        check(d.readObject(again, fuzzing::ReadStream::transfer, &round, 0) != 0);
        check(fuzzing::storedBytes(d, again) == after);
        d.deleteObject(again);
    }
    d.deleteObject(object);
    return 0;
}
