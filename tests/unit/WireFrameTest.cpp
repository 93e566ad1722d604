// The wire-frame handed to the host's views: counts, the order of the calls, the rings and
// their running angle, and the trace line per sample.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tests/unit/TubeTestObject.h"

namespace {

using olvenar::OlvenarObject;
using tubetest::TubeValues;
using tubetest::Vec3;

// One call the object made to a receiver. A vector call fills p and leaves from and to at 0, and
// an edge call leaves p at its default, so isVector must be read first. An edge names its ends by
// vector number, counted from 0 in the order the vectors are handed over.
struct Call {
    bool isVector;
    Vec3 p;
    int32_t from, to;
};

// Everything one object handed over, with both kinds of call in a single list so that their
// interleaving can be checked.
struct Collected {
    // Both start at -1, which no test expects, so a count that is never written fails even where 0
    // is the right answer.
    int32_t vectors = -1, edges = -1;  // what getWireFrameCounts reported
    std::vector<Call> calls;
    size_t vectorCalls() const {
        size_t n = 0;
        for (const Call& c : calls) n += c.isVector ? 1 : 0;
        return n;
    }
    // The vectors without the edges between them, so an index here is the same number an edge uses
    // for its ends.
    std::vector<Vec3> points() const {
        std::vector<Vec3> result;
        for (const Call& c : calls)
            if (c.isVector) result.push_back(c.p);
        return result;
    }
    std::vector<std::pair<int32_t, int32_t>> edgeList() const {
        std::vector<std::pair<int32_t, int32_t>> result;
        for (const Call& c : calls)
            if (!c.isVector) result.emplace_back(c.from, c.to);
        return result;
    }
};

// The receivers get the address given to buildWireFrame back as target. It must therefore point to
// a Collected, since the cast checks nothing.
void OLV_CALL addVector(void* target, double x, double y, double z) {
    static_cast<Collected*>(target)->calls.push_back({true, {x, y, z}, 0, 0});
}
void OLV_CALL addEdge(void* target, int32_t from, int32_t to) {
    static_cast<Collected*>(target)->calls.push_back({false, {}, from, to});
}

// Asks for the counts before building, so a test can hold what was announced against what then
// arrived.
Collected collect(OlvenarObject& object) {
    Collected out;
    object.getWireFrameCounts(&out.vectors, &out.edges);
    object.buildWireFrame(&out, addVector, addEdge);
    return out;
}

// Sets the defaults first and then loads the values over them through the stored form, so values
// that the setters might not accept can be tried too.
Collected collect(const TubeValues& values) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    tubetest::load(object, values);
    return collect(object);
}

Collected collectDefault(int32_t mode) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    object.setWireFrameMode(mode);
    return collect(object);
}

TEST(WireFrame, DefaultObjectCountsAndCallsInEveryMode) {
    struct Case {
        int32_t mode;
        int32_t vectors, edges;
    };
    // The curve has 18 samples joined by 17 edges. Six ring points per sample give 18 + 18 * 6 =
    // 126 vectors, and the rings add 108 edges: 17 + 108 = 125. Complex also joins neighbouring
    // rings with 17 * 6 = 102 lines, giving 227.
    for (const Case& c : {Case{olvenar::UltraSimple, 18, 17}, Case{olvenar::Simple, 126, 125},
                          Case{olvenar::Complex, 126, 227}}) {
        // Taking the trace lines also empties the record, so lines from one case do not pile up
        // into the next.
        platform::takeTraceLines();
        const Collected w = collectDefault(c.mode);
        EXPECT_EQ(w.vectors, c.vectors);
        EXPECT_EQ(w.edges, c.edges);
        EXPECT_EQ(w.vectorCalls(), static_cast<size_t>(c.vectors));
        EXPECT_EQ(w.calls.size() - w.vectorCalls(), static_cast<size_t>(c.edges));
    }
    platform::takeTraceLines();
}

