// The POV-Ray export of one object: headers, the streamed tube surface, spheres and boxes,
// the trailer, and the piece boundaries of the text handed to the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Olvenar/PortableMath.h"
#include "tests/support/ReferenceExport.h"
#include "tests/support/TextRecord.h"
#include "tests/unit/TubeTestObject.h"

// Work storage beyond 1 GiB (or tubetest::allocationLimit) is refused, as by a host whose
// memory is exhausted: objects whose export would need more must still produce well-formed
// text. (Only this test program.)
// The deletes free what this new took from malloc.
#if defined(__GNUC__) && !defined(__clang__)
#  pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// A qualified definition needs an earlier declaration in its namespace, so code outside this file
// can read or change the limit. The shift is done in size_t, and 2^30 bytes is 1073741824.
std::size_t tubetest::allocationLimit = std::size_t{1} << 30;
// Replaces the allocation function for the whole program, so the strings and vectors of the tests
// and of the test framework come through here too. The limit applies to each request by itself,
// not to a running total, and a request of exactly the limit is still tried.
void* operator new(std::size_t size) {
    if (size > tubetest::allocationLimit) throw std::bad_alloc();
    // A size of 0 asks malloc for 1 byte: malloc(0) may return null, which would be taken for
    // exhausted memory, while operator new has to return a non-null pointer.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// Has to stay paired with the malloc above. A null pointer needs no test, since free ignores it.
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced as well, because the compiler may call either one for the same
// object. The size is not needed by free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using olvenar::OlvenarObject;
using tubetest::FakeHost;
using tubetest::TubeValues;
using tubetest::Vec3;

// The text names the class and not the exported object, so it stays the same whatever name an
// export is given. Its line feed is part of it, because the recorded lines keep theirs.
const char* const kTrailer = "// object OlvenarObject exported\n";

bool allFinite(const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos;
}

// What one export left behind. The host is kept along with the text so that a test can still look
// at the queries it received.
struct Exported {
    // Starts at a value that no test expects, so a result that was not stored cannot pass for the
    // 0 of a reference or the 1 of a full export.
    int32_t result = -1;
    std::vector<std::string> pieces;
    std::vector<std::string> lines;
    FakeHost host;
};

// Exports an object with the given values (or the defaults) and flags under `name`.
Exported exportWith(const TubeValues* values, int32_t primitive, uint32_t flags = 0,
                    const char* name = "BSpline001") {
    // Declared before the object, which is given a pointer to this host's context: locals are
    // destroyed in reverse order, so the object goes first.
    Exported out;
    OlvenarObject object(&out.host.context);
    // The order matters: defaults first, then the values of the case over them, then the primitive
    // and the flags, so that the arguments decide whatever was loaded before.
    object.setDefaults();
    if (values != nullptr) tubetest::load(object, *values);
    object.setPrimitive(primitive);
    object.flags = flags;
    // Entered after all the setting up and directly before the export, so that the recorded pieces
    // are those of exportObject.
    out.host.enterText();
    out.result = object.exportObject(name);
    out.pieces = out.host.pieces();
    out.lines = out.host.lines();
    return out;
}

// A null set of values leaves the object as setDefaults made it.
Exported exportDefault(int32_t primitive, uint32_t flags = 0, const char* name = "BSpline001") {
    return exportWith(nullptr, primitive, flags, name);
}

// A straight tube between two points. The radii differ by default so that the two axes of a ring
// can be told apart in the text, and four divisions put the ring points at quarter turns, where
// the expected coordinates are easy to work out by hand.
TubeValues segment(const Vec3& from, const Vec3& to, int32_t resolution, double rx = 1.0, double ry = 2.0) {
    TubeValues v;
    v.points = {from, to};
    v.resolution = resolution;
    v.radiusX = rx;
    v.radiusY = ry;
    v.radialDivisions = 4;
    return v;
}

// ---- the default object, per primitive -------------------------------------------------------

struct DefaultCase {
    // Selects the export form and also which of the two counting rules below applies.
    int32_t primitive;
    // Header and trailer plus the primitives: 2 + 15 bands * 6 divisions * 2 triangles = 182 for
    // the surfaces, 2 + 17 = 19 for spheres and boxes.
    size_t lines;
    size_t pieces;  // header, 6 per k of 15 bands of D = 6 or 3 per sample of 17, trailer
    // The second and third lines are the first two primitives. For the surfaces they are the two
    // halves of one quad, so the third line begins with the last two corners of the second and
    // adds the fourth corner.
    const char* second;
    const char* third;
};

class DefaultObjectExport : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultObjectExport, WritesTheKnownLinesInItsPieces) {
    const DefaultCase& c = GetParam();
    const Exported e = exportDefault(c.primitive);
    EXPECT_EQ(e.result, 1);
    // Fatal on a mismatch, because the checks below index into the lines and would read past the
    // end of a shorter text.
    ASSERT_EQ(e.lines.size(), c.lines);
    EXPECT_EQ(e.pieces.size(), c.pieces);
    EXPECT_EQ(e.lines.front(), "merge {  // BSpline001\n");
    EXPECT_EQ(e.lines[1], c.second);
    EXPECT_EQ(e.lines[2], c.third);
    EXPECT_EQ(e.lines.back(), kTrailer);
    // The header is a single piece that carries its own line feed, so the first piece equals the
    // first line. The same holds for the trailer at the other end.
    EXPECT_EQ(e.pieces.front(), "merge {  // BSpline001\n");
    EXPECT_EQ(e.pieces.back(), kTrailer);
}

