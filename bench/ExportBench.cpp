// The POV-Ray export and the wire-frame of large objects, through the descriptor as the host
// calls them, each against a plain baseline measured in the same run.
//
// The export baseline is the tests' straightforward reference export (tests/support), over a
// copy of the curve and ring arithmetic kept here with the C library's maths, formatting every
// piece with the C library's vsnprintf; it writes the same bytes (checked before the benchmarks
// run), so the ratio is the price or gain of the plug-in's own formatter, text path and window
// of rings. The wire-frame baseline is a plain copy of the loop without the trace line per sample.
//
// The floor is what the machine needs to write the same bytes at all: a trivial fixed-four-digit
// writer of the same lines from ring points read back beforehand (FloorWriter.h). The export is
// set beside it in this process, both written to /dev/null, and as whole programs (`olvenar
// export` and this program's --floor-process) to /dev/null and to a file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/FloorWriter.h"
#include "bench/ProcessTiming.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/scene/PovScene.h"
#include "host/plugin/ReferenceHost.h"
#include "host/bspline/StoredForm.h"
#include "host/scene/TextTarget.h"
#include "platform/Platform.h"
#include "tests/support/ReferenceExport.h"

namespace {

// ---- the objects measured ------------------------------------------------------------------------
host::ReferenceHost pluginHost;
host::HostObject* largeObject = nullptr;  // 1,000 points, resolution 10, 25 divisions
host::HostObject* defaultObject = nullptr;
host::BSplineValues largeValues;
host::BSplineValues defaultValues;

const char* const kPrimitiveNames[] = {"Triangle", "SmoothTriangle", "Sphere", "Box", "Mesh"};

host::BSplineValues largeObjectValues(int32_t primitive) {
    host::BSplineValues v = defaultValues;  // the plug-in's own values for what is not set here
    v.points.clear();
    // A rising coil whose radius breathes, so that no two rings share a frame.
    for (int i = 0; i < 1000; ++i) {
        const double a = 0.07 * i;
        const double r = 30.0 + 6.0 * std::sin(0.013 * i);
        v.points.push_back({r * std::cos(a), r * std::sin(a), 0.25 * i});
    }
    v.radiusX = 1.5;
    v.radiusY = 0.75;
    v.radialDivisions = 25;
    v.resolution = 10;
    v.crossSectionRotation = 15;
    v.primitive = primitive;
    return v;
}

host::HostObject* objectFor(bool large, int32_t primitive) {
    host::HostObject* object = large ? largeObject : defaultObject;
    host::BSplineValues& values = large ? largeValues : defaultValues;
    if (values.primitive != primitive) {
        values.primitive = primitive;
        pluginHost.readStoredForm(*object, host::encodeStoredForm(values));
    }
    return object;
}

// ---- the baseline: the export's loop with vsnprintf ----------------------------------------------
namespace baseline {

struct V {
    double x, y, z;
};
V operator+(const V& a, const V& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V operator-(const V& a, const V& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

constexpr double kPi = 3.141592653589793;

// One rotation as a matrix applied to the point, with the plug-in's convention and arithmetic.
// The trigonometry is the C library's; where it differs from the plug-in's own in a last bit
// that shows in the text, the check before the run says so.
V rotateAbout(const V& p, int axis, double angle) {
    double m[5][5] = {};
    m[axis][axis] = 1.0;
    m[4][4] = 1.0;
    const int e = axis % 3 + 1, f = e % 3 + 1;
    const double co = std::cos(angle), si = std::sin(angle);
    m[e][e] = co;
    m[f][f] = co;
    m[e][f] = si;
    m[f][e] = -si;
    return {m[1][1] * p.x + m[1][2] * p.y + m[1][3] * p.z + m[1][4],
            m[2][1] * p.x + m[2][2] * p.y + m[2][3] * p.z + m[2][4],
            m[3][1] * p.x + m[3][2] * p.y + m[3][3] * p.z + m[3][4]};
}

V ringPoint(const host::BSplineValues& o, const V& s, double tilt, double heading, double phi) {
    const double theta = phi * kPi / 180.0 + o.crossSectionRotation * kPi / 180.0;
    V p{std::sin(theta) * o.radiusX, std::cos(theta) * o.radiusY, 0.0};
    p = rotateAbout(rotateAbout(rotateAbout(p, 1, tilt), 2, 0.0), 3, heading);
    return s + p;
}

std::vector<V> samples(const host::BSplineValues& o) {
    std::vector<V> out;
    const int n = static_cast<int>(o.points.size());
    const int r = o.resolution;
    if (n < 1 || r < 1) return out;
    auto point = [&](int i) {
        const auto& p = o.points[static_cast<size_t>(i < 0 ? 0 : (i > n - 1 ? n - 1 : i))];
        return V{p[0], p[1], p[2]};
    };
    for (int j = -1; j <= n - 1; ++j) {
        const V b0 = point(j - 1), b1 = point(j), b2 = point(j + 1), b3 = point(j + 2);
        auto at = [&](double B0, double B1, double B2, double B3, double t) {
            const double a3 = (3.0 * (B1 - B2) - B0 + B3) / 6.0;
            const double a2 = ((B0 - 2.0 * B1) + B2) / 2.0;
            const double a1 = (B2 - B0) / 2.0;
            const double a0 = (4.0 * B1 + B0 + B2) / 6.0;
            return ((a3 * t + a2) * t + a1) * t + a0;
        };
        for (int k = 0; k < r; ++k) {
            const double t = static_cast<double>(k) / r;
            out.push_back({at(b0.x, b1.x, b2.x, b3.x, t), at(b0.y, b1.y, b2.y, b3.y, t), at(b0.z, b1.z, b2.z, b3.z, t)});
        }
    }
    return out;
}

// The export of an object with flags 0: the tests' reference export over this file's samples
// and ring points, each piece formatted with vsnprintf.
void exportObject(const host::BSplineValues& o, const char* name, TextFn fn, void* context) {
    testsupport::TubeInput tube;
    for (const V& p : samples(o)) tube.samples.push_back({p.x, p.y, p.z});
    tube.radialDivisions = o.radialDivisions;
    tube.radiusX = o.radiusX;
    tube.radiusY = o.radiusY;
    tube.primitive = o.primitive;
    tube.atan2 = [](double y, double x) { return std::atan2(y, x); };
    tube.ringPoint = [&o](const testsupport::Point& sample, double tilt, double heading, double phi) {
        const V p = ringPoint(o, {sample.x, sample.y, sample.z}, tilt, heading, phi);
        return testsupport::Point{p.x, p.y, p.z};
    };
    testsupport::referenceExport(tube, name, fn, context);
}

double polarAngle(double a, double b) {
    if (std::fabs(a) < 1e-8) {
        if (b >= 1e-8) return 1.5707963267948966;
        if (b <= -1e-8) return 4.71238898038469;
        return 0.0;
    }
    const double angle = std::atan(b / a);
    return a > 0.0 ? angle : angle + kPi;
}

// The wire-frame of a Complex-mode object, without the trace line per sample.
void buildWireFrame(const host::BSplineValues& o, void* target, AddVectorFn addVector, AddEdgeFn addEdge) {
    const std::vector<V> s = samples(o);
    const int32_t n = static_cast<int32_t>(s.size()), d = o.radialDivisions, q = 360 / d;
    for (const V& p : s) addVector(target, p.x, p.y, p.z);
    for (int32_t i = 0; i + 1 < n; ++i) addEdge(target, i, i + 1);
    for (int32_t j = 0; j < n; ++j) {
        const size_t at = static_cast<size_t>(j);
        const V t = j + 1 < n ? s[at + 1] - s[at] : s[at] - s[at - 1];
        const double tilt = polarAngle(t.z, std::sqrt(t.x * t.x + t.y * t.y)), heading = polarAngle(t.y, t.x);
        const int32_t ring = n + j * d;
        for (int32_t k = 0; k < d; ++k) {
            const V p = ringPoint(o, s[at], tilt, heading, static_cast<double>((static_cast<int64_t>(j) * d + k) * q));
            addVector(target, p.x, p.y, p.z);
        }
        for (int32_t k = 1; k < d; ++k) addEdge(target, ring + k - 1, ring + k);
        addEdge(target, ring + d - 1, ring);
        if (j + 1 < n)
            for (int32_t k = 0; k < d; ++k) addEdge(target, ring + k, ring + d + k);
    }
}

}  // namespace baseline

// ---- benchmarks ----------------------------------------------------------------------------------
void reportText(benchmark::State& state, const host::TextCount& total) {
    state.SetBytesProcessed(static_cast<int64_t>(total.bytes));
    state.counters["pieces/s"] = benchmark::Counter(static_cast<double>(total.pieces), benchmark::Counter::kIsRate);
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(total.bytes) / static_cast<double>(state.iterations()));
}

void exportBenchmark(benchmark::State& state, bool large, int32_t primitive) {
    host::HostObject* object = objectFor(large, primitive);
    const ExportObjectFn exportObject = pluginHost.objectType().exportObject;
    host::TextCount total;
    for (auto _ : state) {
        host::TextCount count;
        benchmark::DoNotOptimize(exportObject(object->pluginObject, &count, "BSpline001", host::countText));
        total.bytes += count.bytes;
        total.pieces += count.pieces;
    }
    reportText(state, total);
}

void vsnprintfBenchmark(benchmark::State& state, bool large, int32_t primitive) {
    objectFor(large, primitive);
    const host::BSplineValues& values = large ? largeValues : defaultValues;
    host::TextCount total;
    for (auto _ : state) {
        host::TextCount count;
        baseline::exportObject(values, "BSpline001", host::countText, &count);
        total.bytes += count.bytes;
        total.pieces += count.pieces;
    }
    reportText(state, total);
}

// ---- the floor -----------------------------------------------------------------------------------
// The tubes of the large object's Triangle and SmoothTriangle export, read back from its text.
floorwriter::Tube floorTubes[2];

// The export through the reference host's own text path, as `olvenar export` writes it.
void exportToNullBenchmark(benchmark::State& state, int32_t primitive) {
    host::HostObject* object = objectFor(true, primitive);
    const ExportObjectFn exportObject = pluginHost.objectType().exportObject;
    std::FILE* null = std::fopen("/dev/null", "wb");
    if (null == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
        host::FileTarget target(null);
        benchmark::DoNotOptimize(exportObject(object->pluginObject, &target, "BSpline001", host::writeToTarget));
        target.finish();
    }
    std::fclose(null);
}

void floorToNullBenchmark(benchmark::State& state, int32_t primitive) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(floorwriter::writeTubeTo(floorTubes[primitive], null));
    close(null);
}

// The floor's tubes from the export's text, and the check that the floor writes that text again.
bool makeFloorTubes() {
    bool same = true;
    for (int32_t primitive = 0; primitive < 2; ++primitive) {
        host::HostObject* object = objectFor(true, primitive);
        std::string text, again;
        pluginHost.objectType().exportObject(object->pluginObject, &text, "BSpline001", host::appendText);
        floorwriter::Tube& tube = floorTubes[primitive];
        if (floorwriter::tubeFromText(text, primitive == 1, static_cast<uint32_t>(largeValues.radialDivisions), tube))
            floorwriter::writeTube(tube, [&](const char* block, size_t length) { again.append(block, length); });
        if (again != text) {
            std::printf("floor text differs from the export: large object, %s\n", kPrimitiveNames[primitive]);
            same = false;
        }
    }
    return same;
}

struct CallCount {
    uint64_t vectors = 0, edges = 0;
};
void OLV_CALL countVector(void* target, double, double, double) { ++static_cast<CallCount*>(target)->vectors; }
void OLV_CALL countEdge(void* target, int32_t, int32_t) { ++static_cast<CallCount*>(target)->edges; }

void reportCalls(benchmark::State& state, const CallCount& total) {
    state.counters["vectors/s"] = benchmark::Counter(static_cast<double>(total.vectors), benchmark::Counter::kIsRate);
    state.counters["edges/s"] = benchmark::Counter(static_cast<double>(total.edges), benchmark::Counter::kIsRate);
}

void wireFrameBenchmark(benchmark::State& state) {
    host::HostObject* object = objectFor(true, 0);
    const ObjectTypeDescriptor& type = pluginHost.objectType();
    CallCount total;
    for (auto _ : state) {
        int32_t vectors = 0, edges = 0;
        type.countWireFrame(object->pluginObject, &vectors, &edges);
        type.buildWireFrame(object->pluginObject, &total, countVector, countEdge);
        // The headless debug output keeps every trace line; reading it back is not the wire-frame's cost.
        state.PauseTiming();
        platform::takeTraceLines();
        state.ResumeTiming();
    }
    reportCalls(state, total);
}

void plainWireFrameBenchmark(benchmark::State& state) {
    objectFor(true, 0);
    CallCount total;
    // Opaque to the optimiser, like the plug-in's calls into the host: nothing may be left out.
    AddVectorFn addVector = countVector;
    AddEdgeFn addEdge = countEdge;
    benchmark::DoNotOptimize(addVector);
    benchmark::DoNotOptimize(addEdge);
    for (auto _ : state) baseline::buildWireFrame(largeValues, &total, addVector, addEdge);
    reportCalls(state, total);
}

// ---- setup, the check of the baseline, and the ratios ---------------------------------------------
bool setUp(std::string& error) {
    if (!pluginHost.load(host::defaultPluginPath())) {
        error = pluginHost.error();
        return false;
    }
    defaultObject = pluginHost.createObject();
    if (defaultObject == nullptr) {
        error = "the plug-in created no object";
        return false;
    }
    const std::optional<host::BSplineValues> values = host::currentValues(pluginHost, *defaultObject);
    if (!values) {
        error = "the default object's stored form is not readable";
        return false;
    }
    defaultValues = *values;
    largeValues = largeObjectValues(0);
    largeObject = pluginHost.createObjectFrom(host::encodeStoredForm(largeValues));
    if (largeObject == nullptr) {
        error = "the plug-in created no object";
        return false;
    }
    return true;
}

// The baseline must write what the plug-in writes, or the comparison means nothing.
bool baselineWritesTheSameText() {
    bool same = true;
    for (bool large : {false, true}) {
        for (int32_t primitive = 0; primitive < 4; ++primitive) {
            host::HostObject* object = objectFor(large, primitive);
            std::string plugin, copy;
            pluginHost.objectType().exportObject(object->pluginObject, &plugin, "BSpline001", host::appendText);
            baseline::exportObject(large ? largeValues : defaultValues, "BSpline001", host::appendText, &copy);
            if (plugin != copy) {
                std::printf("baseline text differs from the export: %s object, %s\n", large ? "large" : "default",
                            kPrimitiveNames[primitive]);
                same = false;
            }
        }
    }
    return same;
}

// ---- peak memory of olvenar export ----------------------------------------------------------------
extern "C" char** environ;

// Peak resident size in KiB of `olvenar export ARGUMENTS` with its output thrown away; -1 on failure.
long exportPeakKiB(const std::string& olvenar, const std::vector<std::string>& arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words = {olvenar, "export"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    const int failed = posix_spawn(&child, olvenar.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    struct rusage usage {};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// The default object against a 100,000-point coil of resolution 10 (1,000,010 samples) with 3
// ring points, for every primitive: the export is streamed, so its peak must not grow with the
// object. The same object exported as a reference only (flags 8, no geometry) shows what
// loading it costs the command line by itself.
void reportExportMemory() {
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string olvenar = (folder / "olvenar").string();
    const std::filesystem::path work = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(getpid());
    const std::string small = (work / ("olvenar-bench-default-" + tag + ".json")).string();
    const std::string points = (work / ("olvenar-bench-100000-" + tag + ".txt")).string();
    std::ofstream(small) << "{}\n";
    {
        std::ofstream out(points);
        out.precision(17);
        for (int i = 0; i < 100000; ++i) {
            const double a = 0.07 * i, r = 30.0 + 6.0 * std::sin(0.013 * i);
            out << r * std::cos(a) << " " << r * std::sin(a) << " " << 0.25 * i << "\n";
        }
    }
    auto objectFile = [&](int32_t primitive) {
        const std::string file = (work / ("olvenar-bench-" + tag + "-" + std::to_string(primitive) + ".json")).string();
        std::ofstream(file) << "{\"primitive\": " << primitive << ", \"resolution\": 10, \"radialDivisions\": 3}\n";
        return file;
    };
    const long defaultPeak = exportPeakKiB(olvenar, {small});
    const std::string reference = objectFile(0);
    const long loadedPeak = exportPeakKiB(olvenar, {reference, "--points", points, "--flags", "8"});
    std::remove(reference.c_str());
    if (defaultPeak >= 0 && loadedPeak >= 0)
        std::printf("olvenar export peak resident size: default object %.1f MB; 100,000 points loaded, reference "
                    "only %.1f MB (%.1f MB more)\n",
                    defaultPeak / 1024.0, loadedPeak / 1024.0, (loadedPeak - defaultPeak) / 1024.0);
    for (int32_t primitive = 0; primitive < 5; ++primitive) {
        const std::string file = objectFile(primitive);
        const long peak = exportPeakKiB(olvenar, {file, "--points", points});
        std::remove(file.c_str());
        if (peak < 0 || defaultPeak < 0 || loadedPeak < 0) {
            std::printf("olvenar export peak memory: could not run %s\n", olvenar.c_str());
            break;
        }
        std::printf("  100,000 points, %-14s %.1f MB (%.1f MB more than the default object, %.1f MB more than "
                    "loading it)\n",
                    kPrimitiveNames[primitive], peak / 1024.0, (peak - defaultPeak) / 1024.0,
                    (peak - loadedPeak) / 1024.0);
    }
    std::remove(small.c_str());
    std::remove(points.c_str());
}

// ---- whole programs against the floor --------------------------------------------------------------
std::string programFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().string(); }

void writeObjectJson(const std::string& path, const host::BSplineValues& v) {
    std::ofstream out(path);
    out.precision(17);
    out << "{\"radiusX\": " << v.radiusX << ", \"radiusY\": " << v.radiusY << ", \"radialDivisions\": "
        << v.radialDivisions << ", \"resolution\": " << v.resolution << ", \"crossSectionRotation\": "
        << v.crossSectionRotation << ", \"primitive\": " << v.primitive << ", \"points\": [";
    for (size_t i = 0; i < v.points.size(); ++i)
        out << (i ? ", " : "") << "[" << v.points[i][0] << ", " << v.points[i][1] << ", " << v.points[i][2] << "]";
    out << "]}\n";
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int processRuns() {
    const char* text = std::getenv("OLVENAR_BENCH_PROCESS_RUNS");
    const int runs = text != nullptr ? std::atoi(text) : 0;
    return runs > 0 ? runs : 10;
}

// `olvenar export` of the large object against this program's floor process writing the same
// bytes, each to /dev/null and to a file in the temporary folder: the least of several runs each.
void reportProcessRatios() {
    const std::string folder = programFolder();
    const std::string olvenar = folder + "/olvenar", self = folder + "/olvenar_bench";
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("olvenar-bench-floor-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    const std::string json = (work / "object.json").string(), tubeFile = (work / "tube.bin").string();
    const std::string ours = (work / "export.pov").string(), floors = (work / "floor.pov").string();
    const int runs = processRuns();
    for (int32_t primitive = 0; primitive < 2; ++primitive) {
        host::BSplineValues values = largeObjectValues(primitive);
        writeObjectJson(json, values);
        const std::vector<std::string> exportCommand = {olvenar, "export", json};
        const std::vector<std::string> floorCommand = {self, "--floor-process", tubeFile};
        // The floor's tube comes from the program's own text, and must write it again.
        floorwriter::Tube tube;
        const bool made = processtiming::runOnce(exportCommand, ours).ok &&
                          floorwriter::tubeFromText(fileText(ours), primitive == 1,
                                                    static_cast<uint32_t>(values.radialDivisions), tube) &&
                          floorwriter::saveTube(tube, tubeFile) && processtiming::runOnce(floorCommand, floors).ok;
        if (!made || fileText(ours) != fileText(floors)) {
            std::printf("whole programs, %s: the floor process does not write the export's text; no ratio\n",
                        kPrimitiveNames[primitive]);
            continue;
        }
        for (const std::string& output : {std::string("/dev/null"), std::string("file")}) {
            const bool toNull = output == "/dev/null";
            const processtiming::Pair best =
                processtiming::fastestInTurn(exportCommand, floorCommand, toNull ? "/dev/null" : ours, runs);
            // The floor's file is written where the export's was, over the same number of bytes.
            if (!best.a.ok || !best.b.ok) {
                std::printf("whole programs, %s to %s: a run failed\n", kPrimitiveNames[primitive], output.c_str());
                continue;
            }
            std::printf("export vs floor, whole program to %s, Large1000/%s: %.2fx wall (%.1f vs %.1f ms), "
                        "%.2fx cpu (%.1f vs %.1f ms), least of %d runs each\n",
                        toNull ? "/dev/null" : ("a file in " + work.parent_path().string()).c_str(),
                        kPrimitiveNames[primitive], best.a.wallSeconds / best.b.wallSeconds, best.a.wallSeconds * 1e3,
                        best.b.wallSeconds * 1e3, best.a.cpuSeconds / best.b.cpuSeconds, best.a.cpuSeconds * 1e3,
                        best.b.cpuSeconds * 1e3, runs);
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
}

// --floor-process TUBE: the floor as a program of its own, writing the tube's text to standard output.
int floorProcess(const char* tubeFile) {
    floorwriter::Tube tube;
    if (!floorwriter::loadTube(tubeFile, tube)) {
        std::fprintf(stderr, "olvenar_bench: cannot read %s\n", tubeFile);
        return 2;
    }
    return floorwriter::writeTubeTo(tube, 1) ? 0 : 1;
}

// Keeps each benchmark's mean time per iteration for the ratios printed at the end; of a
// benchmark run several times, the least (the machine is shared: other work only adds time).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0) continue;
            const double time = run.real_accumulated_time / static_cast<double>(run.iterations);
            const auto [at, made] = seconds.emplace(run.run_name.function_name, time);
            if (!made && time < at->second) at->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

// Runs of each export and floor benchmark: the ratios take the least.
constexpr int kRepetitions = 3;

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--floor-process") == 0) return floorProcess(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Measured first, while this program is still small: a child's peak counts the memory it
    // had before it started the other program.
    reportExportMemory();
    std::string error;
    if (!setUp(error)) {
        std::fprintf(stderr, "olvenar_bench: %s\n", error.c_str());
        return 1;
    }
    const bool same = baselineWritesTheSameText();
    std::printf("vsnprintf baseline writes the same text as the export: %s\n",
                same ? "yes" : "NO (the ratios below compare different texts)");
    const bool floorSame = makeFloorTubes();
    std::printf("floor (fixed-four-digit writer, no geometry) writes the same text as the export: %s\n",
                floorSame ? "yes" : "NO (the floor ratios below compare different texts)");

    for (bool large : {true, false}) {
        for (int32_t primitive = 0; primitive < 4; ++primitive) {
            const std::string what = std::string(large ? "Large1000/" : "Default/") + kPrimitiveNames[primitive];
            benchmark::RegisterBenchmark(("Export/" + what).c_str(), exportBenchmark, large, primitive)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(kRepetitions);
            benchmark::RegisterBenchmark(("ExportVsnprintf/" + what).c_str(), vsnprintfBenchmark, large, primitive)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(kRepetitions);
        }
    }
    for (int32_t primitive = 0; primitive < 2; ++primitive) {
        const std::string what = std::string("Large1000/") + kPrimitiveNames[primitive];
        benchmark::RegisterBenchmark(("ExportToDevNull/" + what).c_str(), exportToNullBenchmark, primitive)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions);
        benchmark::RegisterBenchmark(("FloorToDevNull/" + what).c_str(), floorToNullBenchmark, primitive)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions);
    }
    // The mesh2 has no vsnprintf copy: its figure stands beside the smooth triangles' of the same object.
    for (bool large : {true, false})
        benchmark::RegisterBenchmark(large ? "Export/Large1000/Mesh" : "Export/Default/Mesh", exportBenchmark, large,
                                     int32_t{4})
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WireFrame/Large1000/Complex", wireFrameBenchmark)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WireFramePlain/Large1000/Complex", plainWireFrameBenchmark)
        ->Unit(benchmark::kMillisecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    // Ratio = baseline time / plug-in time: above 1 the plug-in is faster.
    double exportSeconds = 0.0, baselineSeconds = 0.0;
    for (const auto& [name, time] : reporter.seconds) {
        if (name.rfind("Export/", 0) != 0) continue;
        const auto other = reporter.seconds.find("ExportVsnprintf/" + name.substr(7));
        if (other == reporter.seconds.end()) continue;
        std::printf("export vs vsnprintf, %s: %.2fx\n", name.substr(7).c_str(), other->second / time);
        if (name.rfind("Export/Large1000/", 0) == 0) {
            exportSeconds += time;
            baselineSeconds += other->second;
        }
    }
    if (exportSeconds > 0.0) std::printf("export vs vsnprintf: %.2fx\n", baselineSeconds / exportSeconds);
    const auto wire = reporter.seconds.find("WireFrame/Large1000/Complex");
    const auto plain = reporter.seconds.find("WireFramePlain/Large1000/Complex");
    if (wire != reporter.seconds.end() && plain != reporter.seconds.end())
        std::printf("wire-frame vs plain loop without trace: %.2fx\n", plain->second / wire->second);
    // Ratio = export time / floor time: the export's cost as a multiple of the least it could be.
    for (int32_t primitive = 0; primitive < 2; ++primitive) {
        const std::string what = std::string("Large1000/") + kPrimitiveNames[primitive];
        const auto ours = reporter.seconds.find("ExportToDevNull/" + what);
        const auto floor = reporter.seconds.find("FloorToDevNull/" + what);
        if (ours != reporter.seconds.end() && floor != reporter.seconds.end())
            std::printf("export vs floor, in this process to /dev/null, %s: %.2fx (%.1f vs %.1f ms)\n", what.c_str(),
                        ours->second / floor->second, ours->second * 1e3, floor->second * 1e3);
    }
    reportProcessRatios();
    benchmark::Shutdown();
    pluginHost.unload();
    return 0;
}