TEST(WireFrame, CurveFirstThenRingByRing) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    const std::vector<Vec3> samples = tubetest::curveSamples(object);
    const Collected w = collect(object);
    platform::takeTraceLines();
    ASSERT_EQ(w.calls.size(), 126u + 227u);

    // 18 sample vectors, then the 17 curve edges.
    for (size_t i = 0; i < 18; ++i) {
        ASSERT_TRUE(w.calls[i].isVector);
        // Compared without a tolerance: the wire-frame has to hand out exactly the values
        // curveSample returns.
        EXPECT_EQ(w.calls[i].p.x, samples[i].x);
        EXPECT_EQ(w.calls[i].p.y, samples[i].y);
        EXPECT_EQ(w.calls[i].p.z, samples[i].z);
    }
    for (int32_t i = 0; i < 17; ++i) {
        const Call& c = w.calls[18 + static_cast<size_t>(i)];
        ASSERT_FALSE(c.isVector);
        EXPECT_EQ(c.from, i);
        EXPECT_EQ(c.to, i + 1);
    }
    // Per sample: its 6 ring vectors, its 6 ring edges, then 6 lines to the next ring.
    size_t at = 35;
    // The walk starts behind the 18 + 17 = 35 curve calls. Seventeen samples take 18 calls each
    // and the last takes 12, so it ends at 35 + 306 + 12 = 353, which is 126 + 227.
    for (int32_t j = 0; j < 18; ++j) {
        for (int k = 0; k < 6; ++k) ASSERT_TRUE(w.calls[at++].isVector) << j;
        const int32_t ring = 18 + 6 * j;
        for (int32_t k = 0; k < 6; ++k, ++at) {
            ASSERT_FALSE(w.calls[at].isVector);
            // The sixth edge closes the ring by running from its last point back to its first, as
            // 23 to 18 in ring 0.
            EXPECT_EQ(w.calls[at].from, k == 5 ? ring + 5 : ring + k);
            EXPECT_EQ(w.calls[at].to, k == 5 ? ring : ring + k + 1);
        }
        // The last ring has no next ring to be joined to.
        if (j == 17) continue;
        for (int32_t k = 0; k < 6; ++k, ++at) {
            ASSERT_FALSE(w.calls[at].isVector);
            EXPECT_EQ(w.calls[at].from, ring + k);
            // This end belongs to the next ring, whose vectors have not been handed over yet. An
            // edge may thus name a later vector, and its range can be judged only against the
            // final count.
            EXPECT_EQ(w.calls[at].to, ring + 6 + k);
        }
    }
    EXPECT_EQ(at, w.calls.size());
    const auto edges = w.edgeList();
    // Past the curve's edges 0 to 16, edges 17 to 22 are ring 0, and edge 23 is its first line to
    // ring 1.
    EXPECT_EQ(edges[17], std::make_pair(18, 19));
    EXPECT_EQ(edges[22], std::make_pair(23, 18));
    EXPECT_EQ(edges[23], std::make_pair(18, 24));
}

TEST(WireFrame, RingPointsLieAroundTheirSample) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    // With equal radii the ring is a circle, so each point is 1.5 from its sample whatever the
    // ring's angle or frame.
    object.setRadiusX(1.5);
    object.setRadiusY(1.5);
    const Collected w = collect(object);
    platform::takeTraceLines();
    const std::vector<Vec3> p = w.points();
    for (size_t j = 0; j < 18; ++j) {
        for (size_t k = 0; k < 6; ++k) {
            const Vec3 d = p[18 + 6 * j + k] - p[j];
            EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 1.5, 1e-12) << j << " " << k;
        }
    }
}

TEST(WireFrame, RingAngleKeepsCountingFromRingToRing) {
    // Along +z the frame is the identity, so a ring point is s + (sin φ · rx, cos φ · ry, 0).
    TubeValues v;
    v.points = {{0, 0, 0}, {0, 0, 10}};
    v.resolution = 2;
    // The radii differ so that swapped axes would show: at φ = 0 the offset is (0, 3, 0).
    v.radiusX = 1.0;
    v.radiusY = 3.0;
    v.radialDivisions = 7;
    v.wireFrameMode = olvenar::Simple;
    const Collected w = collect(v);
    platform::takeTraceLines();
    const std::vector<Vec3> p = w.points();
    const size_t s = 6;
    ASSERT_EQ(p.size(), s + s * 7);
    const double toRadians = 3.141592653589793 / 180.0;
    for (size_t j = 0; j < s; ++j) {
        for (size_t k = 0; k < 7; ++k) {
            // The step is a whole number of degrees, 360 / 7 cut to 51, so a ring covers only 357.
            // The next ring goes on from there: ring 1 starts at 357 degrees with d.x = sin 357° ≈
            // -0.052, where a restarted angle would give 0. Divisors of 360, such as the default
            // 6, hide this.
            const double phi = (357.0 * static_cast<double>(j) + 51.0 * static_cast<double>(k)) * toRadians;
            const Vec3 d = p[s + 7 * j + k] - p[j];
            EXPECT_NEAR(d.x, std::sin(phi) * 1.0, 1e-12) << j << " " << k;
            EXPECT_NEAR(d.y, std::cos(phi) * 3.0, 1e-12) << j << " " << k;
            EXPECT_NEAR(d.z, 0.0, 1e-12);
        }
    }
}