// The expected lines are compared character by character, blanks included. The two surface forms
// share their corner positions, the smooth one adding a normal after each, and the sphere and the
// box share their translations.
INSTANTIATE_TEST_SUITE_P(
    Primitives, DefaultObjectExport,
    ::testing::Values(
        DefaultCase{olvenar::Triangle, 182, 2 + 15 * 6 * 6,
                    "triangle { <14.8675, -0.1823, -1.9873>, <13.5325, 0.9269, -0.9936>, <14.8035, -0.2704, -1.9749>}\n",
                    "triangle { <13.5325, 0.9269, -0.9936>, <14.8035, -0.2704, -1.9749>, <13.4685, 0.8388, -0.9813>}\n"},
        DefaultCase{olvenar::SmoothTriangle, 182, 2 + 15 * 6 * 6,
                    "smooth_triangle { <14.8675, -0.1823, -1.9873>, <-0.0170, 0.0388, 0.1885>, "
                    "<13.5325, 0.9269, -0.9936>, <0.1265, -0.0743, 0.1257>, "
                    "<14.8035, -0.2704, -1.9749>, <-0.0384, 0.1336, 0.7541>}\n",
                    "smooth_triangle { <13.5325, 0.9269, -0.9936>, <0.1265, -0.0743, 0.1257>,"
                    "<14.8035, -0.2704, -1.9749>, <-0.0384, 0.1336, 0.7541>, "
                    "<13.4685, 0.8388, -0.9813>, <0.5189, -0.3109, 0.4713>}\n"},
        DefaultCase{olvenar::Sphere, 19, 2 + 17 * 3,
                    " sphere { <0.0, 0.0, 0.0>, 2.0000 rotate <83.5292, 0.0, 216.0000> "
                    "translate <15.0000, 0.0000, 0.0000> }\n",
                    " sphere { <0.0, 0.0, 0.0>, 2.0000 rotate <83.5292, 0.0, 216.0000> "
                    "translate <14.9360, -0.0881, 0.0123> }\n"},
        DefaultCase{olvenar::Box, 19, 2 + 17 * 3,
                    " box {<-1.0, -1.0, -1.0>, <1.0, 1.0, 1.0>  scale <2.0000, 2.0000, 1.0> "
                    "translate <15.0000, 0.0000, 0.0000> }\n",
                    " box {<-1.0, -1.0, -1.0>, <1.0, 1.0, 1.0>  scale <2.0000, 2.0000, 1.0> "
                    "translate <14.9360, -0.0881, 0.0123> }\n"}));

TEST(Export, TrianglePiecesFollowTheirSixPartPattern) {
    const Exported e = exportDefault(olvenar::Triangle);
    // The pieces of the first k, then the shape of every later group of six.
    ASSERT_GE(e.pieces.size(), 7u);
    EXPECT_EQ(e.pieces[1], "triangle { <14.8675, -0.1823, -1.9873>, ");
    EXPECT_EQ(e.pieces[2], "<13.5325, 0.9269, -0.9936>, ");
    EXPECT_EQ(e.pieces[3], "<14.8035, -0.2704, -1.9749>}\n");
    EXPECT_EQ(e.pieces[4], "triangle { <13.5325, 0.9269, -0.9936>, ");
    EXPECT_EQ(e.pieces[5], "<14.8035, -0.2704, -1.9749>, ");
    EXPECT_EQ(e.pieces[6], "<13.4685, 0.8388, -0.9813>}\n");
    // Leaves out the header at index 0 and the trailer at the last index. Writing the bound as i +
    // 1 < size avoids subtracting from an unsigned size.
    for (size_t i = 1; i + 1 < e.pieces.size(); ++i) {
        const std::string& piece = e.pieces[i];
        // Counts from the first piece after the header: piece 1 is part 0, piece 6 is part 5 and
        // piece 7 is part 0 again.
        const size_t part = (i - 1) % 6;
        const bool opens = part == 0 || part == 3;
        const bool closes = part == 2 || part == 5;
        // A search backwards from position 0 can match at the start alone, so this is a prefix
        // test. It is compared with a bool so that an opening in the wrong part fails as well as a
        // missing one.
        EXPECT_EQ(piece.rfind("triangle { <", 0) == 0, opens) << i << ": " << piece;
        // Both endings are three characters long, counting the line feed, so one length serves for
        // either.
        EXPECT_EQ(piece.substr(piece.size() - 3), closes ? ">}\n" : ">, ") << i << ": " << piece;
    }
}

