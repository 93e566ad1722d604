// The POV-Ray export and the wire-frame of large objects, through the descriptor as the host
// calls them, each against a plain baseline measured in the same run.
//
// The export baseline is the tests' straightforward reference export (tests/support) over the
// plug-in's own curve samples and ring points, formatting every piece with the C library's
// vsnprintf; it writes the same bytes (checked before the benchmarks run), so the ratio is the
// price or gain of the plug-in's own formatter, text path and window of rings. The wire-frame's
// limit makes the same host calls and takes the portable sine and cosine of the same ring angles.
//
// The floor is what the machine needs to write the same bytes at all: a trivial fixed-four-digit
// writer of the same lines from ring points read back beforehand (FloorWriter.h). The export is
// set beside it in this process, both written to /dev/null, and as whole programs (`olvenar
// export` and this program's --floor-process) to /dev/null and to a file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchRunner.h"
#include "bench/FloorWriter.h"
#include "bench/MeshFloor.h"
#include "bench/ProcessTiming.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/scene/PovScene.h"
#include "host/plugin/ReferenceHost.h"
#include "host/bspline/StoredForm.h"
#include "host/scene/TextTarget.h"
#include "Olvenar/OlvenarObject.h"
#include "Olvenar/PortableMath.h"
#include "Olvenar/VectorMath.h"
#include "platform/Platform.h"
#include "tests/support/ByteStream.h"
#include "tests/support/ReferenceExport.h"

