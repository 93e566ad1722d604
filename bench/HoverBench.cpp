// Hover test in a host view: a mouse move over a 1,000-point object that touches no marker, so
// the plug-in's window maps every control point to a pixel. The baseline maps the same points
// with the host's own placement and view mapping in a plain loop, in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/plugin/ReferenceHost.h"
#include "host/views/Views.h"
#include "host/views/WireFrame.h"
#include "platform/Platform.h"

namespace {

std::string pointsJson(int count) {
    std::string json = "{\"points\": [";
    for (int i = 0; i < count; ++i) {
        if (i > 0) json += ",";
        // A flat spiral, all markers well away from the view's corner.
        json += "[" + std::to_string(10 + i % 40) + ", " + std::to_string(10 + i / 40) + ", " + std::to_string(i % 7) + "]";
    }
    return json + "]}";
}

struct HoverScene {
    HoverScene() {
        if (!host.load(host::defaultPluginPath())) return;
        std::string error;
        object = host::createObjectFromJsonText(host, pointsJson(1000), error);
        if (object == nullptr) return;
        object->transform.rotation[2] = 30;
        views = std::make_unique<host::Views>(host);
        views->select(object->id);
    }
    host::ReferenceHost host;
    host::HostObject* object = nullptr;
    std::unique_ptr<host::Views> views;
};

void HoverOverThousandPoints(benchmark::State& state) {
    HoverScene scene;
    if (!scene.views) {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    int x = 0;
    for (auto _ : state) {
        // The top-left corner holds no marker: every point is tested.
        benchmark::DoNotOptimize(scene.views->mouse(0, platform::MsgMouseMove, x & 1, 0));
        ++x;
    }
    state.counters["points/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(HoverOverThousandPoints);

void BaselineMapThousandPoints(benchmark::State& state) {
    HoverScene scene;
    if (!scene.views) {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    auto values = host::currentValues(scene.host, *scene.object);
    if (!values) {
        state.SkipWithError("no stored form");
        return;
    }
    for (auto _ : state) {
        int hits = 0;
        for (const auto& p : values->points) {
            int32_t px = 0, py = 0;
            const auto world = host::placePoint(scene.object->transform, p);
            scene.views->pixelOf(0, world, px, py);
            hits += (px >= -5 && px <= 5 && py >= -5 && py <= 5);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["points/s"] = benchmark::Counter(1000.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BaselineMapThousandPoints);

}  // namespace