TEST(Export, SmoothTrianglePieceFourEndsWithACommaAndNoBlank) {
    const Exported e = exportDefault(olvenar::SmoothTriangle);
    for (size_t i = 1; i + 1 < e.pieces.size(); ++i) {
        const std::string& piece = e.pieces[i];
        const size_t part = (i - 1) % 6;
        // Part 3 ends in two characters and the other parts in three, so the length compared below
        // is taken from the expected ending.
        const char* end = part == 3 ? ">," : (part == 2 || part == 5 ? ">}\n" : ">, ");
        EXPECT_EQ(piece.substr(piece.size() - std::string(end).size()), end) << i << ": " << piece;
        EXPECT_EQ(piece.rfind("smooth_triangle { <", 0) == 0, part == 0 || part == 3) << i;
    }
    EXPECT_EQ(e.pieces[4], "smooth_triangle { <13.5325, 0.9269, -0.9936>, <0.1265, -0.0743, 0.1257>,");
}

TEST(Export, SphereAndBoxLinesAreThreePiecesEach) {
    const Exported sphere = exportDefault(olvenar::Sphere);
    EXPECT_EQ(sphere.pieces[1], " sphere { <0.0, 0.0, 0.0>, 2.0000");
    EXPECT_EQ(sphere.pieces[2], " rotate <83.5292, 0.0, 216.0000>");
    EXPECT_EQ(sphere.pieces[3], " translate <15.0000, 0.0000, 0.0000> }\n");
    const Exported box = exportDefault(olvenar::Box);
    // The first piece of a box ends with a blank and the second begins with one, which gives the
    // two blanks before "scale" in the whole line.
    EXPECT_EQ(box.pieces[1], " box {<-1.0, -1.0, -1.0>, <1.0, 1.0, 1.0> ");
    EXPECT_EQ(box.pieces[2], " scale <2.0000, 2.0000, 1.0>");
    EXPECT_EQ(box.pieces[3], " translate <15.0000, 0.0000, 0.0000> }\n");
}

// ---- headers and flags -------------------------------------------------------------------------

TEST(Export, FlagsChooseTheHeader) {
    // Two exports that differ in flag 1 alone: the header changes, while the number and the text
    // of the later pieces have to stay the same.
    const Exported plain = exportDefault(olvenar::Triangle, 0);
    const Exported declared = exportDefault(olvenar::Triangle, 1);
    EXPECT_EQ(declared.result, 1);
    ASSERT_EQ(declared.pieces.size(), plain.pieces.size());
    EXPECT_EQ(declared.pieces.front(), "#declare BSpline001 = merge {\n");
    for (size_t i = 1; i < plain.pieces.size(); ++i) ASSERT_EQ(declared.pieces[i], plain.pieces[i]) << i;

    // Flag 8 decides over the others: 9 adds the declaring flag and 10 adds flag 2, and all three
    // values write one reference line with no trailer and return 0. The host is still asked for
    // the object information.
    for (uint32_t flags : {8u, 9u, 8u | 2u}) {
        const Exported reference = exportDefault(olvenar::SmoothTriangle, flags);
        EXPECT_EQ(reference.result, 0) << flags;
        ASSERT_EQ(reference.pieces.size(), 1u) << flags;
        EXPECT_EQ(reference.pieces[0], "  object { BSpline001 }\n");
        EXPECT_EQ(reference.host.infoQueries, 1);
    }
}

TEST(Export, AsksTheHostForObjectInformationBeforeWriting) {
    // Covers the full export and the short reference, since both have to ask before the first
    // piece goes out.
    for (uint32_t flags : {0u, 8u}) {
        const Exported e = exportDefault(olvenar::Sphere, flags);
        EXPECT_EQ(e.host.infoQueries, 1);
        EXPECT_EQ(e.host.piecesBeforeQuery, 0u);
        const ObjectInfo& info = e.host.lastInfo;
        // These numbers are written out instead of taken from sizeof, so they remain those of the
        // 32-bit record even in a build whose pointers are wider.
        EXPECT_EQ(info.size, 260);
        EXPECT_EQ(info.version, 102);
        EXPECT_EQ(info.objectKind, 0);
        EXPECT_EQ(info.typeBlockSize, 800);
        EXPECT_EQ(info.typeBlockVersion, 104);
        EXPECT_EQ(info.extraBlockSize, 6168);
        EXPECT_EQ(info.extraBlockVersion, 102);
        // The info examined here is the host's own record of the answer, while its block pointers
        // still point into the one that the export passed. They are therefore measured from that
        // address, which is used for arithmetic and not read through.
        const auto* base = reinterpret_cast<const uint8_t*>(e.host.lastInfoAddress);
        // Bytes 260 and 1060 of the 32-bit record; wider pointers move them on 64-bit builds.
        EXPECT_EQ(+info.typeBlock, base + offsetof(ObjectInfo, typeBlockSize));
        // Each block begins with its size field, so the offset of that field is where the block
        // pointer has to lead. The unary plus makes a temporary copy of the pointer, so that the
        // check does not bind a reference to the field itself.
        EXPECT_EQ(+info.extraBlock, base + offsetof(ObjectInfo, extraBlockSize));
        EXPECT_EQ(+info.pluginObject, nullptr);
        EXPECT_EQ(+info.typeDescriptor, nullptr);
    }
}

