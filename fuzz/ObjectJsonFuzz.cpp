// libFuzzer target: any text as an object description for the command line.
#include <cstdint>
#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/bspline/StoredForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const host::BSplineValues defaults;
    auto values = host::parseObjectJson(std::string(reinterpret_cast<const char*>(data), size), defaults, error);
    if (values) {
        auto round = host::decodeStoredForm(host::encodeStoredForm(*values));
        if (!round || round->points.size() != values->points.size()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();  // every refusal says why
    }
    return 0;
}