TEST(WireFrame, NoRingPointsGiveTheCurveAloneInEveryMode) {
    // Negative divisions must act like 0 and not reduce the counts below those of the curve.
    for (int32_t divisions : {0, -1, -7}) {
        for (int32_t mode : {olvenar::UltraSimple, olvenar::Simple, olvenar::Complex}) {
            TubeValues v = tubetest::defaults();
            v.radialDivisions = divisions;
            v.wireFrameMode = mode;
            const Collected w = collect(v);
            EXPECT_EQ(w.vectors, 18);
            EXPECT_EQ(w.edges, 17);
            EXPECT_EQ(w.vectorCalls(), 18u);
            EXPECT_EQ(w.calls.size(), 35u);
        }
    }
    platform::takeTraceLines();
}

TEST(WireFrame, AnObjectWithoutCurveGivesNothing) {
    // No points at all, with a usable resolution; the second object has points but a resolution of
    // 0. Either one alone leaves no curve.
    TubeValues none;
    none.resolution = 3;
    TubeValues flat = tubetest::defaults();
    flat.resolution = 0;
    for (const TubeValues& v : {none, flat}) {
        platform::takeTraceLines();
        const Collected w = collect(v);
        EXPECT_EQ(w.vectors, 0);
        EXPECT_EQ(w.edges, 0);
        EXPECT_TRUE(w.calls.empty());
        EXPECT_TRUE(platform::takeTraceLines().empty());
    }
}

TEST(WireFrame, ACountBeyondInt32IsReportedAsNothing) {
    TubeValues v;
    v.points = {{0, 0, 0}};
    v.resolution = 1000000000;  // 2·10^9 samples fit, but not their 3 ring points each
    v.radialDivisions = 3;
    v.wireFrameMode = olvenar::Simple;
    // The vectors would number 2·10^9 + 6·10^9 = 8·10^9, above the int32_t limit of 2147483647.
    // Building has to give up as well, before its first call, to agree with the reported 0.
    const Collected w = collect(v);
    EXPECT_EQ(w.vectors, 0);
    EXPECT_EQ(w.edges, 0);
    EXPECT_TRUE(w.calls.empty());
}

// Counts the calls without keeping them, so that it allocates nothing itself.
struct CallCounter {
    int64_t vectors = 0, edges = 0;
    // Stays at -1 until an edge arrives.
    int32_t highestEdgeEnd = -1;
    static void OLV_CALL vector(void* target, double, double, double) { ++static_cast<CallCounter*>(target)->vectors; }
    static void OLV_CALL edge(void* target, int32_t from, int32_t to) {
        auto* self = static_cast<CallCounter*>(target);
        ++self->edges;
        self->highestEdgeEnd = std::max({self->highestEdgeEnd, from, to});
    }
};

TEST(WireFrame, MissingHostFunctionsAreNotCalled) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    platform::takeTraceLines();
    // One receiver missing: the other is never called and no work is done.
    CallCounter counter;
    object.buildWireFrame(&counter, CallCounter::vector, nullptr);
    object.buildWireFrame(&counter, nullptr, CallCounter::edge);
    object.buildWireFrame(&counter, nullptr, nullptr);
    EXPECT_EQ(counter.vectors, 0);
    EXPECT_EQ(counter.edges, 0);
    // An empty trace shows that the samples were not even walked, since each one would have
    // written a line.
    EXPECT_TRUE(platform::takeTraceLines().empty());
    // Missing count pointers are skipped; the one given is still written.
    int32_t edges = -1;
    object.getWireFrameCounts(nullptr, &edges);
    object.getWireFrameCounts(nullptr, nullptr);
    EXPECT_EQ(edges, 17 + 18 * 6 + 17 * 6);
    int32_t vectors = -1;
    object.getWireFrameCounts(&vectors, nullptr);
    EXPECT_EQ(vectors, 18 + 18 * 6);
}