// A host that, while it answers fillObjectInfo, stores another object through the stream
// channel: the export's own pieces must still reach the export's text context.
struct ReentrantHost {
    // Static, because the callbacks are static functions and have no test object to reach it
    // through. It has to be set before an export begins, since fillObjectInfo uses it without a
    // check.
    static inline OlvenarObject* other = nullptr;
    static inline int streamCalls = 0;
    // Stores nothing and answers with the count it was given. The number of calls shows that the
    // nested write really took place.
    static int32_t OLV_CALL stream(void*, void*, int32_t n) {
        ++streamCalls;
        return n;
    }
    static int32_t OLV_CALL fillObjectInfo(void*, ObjectInfo*) {
        static FakeHost stray;  // what a text piece sent with the stream's context would reach
        // Puts the other object into a stream operation in the middle of the running text export.
        // An export that took up its channel before the query and relied on it afterwards would
        // send its pieces to the wrong place.
        other->enterStreamOperation(stream, &stray, 0);
        other->writeData();
        // This function stands in for the host's own answer, so the query has to be counted by
        // hand for the test's check on infoQueries.
        FakeHost::current->infoQueries++;
        return 1;
    }
};

TEST(Export, AHostThatStoresAnotherObjectWhileAnsweringKeepsTheTextChannel) {
    const Exported plain = exportDefault(olvenar::Triangle);
    FakeHost host;
    // Replaced before the object is built on this context, so that the export finds the re-entrant
    // answer.
    host.context.fillObjectInfo = ReentrantHost::fillObjectInfo;
    OlvenarObject other(nullptr);
    other.setDefaults();
    ReentrantHost::other = &other;
    OlvenarObject object(&host.context);
    object.setDefaults();
    host.enterText();
    EXPECT_EQ(object.exportObject("BSpline001"), 1);
    EXPECT_EQ(host.infoQueries, 1);
    // Without this check the test would also pass if the nested write had done nothing.
    EXPECT_GT(ReentrantHost::streamCalls, 0);
    EXPECT_EQ(host.pieces(), plain.pieces);
}

// Finite but huge coordinates overflow in the curve arithmetic: no "nan" or "inf" reaches the
// scene, and every line left is a whole primitive.
TEST(Export, PrimitivesWithNonFiniteNumbersAreLeftOutWhole) {
    TubeValues v;
    // Each coordinate is finite, but 1e308 - (-1e308) is 2e308, beyond the largest double of about
    // 1.8e308, and infinity minus infinity then gives a NaN. The later points are small, so part
    // of the curve stays finite.
    v.points = {{0, 0, 0}, {1e308, -1e308, 0}, {-1e308, 1e308, 1e308}, {3, 4, 5}, {6, 7, 8}, {9, 9, 9}};
    v.radialDivisions = 4;
    // Indexed by the primitive's number, so the order has to follow the values of the four kinds
    // used in the loop.
    const char* const starts[] = {"triangle { <", "smooth_triangle { <", " sphere { <", " box {<"};
    for (int32_t primitive : {olvenar::Triangle, olvenar::SmoothTriangle, olvenar::Sphere, olvenar::Box}) {
        SCOPED_TRACE(primitive);
        const Exported e = exportWith(&v, primitive);
        const std::string text = e.host.text();
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_EQ(text.find("inf"), std::string::npos);
        // Header, trailer and at least one primitive: an export that dropped everything would pass
        // the searches above.
        ASSERT_GE(e.lines.size(), 3u) << "the finite part of the curve is still written";
        EXPECT_EQ(e.lines.back(), kTrailer);
        for (size_t i = 1; i + 1 < e.lines.size(); ++i) {
            const std::string& line = e.lines[i];
            EXPECT_EQ(line.rfind(starts[primitive], 0), 0u) << line;
            EXPECT_EQ(line.substr(line.size() - 2), "}\n") << line;
        }
    }
}