namespace {

using benchrunner::programFolder;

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

// The plug-in's own object with the values, for its curve and ring arithmetic.
std::unique_ptr<olvenar::OlvenarObject> pluginObject(const host::BSplineValues& o) {
    auto object = std::make_unique<olvenar::OlvenarObject>(nullptr);
    testsupport::ByteStream stream(host::encodeStoredForm(o));
    object->enterStreamOperation(testsupport::ByteStream::read, &stream, 0);
    object->readData();
    return object;
}

// The export of an object with flags 0: the tests' reference export over the plug-in's own
// samples and ring points, each piece formatted with vsnprintf.
void exportObject(const olvenar::OlvenarObject& o, const char* name, TextFn fn, void* context) {
    testsupport::TubeInput tube;
    for (int32_t i = 0; i < o.sampleCount(); ++i) {
        const olvenar::Vec3 p = o.curveSample(i);
        tube.samples.push_back({p.x, p.y, p.z});
    }
    tube.radialDivisions = o.getRadialDivisions();
    tube.radiusX = o.getRadiusX();
    tube.radiusY = o.getRadiusY();
    tube.primitive = o.getPrimitive();
    tube.atan2 = olvenar::portableAtan2;
    tube.ringPoint = [&o](const testsupport::Point& sample, double tilt, double heading, double phi) {
        olvenar::RotationXYZ frame;
        olvenar::OlvenarObject::ringFrame(frame, tilt, heading);
        const olvenar::Vec3 p = o.ringPoint({sample.x, sample.y, sample.z}, frame, phi);
        return testsupport::Point{p.x, p.y, p.z};
    };
    testsupport::referenceExport(tube, name, fn, context);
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
    const auto object = baseline::pluginObject(large ? largeValues : defaultValues);
    host::TextCount total;
    for (auto _ : state) {
        host::TextCount count;
        baseline::exportObject(*object, "BSpline001", host::countText, &count);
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

floorwriter::Mesh floorMesh;  // the large object's Mesh export, read back from its text

void meshFloorToNullBenchmark(benchmark::State& state) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state)
        floorwriter::writeMesh(floorMesh, [&](const char* block, size_t length) {
            benchmark::DoNotOptimize(::write(null, block, length));
        });
    close(null);
}

// The floor's tubes and mesh from the export's text, and the check that the floor writes that
// text again.
bool makeFloorTubes() {
    bool same = true;
    {
        std::string text, again;
        pluginHost.objectType().exportObject(objectFor(true, 4)->pluginObject, &text, "BSpline001", host::appendText);
        if (floorwriter::meshFromText(text, floorMesh))
            floorwriter::writeMesh(floorMesh, [&](const char* block, size_t length) { again.append(block, length); });
        if (again != text) {
            std::printf("floor text differs from the export: large object, Mesh\n");
            same = false;
        }
    }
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

// The limit of the wire-frame: the same host calls, in the same order, and the portable sine and
// cosine of the same ring angles (what no wire-frame of these rings can do without).
void wireFrameLimit(const host::BSplineValues& o, void* target, AddVectorFn addVector, AddEdgeFn addEdge) {
    const int32_t n = static_cast<int32_t>((o.points.size() + 1) * static_cast<size_t>(o.resolution));
    const int32_t d = o.radialDivisions;
    const int64_t q = 360 / d;
    for (int32_t i = 0; i < n; ++i) addVector(target, i, 0.0, 0.0);
    for (int32_t i = 0; i + 1 < n; ++i) addEdge(target, i, i + 1);
    for (int32_t j = 0; j < n; ++j) {
        const int32_t ring = n + j * d;
        for (int32_t k = 0; k < d; ++k) {
            const double phi = static_cast<double>((static_cast<int64_t>(j) * d + k) * q);
            const double theta = phi * olvenar::kPi / 180.0 + o.crossSectionRotation * olvenar::kPi / 180.0;
            double sine = 0.0, cosine = 0.0;
            olvenar::portableSinCos(theta, sine, cosine);
            addVector(target, sine * o.radiusX, cosine * o.radiusY, 0.0);
        }
        for (int32_t k = 1; k < d; ++k) addEdge(target, ring + k - 1, ring + k);
        addEdge(target, ring + d - 1, ring);
        if (j + 1 < n)
            for (int32_t k = 0; k < d; ++k) addEdge(target, ring + k, ring + d + k);
    }
}

void plainWireFrameBenchmark(benchmark::State& state) {
    objectFor(true, 0);
    CallCount total;
    // Opaque to the optimiser, like the plug-in's calls into the host: nothing may be left out.
    AddVectorFn addVector = countVector;
    AddEdgeFn addEdge = countEdge;
    benchmark::DoNotOptimize(addVector);
    benchmark::DoNotOptimize(addEdge);
    for (auto _ : state) wireFrameLimit(largeValues, &total, addVector, addEdge);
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
            baseline::exportObject(*baseline::pluginObject(large ? largeValues : defaultValues), "BSpline001",
                                   host::appendText, &copy);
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
// Peak resident size in KiB of `olvenar export ARGUMENTS` with its output thrown away; -1 on failure.
long exportPeakKiB(const std::string& olvenar, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {olvenar, "export"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const benchrunner::ChildRun run = benchrunner::runChild(words);
    return run.ok ? run.peakKiB : -1;
}

// The default object against a 100,000-point coil of resolution 10 (1,000,010 samples) with 3
// ring points, for every primitive: the export is streamed, so its peak must not grow with the
// object. The same object exported as a reference only (flags 8, no geometry) shows what
// loading it costs the command line by itself.
void reportExportMemory() {
    const std::string olvenar = programFolder() + "/olvenar";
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

// Runs of each export and floor benchmark: the ratios take the least.
constexpr int kRepetitions = 3;

bool setUpAndRegister(std::string& error) {
    if (!setUp(error)) return false;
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
    benchmark::RegisterBenchmark("ExportToDevNull/Large1000/Mesh", exportToNullBenchmark, int32_t{4})
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions);
    benchmark::RegisterBenchmark("FloorToDevNull/Large1000/Mesh", meshFloorToNullBenchmark)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions);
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
    benchmark::RegisterBenchmark("WireFrame/Large1000/Complex", wireFrameBenchmark)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions);
    benchmark::RegisterBenchmark("WireFrameLimit/Large1000/Complex", plainWireFrameBenchmark)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions);
    return true;
}

void printRatios(const benchrunner::LeastSeconds& seconds) {
    // Ratio = baseline time / plug-in time: above 1 the plug-in is faster.
    double exportSeconds = 0.0, baselineSeconds = 0.0;
    for (const auto& [name, time] : seconds) {
        if (name.rfind("Export/", 0) != 0) continue;
        const auto other = seconds.find("ExportVsnprintf/" + name.substr(7));
        if (other == seconds.end()) continue;
        std::printf("export vs vsnprintf, %s: %.2fx\n", name.substr(7).c_str(), other->second / time);
        if (name.rfind("Export/Large1000/", 0) == 0) {
            exportSeconds += time;
            baselineSeconds += other->second;
        }
    }
    if (exportSeconds > 0.0) std::printf("export vs vsnprintf: %.2fx\n", baselineSeconds / exportSeconds);
    benchrunner::printRatio(seconds, "WireFrame/Large1000/Complex", "WireFrameLimit/Large1000/Complex",
                            "buildWireFrame vs its limit (the same host calls and ring sines and cosines)");
    // Ratio = export time / floor time: the export's cost as a multiple of the least it could be.
    for (int32_t primitive : {0, 1, 4}) {
        const std::string what = std::string("Large1000/") + kPrimitiveNames[primitive];
        const auto ours = seconds.find("ExportToDevNull/" + what);
        const auto floor = seconds.find("FloorToDevNull/" + what);
        if (ours != seconds.end() && floor != seconds.end())
            std::printf("export vs floor, in this process to /dev/null, %s: %.2fx (%.1f vs %.1f ms)\n", what.c_str(),
                        ours->second / floor->second, ours->second * 1e3, floor->second * 1e3);
    }
    if (benchrunner::wholeRun()) reportProcessRatios();
    pluginHost.unload();
}

const benchrunner::ModeRegistration floorMode("--floor-process", floorProcess);
const benchrunner::PartRegistration memoryPart({0, [](std::string&) { reportExportMemory(); return true; }, nullptr});
const benchrunner::PartRegistration exportPart({1, setUpAndRegister, printRatios});

}  // namespace