// Whatever memory there is, the counts reported are the calls made: the wire-frame of a long
// curve needs no storage that grows with the curve.
TEST(WireFrame, CountsHoldWithoutMemoryForTheWholeCurve) {
    TubeValues v;
    v.points = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 5}};
    v.resolution = 2000;  // 10000 samples: 240000 bytes as one array
    v.radialDivisions = 3;
    v.wireFrameMode = olvenar::Complex;
    OlvenarObject object(nullptr);
    object.setDefaults();
    tubetest::load(object, v);
    int32_t vectors = 0, edges = 0;
    CallCounter counter;
    // The trace line per sample must not need new memory either: let the kept trace grow first.
    platform::debugOutput(std::string(std::size_t{1} << 20, '.').c_str());
    platform::takeTraceLines();
    // Below the 240000 bytes of a whole-curve array, so such an allocation would be refused. The
    // limit covers only the two calls under test.
    tubetest::allocationLimit = 100000;
    object.getWireFrameCounts(&vectors, &edges);
    object.buildWireFrame(&counter, CallCounter::vector, CallCounter::edge);
    // The limit is shared by the whole program, so it is raised again before the checks, whose
    // failure messages may allocate.
    tubetest::allocationLimit = std::size_t{1} << 30;
    platform::takeTraceLines();
    EXPECT_EQ(vectors, 10000 + 10000 * 3);
    EXPECT_EQ(counter.vectors, vectors);
    EXPECT_EQ(counter.edges, edges);
    // Edges must reach the last vector, number 39999, and not go past it.
    EXPECT_EQ(counter.highestEdgeEnd, vectors - 1);
}

TEST(WireFrame, CountsEqualCallsForRandomObjects) {
    // The fixed seed repeats the same objects on each run with the same library, so the trial
    // number in a failure message is enough to find the object again.
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    for (int trial = 0; trial < 400; ++trial) {
        TubeValues v;
        const int points = std::uniform_int_distribution<int>(0, 12)(random);
        for (int i = 0; i < points; ++i) v.points.push_back({coordinate(random), coordinate(random), coordinate(random)});
        v.resolution = std::uniform_int_distribution<int>(-1, 6)(random);
        v.radialDivisions = std::uniform_int_distribution<int>(-1, 9)(random);
        v.wireFrameMode = std::uniform_int_distribution<int>(-1, 3)(random);  // damaged modes too
        v.radiusX = coordinate(random);
        v.radiusY = coordinate(random);
        v.crossSectionRotation = std::uniform_int_distribution<int>(-360, 360)(random);
        const Collected w = collect(v);
        const size_t vectors = w.vectorCalls();
        ASSERT_EQ(static_cast<size_t>(w.vectors), vectors) << trial;
        ASSERT_EQ(static_cast<size_t>(w.edges), w.calls.size() - vectors) << trial;
        // Checked after building, because lines between rings point ahead to vectors that come
        // later.
        for (const auto& [from, to] : w.edgeList()) {
            ASSERT_GE(from, 0) << trial;
            ASSERT_LT(from, w.vectors) << trial;
            ASSERT_GE(to, 0) << trial;
            ASSERT_LT(to, w.vectors) << trial;
        }
        platform::takeTraceLines();
    }
}

TEST(WireFrame, WritesOneTraceLinePerSample) {
    if (!platform::traceIsRecorded()) GTEST_SKIP() << "this platform's debug output is not kept";
    // UltraSimple draws no rings, yet it writes the same line for each sample as Complex.
    for (int32_t mode : {olvenar::UltraSimple, olvenar::Complex}) {
        platform::takeTraceLines();
        collectDefault(mode);
        const std::vector<std::string> lines = platform::takeTraceLines();
        ASSERT_EQ(lines.size(), 18u);
        // rx is the tangent's angle from +z and rz its heading from +y towards +x. Here dx and dy
        // are both negative, so the heading lies in the third quadrant: 180 + atan(0.0640 /
        // 0.0881) ≈ 180 + 36 = 216.
        EXPECT_EQ(lines[0], "dx:-0.0640 dy:-0.0881 dz:0.0123 rx:83.5292 ry:0.0000 rz:216.0000\n");
    }
    // Along +x, and the last sample's tangent comes from the sample before it.
    TubeValues v;
    v.points = {{0, 0, 0}, {6, 0, 0}};
    v.resolution = 2;
    platform::takeTraceLines();
    collect(v);
    const std::vector<std::string> lines = platform::takeTraceLines();
    ASSERT_EQ(lines.size(), 6u);
    // A tangent along +x is a quarter turn from +z and its heading a quarter turn from +y, hence
    // 90 for both rx and rz.
    EXPECT_EQ(lines[0], "dx:0.1250 dy:0.0000 dz:0.0000 rx:90.0000 ry:0.0000 rz:90.0000\n");
    EXPECT_EQ(lines[5], lines[4]);
}

}  // namespace