// The size of a sphere or a box is a number of its text too: one that is not finite, as read
// or as the sphere's mean radius, leaves the primitive out at every sample.
TEST(Export, SpheresAndBoxesOfANonFiniteSizeAreLeftOut) {
    const double kHuge = 1.7e308;  // finite, but the mean of two overflows
    const struct {
        double radiusX, radiusY;
        int32_t primitive;
        size_t written;
    } cases[] = {
        {std::numeric_limits<double>::infinity(), 1, olvenar::Box, 0},
        {1, std::numeric_limits<double>::quiet_NaN(), olvenar::Box, 0},
        {kHuge, kHuge, olvenar::Box, 17},
        {std::numeric_limits<double>::infinity(), 1, olvenar::Sphere, 0},
        {kHuge, kHuge, olvenar::Sphere, 0},
        {kHuge, -kHuge, olvenar::Sphere, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.radiusX) + " " + std::to_string(c.radiusY) + " primitive " +
                     std::to_string(c.primitive));
        TubeValues v = tubetest::defaults();
        v.radiusX = c.radiusX;
        v.radiusY = c.radiusY;
        const Exported e = exportWith(&v, c.primitive);
        EXPECT_TRUE(allFinite(e.host.text()));
        ASSERT_EQ(e.lines.size(), c.written + 2);
        EXPECT_EQ(e.lines.back(), kTrailer);
    }
}

TEST(Export, NamesStayOnTheirHeaderLine) {
    struct Case {
        const char* name;
        uint32_t flags;
        const char* header;
    };
    // Each carriage return and each line feed becomes one blank, so "\r\n" gives two. A line feed
    // left in the first name would end the comment of the header and turn the rest into scene
    // text. A null name is written as an empty one.
    const Case cases[] = {
        {"Pipe\n}\nsphere { 0, 1 }", 0, "merge {  // Pipe } sphere { 0, 1 }\n"},
        {"Pipe\r\nTwo", 1, "#declare Pipe  Two = merge {\n"},
        {"\nPipe\r", 8, "  object {  Pipe  }\n"},
        {nullptr, 0, "merge {  // \n"},
        {nullptr, 1, "#declare  = merge {\n"},
        {nullptr, 8, "  object {  }\n"},
    };
    for (const Case& c : cases) {
        const Exported e = exportDefault(olvenar::Sphere, c.flags, c.name);
        ASSERT_FALSE(e.pieces.empty());
        EXPECT_EQ(e.pieces[0], c.header);
    }
    // A name longer than one piece is cut, and its line keeps its line feed.
    const std::string longName(5000, 'n');
    // The cut falls on the name and not on what follows it, in each of the three header forms. The
    // last check shows that the piece is exactly one line.
    for (uint32_t flags : {0u, 1u, 8u}) {
        const Exported e = exportDefault(olvenar::Sphere, flags, longName.c_str());
        ASSERT_FALSE(e.pieces.empty());
        EXPECT_LT(e.pieces[0].size(), 2048u);
        EXPECT_EQ(e.pieces[0].back(), '\n');
        EXPECT_EQ(e.lines[0], e.pieces[0]);
    }
}

// ---- sample counts -------------------------------------------------------------------------------

TEST(Export, FewSamplesGiveFewerPrimitives) {
    struct Case {
        std::vector<Vec3> points;
        int32_t resolution;
        size_t samples;
    };
    // For these rows the sample count is (points + 1) * resolution, or 0 without points: two
    // points at resolution 2 give 3 * 2 = 6.
    const Case cases[] = {
        {{}, 3, 0},
        {{{1, 2, 3}, {4, 6, 8}}, 0, 0},
        {{{1, 2, 3}}, 1, 2},
        {{{1, 2, 3}, {4, 6, 8}}, 1, 3},
        {{{1, 2, 3}, {4, 6, 8}, {0, 1, 7}}, 1, 4},
        {{{1, 2, 3}, {4, 6, 8}}, 2, 6},
    };
    for (const Case& c : cases) {
        TubeValues v;
        v.points = c.points;
        v.resolution = c.resolution;
        v.radialDivisions = 5;
        const size_t n = c.samples;
        // The surface begins with four samples, and spheres and boxes with two. The conditions
        // keep the unsigned subtractions from wrapping. Six samples with 5 divisions give 3 bands,
        // so 2 + 3 * 2 * 5 = 32 lines and 2 + 3 * 6 * 5 = 92 pieces, but 5 spheres in 17 pieces.
        const size_t bands = n >= 4 ? n - 3 : 0;
        const size_t placed = n >= 2 ? n - 1 : 0;
        for (int32_t primitive : {olvenar::Triangle, olvenar::SmoothTriangle}) {
            const Exported e = exportWith(&v, primitive);
            EXPECT_EQ(e.result, 1);
            EXPECT_EQ(e.lines.size(), 2 + bands * 2 * 5) << n;
            EXPECT_EQ(e.pieces.size(), 2 + bands * 6 * 5) << n;
        }
        for (int32_t primitive : {olvenar::Sphere, olvenar::Box}) {
            const Exported e = exportWith(&v, primitive);
            EXPECT_EQ(e.lines.size(), 2 + placed) << n;
            EXPECT_EQ(e.pieces.size(), 2 + 3 * placed) << n;
            EXPECT_EQ(e.lines.back(), kTrailer);
        }
    }
}

