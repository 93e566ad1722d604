// Unloading the reference host with many objects in its scene: every object deleted through the
// type's deleteObject (with the views open, each announced by event 1 first), then the library
// unloaded. The baseline deletes as many objects with
// deleteObject in a plain loop, in the same run; the two should grow alike with the count.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/bspline/ObjectFromJson.h"
#include "host/plugin/ReferenceHost.h"
#include "host/views/Views.h"
#include "platform/Platform.h"

namespace {

void UnloadWithObjects(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bool withViews = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        host::ReferenceHost host;
        bool made = host.load(host::defaultPluginPath());
        for (int i = 0; made && i < count; ++i) made = host.createObject() != nullptr;
        if (!made) {
            state.SkipWithError("the plug-in did not load or made no object");
            return;
        }
        std::unique_ptr<host::Views> views;
        if (withViews) {
            views = std::make_unique<host::Views>(host);
            views->select(host.objects().front()->id);
        }
        state.ResumeTiming();
        host.unload();
        state.PauseTiming();
        views.reset();
        platform::takeTraceLines();
        state.ResumeTiming();
    }
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(UnloadWithObjects)
    ->ArgsProduct({{10000, 100000}, {0, 1}})
    ->ArgNames({"objects", "views"})
    ->Unit(benchmark::kMillisecond);

void BaselineDeleteObjects(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    host::ReferenceHost host;
    if (!host.load(host::defaultPluginPath())) {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    ObjectTypeDescriptor& type = host.objectType();
    std::vector<void*> objects(static_cast<size_t>(count));
    for (auto _ : state) {
        state.PauseTiming();
        for (void*& object : objects) {
            object = type.createObject(&host.objectContext());
            type.resetObject(object);
        }
        state.ResumeTiming();
        for (void* object : objects) type.deleteObject(object);
    }
    state.counters["objects/s"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BaselineDeleteObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
