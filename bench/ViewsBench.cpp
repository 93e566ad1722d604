// The host's views of a coil of N control points (25 radial divisions, resolution 10, wire-frame
// mode Complex), each step against its limit measured in the same run:
// - a redraw of the four views, against the same edges drawn through Raster::line from pixels
//   worked out beforehand (what drawing them costs at all);
// - a drag step (hover, press, one move, release), against the limit of what the step must do:
//   the wire-frame of the changed object received once into plain lists, and the redraw's limit;
// - `olvenar views` of 10,000 and 100,000 points as whole programs: wall time and peak memory.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/BenchRunner.h"
#include "host/plugin/ReferenceHost.h"
#include "host/bspline/StoredForm.h"
#include "host/views/Views.h"
#include "host/views/WireFrame.h"
#include "platform/Platform.h"

namespace {

// Sent with the press and with the move that drags; the hover before the press and the release go
// without it.
constexpr platform::WParam kLeftButtonHeld = 0x0001;

// A rising coil whose radius breathes, as the export benchmarks use.
std::array<double, 3> coilPoint(int i) {
    // The radius swings between 24 and 36. At 0.07 rad a step a turn takes about 90 points, and
    // with 0.25 of rise per point the turns lie about 22 apart.
    const double a = 0.07 * i, r = 30.0 + 6.0 * std::sin(0.013 * i);
    return {r * std::cos(a), r * std::sin(a), 0.25 * i};
}

// The settings repeat the JSON text in reportViewsPrograms. Change both together, or the
// in-process figures and the whole-program figures describe different objects.
host::BSplineValues coil(int count) {
    host::BSplineValues v;
    for (int i = 0; i < count; ++i) v.points.push_back(coilPoint(i));
    v.radiusX = 1.5;
    v.radiusY = 0.75;
    v.radialDivisions = 25;
    v.resolution = 10;
    v.crossSectionRotation = 15;
    v.wireFrameMode = 2;
    return v;
}

// Counts the drawings of the views.
struct Renders : host::ViewsObserver {
    void rendered() override { ++count; }
    int count = 0;
};

// One host with one coil in its fitted views, selected, as `olvenar drag` sets it up.
struct Scene {
    // Each early return leaves views null, which is what every benchmark tests before it goes on.
    // The observer is added before the first render, so renders.count may already be above zero
    // when measuring starts; read it as a difference.
    explicit Scene(int count) {
        if (!host.load(host::defaultPluginPath())) return;
        object = host.createObjectFrom(host::encodeStoredForm(coil(count)));
        if (object == nullptr) return;
        views = std::make_unique<host::Views>(host);
        views->addObserver(&renders);
        views->fitToScene();
        views->select(object->id);
        views->render();
        platform::takeTraceLines();
    }
    // Members are destroyed in reverse order, renders before views, so the observer must be taken
    // off here while both still exist.
    ~Scene() {
        if (views) views->removeObserver(&renders);
    }
    // Declared first so that it is destroyed last: views is built on this host and must go before
    // it.
    host::ReferenceHost host;
    // Null when loading or creation failed. Scene uses the object but does not delete it.
    host::HostObject* object = nullptr;
    std::unique_ptr<host::Views> views;
    Renders renders;
};

// The edges of a wire-frame as pixel pairs in every view, worked out once.
struct ViewEdges {
    // One list per view; each entry is x and y of the first end, then x and y of the second.
    std::array<std::vector<std::array<int32_t, 4>>, host::Views::kCount> lines;
};

// Each vector is placed and projected once per view, however many edges share it, and the edges
// then pick up the stored pixels by index.
ViewEdges edgesOf(Scene& scene, const host::WireFrame& frame) {
    ViewEdges edges;
    for (int32_t v = 0; v < host::Views::kCount; ++v) {
        std::vector<std::array<int32_t, 2>> pixels(frame.vectors.size());
        std::vector<bool> visible(frame.vectors.size());
        for (size_t i = 0; i < frame.vectors.size(); ++i)
            visible[i] = scene.views->pixelOf(v, host::placePoint(scene.object->transform, frame.vectors[i]),
                                              pixels[i][0], pixels[i][1]);
        frame.edges.forEach([&](int32_t a, int32_t b) {
            const auto i = static_cast<size_t>(a), j = static_cast<size_t>(b);
            // An edge with even one end that has no pixel in this view is left out, because the
            // stored pair for that end means nothing.
            if (visible[i] && visible[j]) edges.lines[v].push_back({pixels[i][0], pixels[i][1], pixels[j][0], pixels[j][1]});
        });
    }
    return edges;
}

// The floor for drawing: no projection, no selection, just fills and lines. The pictures must have
// been resized by the caller.
void drawEdges(host::Raster (&pictures)[host::Views::kCount], const ViewEdges& edges) {
    for (int32_t v = 0; v < host::Views::kCount; ++v) {
        host::Raster& picture = pictures[v];
        // Clearing first gives every iteration the same work, whatever the last one drew.
        picture.fill(0x2A2420);
        for (const auto& e : edges.lines[v]) picture.line(e[0], e[1], e[2], e[3], 0xC8C8C8);
    }
}

void redrawBenchmark(benchmark::State& state, int count) {
    Scene scene(count);
    if (!scene.views) return state.SkipWithError("the plug-in did not load");
    for (auto _ : state) scene.views->render();
    platform::takeTraceLines();
}

void redrawLimitBenchmark(benchmark::State& state, int count) {
    Scene scene(count);
    if (!scene.views) return state.SkipWithError("the plug-in did not load");
    // Collecting and projecting happen before the timed loop, so the limit holds drawing alone.
    const ViewEdges edges = edgesOf(scene, host::collectWireFrame(scene.host, *scene.object));
    host::Raster pictures[host::Views::kCount];
    for (host::Raster& p : pictures) p.resize(host::Views::kWidth, host::Views::kHeight);
    for (auto _ : state) drawEdges(pictures, edges);
    // Makes the picture's pixels count as used, so that the optimiser has less room to drop the
    // drawing.
    benchmark::DoNotOptimize(pictures[0].rgb().data());
}

// Back and forth by a few pixels, so that the point stays where it was.
void dragStepBenchmark(benchmark::State& state, int count) {
    Scene scene(count);
    if (!scene.views) return state.SkipWithError("the plug-in did not load");
    // The middle of the coil, for example point 500 of 1000.
    const int32_t point = count / 2;
    int32_t x = 0, y = 0;
    if (!scene.views->controlPointPixel(0, *scene.object, point, x, y))
        return state.SkipWithError("the control point is not in view 0");
    // A pass presses at x and releases at x + 3; the next presses at x + 3 and releases at x. Each
    // press must start where the last release ended, or it would miss the moved point.
    int32_t step = 3;
    int drawn = 0;
    for (auto _ : state) {
        const int before = scene.renders.count;
        scene.views->mouse(0, platform::MsgMouseMove, x, y);
        scene.views->mouse(0, platform::MsgLButtonDown, x, y, kLeftButtonHeld);
        scene.views->mouse(0, platform::MsgMouseMove, x + step, y, kLeftButtonHeld);
        scene.views->mouse(0, platform::MsgLButtonUp, x + step, y);
        drawn += scene.renders.count - before;
        x += step;
        step = -step;
        // The trace is emptied in every pass so that it cannot pile up over a long run, and with
        // the clock stopped. dragLimitBenchmark pauses in the same way, so both sides of the ratio
        // carry the same pausing cost.
        state.PauseTiming();
        platform::takeTraceLines();
        state.ResumeTiming();
    }
    // Divided by the number of iterations: 100 redraws in 50 passes are reported as 2.
    state.counters["redraws"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}

// Receives what buildWireFrame sends through the two callbacks below; their target must be a
// Plain.
struct Plain {
    std::vector<std::array<double, 3>> vectors;
    std::vector<std::array<int32_t, 2>> edges;
};
void OLV_CALL plainVector(void* target, double x, double y, double z) {
    static_cast<Plain*>(target)->vectors.push_back({x, y, z});
}
void OLV_CALL plainEdge(void* target, int32_t a, int32_t b) { static_cast<Plain*>(target)->edges.push_back({a, b}); }

void dragLimitBenchmark(benchmark::State& state, int count) {
    Scene scene(count);
    if (!scene.views) return state.SkipWithError("the plug-in did not load");
    const ObjectTypeDescriptor& type = scene.host.objectType();
    const ViewEdges edges = edgesOf(scene, host::collectWireFrame(scene.host, *scene.object));
    host::Raster pictures[host::Views::kCount];
    for (host::Raster& p : pictures) p.resize(host::Views::kWidth, host::Views::kHeight);
    Plain plain;
    for (auto _ : state) {
        int32_t vectors = 0, edgeCount = 0;
        // The counts come first so that the lists can be reserved in full. Since clear keeps the
        // capacity, passes after the first need no new memory for the same frame.
        type.countWireFrame(scene.object->pluginObject, &vectors, &edgeCount);
        plain.vectors.clear();
        plain.edges.clear();
        plain.vectors.reserve(static_cast<size_t>(vectors));
        plain.edges.reserve(static_cast<size_t>(edgeCount));
        type.buildWireFrame(scene.object->pluginObject, &plain, plainVector, plainEdge);
        // Draws the pixels worked out before the loop, not the frame just received, so projecting
        // stays outside the limit.
        drawEdges(pictures, edges);
        state.PauseTiming();
        platform::takeTraceLines();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(pictures[0].rgb().data());
}

// Registers four kinds at two sizes, eight benchmarks. A name is the kind followed by the count,
// such as DragStep/1000, and printViewRatios looks the results up by exactly these names.
bool registerViews(std::string&) {
    using Benchmark = void (*)(benchmark::State&, int);
    const std::pair<const char*, Benchmark> kinds[] = {{"Redraw/", redrawBenchmark},
                                                       {"RedrawLimit/", redrawLimitBenchmark},
                                                       {"DragStep/", dragStepBenchmark},
                                                       {"DragStepLimit/", dragLimitBenchmark}};
    for (int count : {1000, 10000})
        for (const auto& [name, run] : kinds)
            benchmark::RegisterBenchmark((name + std::to_string(count)).c_str(), run, count)
                ->Repetitions(3)
                ->Unit(benchmark::kMillisecond);
    return true;
}

// The counts here must match those in registerViews, since each ratio is found by the two names
// built from them.
void printViewRatios(const benchrunner::LeastSeconds& seconds) {
    for (const char* n : {"1000", "10000"}) {
        const std::string count = n;
        benchrunner::printRatio(seconds, "Redraw/" + count, "RedrawLimit/" + count,
                                "redraw of the four views, " + count + " points");
        benchrunner::printRatio(seconds, "DragStep/" + count, "DragStepLimit/" + count,
                                "drag step, " + count + " points");
    }
}

// `olvenar views` of the coil at 10,000 and 100,000 points: wall time and peak memory, least
// of three runs each.
bool reportViewsPrograms(std::string&) {
    const std::string olvenar = benchrunner::programFolder() + "/olvenar";
    // The process number keeps two runs at the same time out of each other's files.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("olvenar-bench-views-" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    const std::string json = (work / "coil.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // child reads it.
    std::ofstream(json) << "{\"radiusX\": 1.5, \"radiusY\": 0.75, \"radialDivisions\": 25, \"resolution\": 10, "
                           "\"crossSectionRotation\": 15, \"wireFrameMode\": 2}\n";
    // Zero stands for not measured.
    double wall[2] = {0.0, 0.0};
    int index = 0;
    for (int count : {10000, 100000}) {
        const std::string points = (work / ("coil-" + std::to_string(count) + ".txt")).string();
        {
            // The inner block closes the stream before the first child starts.
            std::ofstream out(points);
            // Seventeen significant digits carry a double through text and back unchanged.
            out.precision(17);
            for (int i = 0; i < count; ++i) {
                const auto p = coilPoint(i);
                out << p[0] << " " << p[1] << " " << p[2] << "\n";
            }
        }
        benchrunner::ChildRun best;
        for (int run = 0; run < 3; ++run) {
            const benchrunner::ChildRun r =
                benchrunner::runChild({olvenar, "views", json, "--points", points, "-o", (work / "v.png").string()});
            // A failed run ends the repeats, but figures from earlier good runs are kept and
            // reported.
            if (!r.ok) break;
            // The first good run is taken without comparing, as best holds no time yet.
            if (!best.ok || r.wallSeconds < best.wallSeconds) best.wallSeconds = r.wallSeconds;
            best.peakKiB = std::max(best.peakKiB, r.peakKiB);
            best.ok = true;
        }
        // Reached only when the first run failed. Leaving the loop keeps the later wall entries at
        // zero, which suppresses the ratio below.
        if (!best.ok) {
            std::printf("olvenar views, %d points: the run failed\n", count);
            break;
        }
        wall[index++] = best.wallSeconds;
        std::printf("olvenar views, %d points: %.2f s wall, %.1f MiB peak\n", count, best.wallSeconds,
                    best.peakKiB / 1024.0);
    }
    // With 2 s and 21 s this prints 10.50x, slightly worse than linear.
    if (wall[0] > 0.0 && wall[1] > 0.0)
        std::printf("olvenar views, 100,000 against 10,000 points: %.2fx the time (linear: 10x)\n", wall[1] / wall[0]);
    // With an error code remove_all reports failure instead of throwing, so a leftover folder does
    // not end the report.
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return true;
}

// No ratio printer is given, because reportViewsPrograms prints its own lines.
const benchrunner::PartRegistration viewsPrograms({0, reportViewsPrograms, nullptr});
const benchrunner::PartRegistration viewsPart({2, registerViews, printViewRatios});

}  // namespace