// ---- directions --------------------------------------------------------------------------------

TEST(Export, SegmentDirectionsGiveTheirAngles) {
    struct Case {
        Vec3 to;
        const char* rotate;
    };
    // The first angle is the tilt away from +z, the last the heading from +y towards +x. An angle
    // of zero is written as 360, which is why +z gives 360 twice, and a segment without length is
    // treated like one along +z.
    const Case cases[] = {
        {{0, 0, 5}, " rotate <360.0000, 0.0, 360.0000>"},   // along +z
        {{5, 0, 0}, " rotate <90.0000, 0.0, 90.0000>"},     // along +x
        {{0, -5, 0}, " rotate <90.0000, 0.0, 180.0000>"},   // along -y
        {{0, 0, 0}, " rotate <360.0000, 0.0, 360.0000>"},   // zero length
    };
    for (const Case& c : cases) {
        const TubeValues v = segment({0, 0, 0}, c.to, 2);
        const Exported e = exportWith(&v, olvenar::Sphere);
        // Two points at resolution 2 give six samples, of which five are placed.
        ASSERT_EQ(e.pieces.size(), 2u + 3u * 5u);
        // The rotation is the middle piece of each three, at 2, 5, 8, 11 and 14. The curve of two
        // points is straight, so all five are alike.
        for (size_t i = 0; i < 5; ++i) EXPECT_EQ(e.pieces[2 + 3 * i], c.rotate) << i;
    }
}

TEST(Export, RingsLiePerpendicularToTheSegment) {
    // First triangle: ring 0 at angles 0 and 90, then ring 1 (whose sample lies 1/8 of the way
    // along, at t = 1/2 of the first span: t³ of 6) at angle 0; radii 1 (x) and 2 (y).
    struct Case {
        Vec3 to;
        int32_t rotation;
        const char* first;
    };
    // The signs of the zeros are part of the expected text: a tiny negative number or a negative
    // zero prints as -0.0000, so reordering the arithmetic can change these lines. In the last row
    // a rotation of 90 starts the ring at (1, 0, 0), the point that angle 90 had without it.
    const Case cases[] = {
        {{0, 0, 6}, 0, "triangle { <-0.0000, 2.0000, 0.0000>, <1.0000, 0.0000, 0.0000>, <-0.0000, 2.0000, 0.1250>}\n"},
        {{6, 0, 0}, 0, "triangle { <0.0000, 0.0000, -2.0000>, <0.0000, -1.0000, -0.0000>, <0.1250, 0.0000, -2.0000>}\n"},
        {{0, -6, 0}, 0, "triangle { <0.0000, -0.0000, -2.0000>, <-1.0000, -0.0000, -0.0000>, <0.0000, -0.1250, -2.0000>}\n"},
        {{0, 0, 6}, 90, "triangle { <1.0000, 0.0000, 0.0000>, <0.0000, -2.0000, -0.0000>, <1.0000, 0.0000, 0.1250>}\n"},
    };
    for (const Case& c : cases) {
        TubeValues v = segment({0, 0, 0}, c.to, 2);
        v.crossSectionRotation = c.rotation;
        const Exported e = exportWith(&v, olvenar::Triangle);
        // Six samples make 3 bands, each with 4 divisions of 2 triangles: 26 lines with header and
        // trailer.
        ASSERT_EQ(e.lines.size(), 2u + 3u * 2u * 4u);
        EXPECT_EQ(e.lines[1], c.first);
    }
}

TEST(Export, RepeatedPointsGiveRingsInTheXyPlane) {
    TubeValues v;
    v.points = {{1, 2, 3}};
    v.resolution = 2;  // four samples, all at the point
    v.radiusX = 1.0;
    v.radiusY = 2.0;
    v.radialDivisions = 4;
    const Exported e = exportWith(&v, olvenar::Triangle);
    ASSERT_EQ(e.lines.size(), 2u + 2u * 4u);
    // With no direction to follow, the ring lies flat at z = 3: (1, 2 + 2, 3) at angle 0 and (1 +
    // 1, 2, 3) at 90. The next ring falls on the same place, so the third corner repeats the
    // first.
    EXPECT_EQ(e.lines[1], "triangle { <1.0000, 4.0000, 3.0000>, <2.0000, 2.0000, 3.0000>, <1.0000, 4.0000, 3.0000>}\n");
}

// ---- damaged objects -----------------------------------------------------------------------------

