// Loading a damaged stored form: 45 bytes whose count declares 89,478,483 points, the most a
// form can hold, read through readObject as the host reads a scene file. The baseline loads
// the default object's whole 165-byte form in the same run. A reader that made the declared
// array before its first point would take seconds here, not a fraction of a microsecond.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "Olvenar/OlvenarObject.h"
#include "host/plugin/ByteStreams.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/plugin/ReferenceHost.h"

namespace {

constexpr int32_t kLargestDeclaredCount = olvenar::kMaxStoredPoints;

struct LoadedHost {
    LoadedHost() {
        if (!host.load(host::defaultPluginPath())) return;
        object = host.createObject();
        if (object != nullptr) whole = host.storedForm(*object);
    }
    host::ReferenceHost host;
    host::HostObject* object = nullptr;
    std::vector<uint8_t> whole;
};

void readForm(benchmark::State& state, const std::vector<uint8_t>& form, LoadedHost& loaded) {
    ObjectTypeDescriptor& type = loaded.host.objectType();
    for (auto _ : state) {
        host::MemoryStream stream;
        stream.bytes = form;
        stream.writing = false;
        benchmark::DoNotOptimize(type.readObject(loaded.object->pluginObject, host::MemoryStream::transfer, &stream, 0));
    }
}

void DamagedCountIn45Bytes(benchmark::State& state) {
    LoadedHost loaded;
    if (loaded.whole.size() != 165) {
        state.SkipWithError("the plug-in did not load or stores another form");
        return;
    }
    // The version byte, the huge count, then the 40 bytes of the default form's last fields.
    std::vector<uint8_t> form(loaded.whole.begin(), loaded.whole.begin() + 5);
    std::memcpy(&form[1], &kLargestDeclaredCount, 4);
    form.insert(form.end(), loaded.whole.end() - 40, loaded.whole.end());
    readForm(state, form, loaded);
}
BENCHMARK(DamagedCountIn45Bytes)->Unit(benchmark::kMicrosecond);

void BaselineWhole165ByteForm(benchmark::State& state) {
    LoadedHost loaded;
    if (loaded.whole.size() != 165) {
        state.SkipWithError("the plug-in did not load or stores another form");
        return;
    }
    readForm(state, loaded.whole, loaded);
}
BENCHMARK(BaselineWhole165ByteForm)->Unit(benchmark::kMicrosecond);

}  // namespace