TEST(Export, NoRingPointsGiveAnEmptyBlock) {
    // Spheres and boxes do not draw rings, yet they too are left out when the divisions are zero
    // or negative. The result is still 1.
    for (int32_t divisions : {0, -1, -25}) {
        for (int32_t primitive : {olvenar::Triangle, olvenar::SmoothTriangle, olvenar::Sphere, olvenar::Box}) {
            TubeValues v = tubetest::defaults();
            v.radialDivisions = divisions;
            const Exported e = exportWith(&v, primitive);
            EXPECT_EQ(e.result, 1);
            ASSERT_EQ(e.pieces.size(), 2u) << divisions << " " << primitive;
            EXPECT_EQ(e.pieces[0], "merge {  // BSpline001\n");
            EXPECT_EQ(e.pieces[1], kTrailer);
        }
    }
}

TEST(Export, APrimitiveOfNoKnownKindGivesAnEmptyBlock) {
    // The number reaches the export unchanged from a damaged object. It counts as success with
    // header and trailer alone, not as a failure.
    for (int32_t primitive : {-1, 5, 99}) {
        const Exported e = exportDefault(primitive);
        EXPECT_EQ(e.result, 1);
        ASSERT_EQ(e.pieces.size(), 2u) << primitive;
        EXPECT_EQ(e.pieces[1], kTrailer);
    }
}

// The ring window is the one work storage: the curve is never held, so only D can ask for
// more than there is (a long curve's flat memory is checked under an allocation cap).
TEST(Export, WorkStorageThatCannotBeHadGivesAnEmptyBlock) {
    TubeValues huge = tubetest::defaults();
    // One more than INT32_MAX does not fit in int32_t, so the points of a ring have to be counted
    // in a wider type. Even at one byte a point, 2^31 of them exceed the 2^30 bytes that operator
    // new grants here.
    huge.radialDivisions = INT32_MAX;  // five rings of 2^31 points
    for (int32_t primitive : {olvenar::Triangle, olvenar::SmoothTriangle, olvenar::Mesh}) {
        // With flag 1 the declaring header shows that a failed request for storage does not change
        // the header.
        const Exported e = exportWith(&huge, primitive, 1);
        EXPECT_EQ(e.result, 1);
        ASSERT_EQ(e.pieces.size(), 2u) << primitive;
        EXPECT_EQ(e.pieces[0], "#declare BSpline001 = merge {\n");
        EXPECT_EQ(e.pieces[1], kTrailer);
    }
}

TEST(Export, SphereRadiusIsTheMeanOfTheTwoRadii) {
    TubeValues v = tubetest::defaults();
    v.radiusX = 1.0;
    v.radiusY = 2.25;
    const Exported e = exportWith(&v, olvenar::Sphere);
    // (1 + 2.25) / 2 = 1.625. The box below keeps the two radii apart in its scale.
    EXPECT_EQ(e.pieces[1], " sphere { <0.0, 0.0, 0.0>, 1.6250");
    const Exported box = exportWith(&v, olvenar::Box);
    EXPECT_EQ(box.pieces[2], " scale <1.0000, 2.2500, 1.0>");
}

}  // namespace

namespace {

// ---- the whole text against a straightforward computation -------------------------------------
// Only the curve samples and the ring points come from the object (they have their own tests).

std::string expectedExport(const OlvenarObject& object, int32_t primitive) {
    const std::vector<Vec3> s = tubetest::curveSamples(object);
    testsupport::TubeInput tube;
    for (const Vec3& p : s) tube.samples.push_back({p.x, p.y, p.z});
    tube.radialDivisions = object.getRadialDivisions();
    tube.radiusX = object.getRadiusX();
    tube.radiusY = object.getRadiusY();
    tube.primitive = primitive;
    tube.atan2 = olvenar::portableAtan2;
    tube.ringPoint = [&](const testsupport::Point& sample, double tilt, double heading, double phi) {
        const Vec3 p = tubetest::ringPointAt(object, {sample.x, sample.y, sample.z}, tilt, heading, phi);
        return testsupport::Point{p.x, p.y, p.z};
    };
    testsupport::TextRecord text;
    testsupport::referenceExport(tube, "Whole", testsupport::TextRecord::take, &text);
    return text.text();
}

TEST(Export, WholeTextOfMultiBandObjectsMatchesAStraightforwardComputation) {
    TubeValues twisted;
    twisted.points = {{0, 0, 0}, {5, 1, 2}, {7, 6, -3}, {2, 9, 4}, {-4, 5, 8}, {-6, -2, 3}, {1, -5, 0}};
    twisted.radiusX = 1.5;
    twisted.radiusY = 0.75;
    twisted.radialDivisions = 5;
    twisted.crossSectionRotation = 30;
    twisted.resolution = 2;
    // Far out, a point's numbers take more characters than the text a triangle keeps of them
    // (its normal's more still): those pieces are formatted from the numbers, beside pieces
    // joined from texts.
    TubeValues far = twisted;
    far.points = {{0, 0, 0}, {4, 1, 2}, {3e20, 2e20, 1e20}, {3e20, 2.5e20, -1.5e20}, {6, 3, 1}, {-2, -2, -2}};
    const TubeValues* const objects[] = {nullptr, &twisted, &far};
    const char* const names[] = {"default", "twisted", "far"};
    for (size_t o = 0; o < 3; ++o) {
        const TubeValues* values = objects[o];
        for (int32_t primitive :
             {olvenar::Triangle, olvenar::SmoothTriangle, olvenar::Sphere, olvenar::Box, olvenar::Mesh}) {
            SCOPED_TRACE(std::string(names[o]) + " primitive " + std::to_string(primitive));
            const Exported e = exportWith(values, primitive, 0, "Whole");
            OlvenarObject object(nullptr);
            object.setDefaults();
            if (values != nullptr) tubetest::load(object, *values);
            const std::string text = e.host.text();
            EXPECT_EQ(text, expectedExport(object, primitive));
            if (values == &far && primitive <= olvenar::SmoothTriangle) {
                // Some point's numbers, between '<' and '>', are longer than a kept text.
                size_t longest = 0;
                for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
                    longest = std::max(longest, text.find('>', at) - at - 1);
                EXPECT_GT(longest, 63u);
            }
        }
    }
}


std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size() - 1);
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

// The export of the object as the straightforward export writes it, less every triangle with a
// number that is not finite. The reference writes two triangles per quad, a quad's first and
// second; the object must show both cases: a quad that keeps only its first, and one that keeps
// only its second.
void expectTheFiniteTrianglesOfTheReference(const TubeValues& v, int32_t primitive) {
    OlvenarObject object(nullptr);
    object.setDefaults();
    tubetest::load(object, v);
    const std::vector<std::string> reference = linesOf(expectedExport(object, primitive));
    ASSERT_GE(reference.size(), 4u);
    const std::vector<std::string> triangles(reference.begin() + 1, reference.end() - 1);
    ASSERT_EQ(triangles.size() % 2, 0u);
    std::vector<std::string> finite = {reference.front()};
    bool firstOnly = false, secondOnly = false, both = false;
    for (size_t i = 0; i < triangles.size(); i += 2) {
        const bool first = allFinite(triangles[i]), second = allFinite(triangles[i + 1]);
        firstOnly = firstOnly || (first && !second);
        secondOnly = secondOnly || (!first && second);
        both = both || (first && second);
        if (first) finite.push_back(triangles[i]);
        if (second) finite.push_back(triangles[i + 1]);
    }
    finite.push_back(reference.back());
    ASSERT_TRUE(firstOnly && secondOnly && both) << "the object no longer shows every case";

    const Exported e = exportWith(&v, primitive, 0, "Whole");
    EXPECT_EQ(e.lines, finite);
}

// A tube far out along x, turning back in y halfway, with a huge radius X: in every ring the one
// point at 90 degrees, x + 1.6e308, passes the largest double (its neighbours, at 67.5 and
// 112.5 degrees, stay below it). Which of the ring's points that is changes where the tube turns
// back and its frame turns half round.
TEST(Export, TrianglesAroundAnOverflowedRingPointAreKeptOrLeftOutOneByOne) {
    const double x = 2.5e307;
    TubeValues v;
    v.points = {{x, 0, 0}, {x, 0.01, 0.01}, {x, 0.02, 0.02}, {x, 0.01, 0.03}, {x, 0, 0.04}};
    v.radiusX = 1.6e308;
    v.radiusY = 0.01;
    v.radialDivisions = 16;
    v.resolution = 2;
    expectTheFiniteTrianglesOfTheReference(v, olvenar::Triangle);
}

// A straight tube along z with a flat elliptic ring (radius X 1e160) and samples far apart, the
// farther the nearer the middle: every point is finite, but a vertex normal overflows where the
// products of the step along the tube and the ring's step across x pass the largest double,
// round the ring's far ends first and round more of it where the samples lie farther apart.
TEST(Export, SmoothTrianglesAroundAnOverflowedNormalAreKeptOrLeftOutOneByOne) {
    const double step = 1e148;
    TubeValues v;
    v.points = {{0, 0, 0}, {0, 0, step}, {0, 0, 3 * step}, {0, 0, 7 * step}, {0, 0, 11 * step}, {0, 0, 13 * step},
                {0, 0, 14 * step}};
    v.radiusX = 1e160;
    v.radiusY = 1;
    v.radialDivisions = 16;
    v.resolution = 2;
    expectTheFiniteTrianglesOfTheReference(v, olvenar::SmoothTriangle);
}

}  // namespace
