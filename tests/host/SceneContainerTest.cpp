// The scene's containers (merge, union, mesh2) and the points text read by the command line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/scene/MeshContainer.h"
#include "host/bspline/PointsText.h"
#include "host/scene/PovScene.h"
#include "tests/host/HostFixture.h"

namespace {

// Resumes the search one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa". The brace checks below count single characters, where overlap cannot matter.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Feeds lines to `take`, which answers true for a triangle it keeps and false for a line it leaves
// alone, then compares the whole output of `write`. Plain and smooth triangles come out as two
// separate mesh2 blocks, each with its own vertex list and indices from 0.
TEST(MeshGatherer, SharesVerticesWrittenAlikeAndKeepsNormals) {
    host::MeshGatherer mesh;
    EXPECT_TRUE(mesh.take("triangle { <0.0000, 0.0000, 0.0000>, <1.0000, 0.0000, 0.0000>, <0.0000, 1.0000, 0.0000>}"));
    // Two corners are written exactly as in the first triangle, so six corners become four
    // vertices and this face reads <1, 2, 3>. The text -0.0000 must survive as written.
    EXPECT_TRUE(mesh.take("triangle { <1.0000, 0.0000, 0.0000>, <0.0000, 1.0000, 0.0000>, <1.0000, 1.0000, -0.0000>}"));
    // Corners and normals alternate here. The first two normals are alike, so three become two and
    // the normal indices are <0, 0, 1>. The corners match earlier ones but are listed again,
    // because this triangle belongs to the other mesh2.
    EXPECT_TRUE(mesh.take("smooth_triangle { <0.0000, 0.0000, 0.0000>, <0.0000, 0.0000, 1.0000>, "
                          "<1.0000, 0.0000, 0.0000>, <0.0000, 0.0000, 1.0000>,<0.0000, 1.0000, 0.0000>, "
                          "<0.1000, 0.0000, 1.0000>}"));
    // Other lines, and triangles of another form, are left to the caller.
    for (const char* other : {" sphere { <0.0, 0.0, 0.0>, 2.0000 rotate <1.0000, 0.0, 2.0000> translate <1, 2, 3> }",
                              "// object OlvenarObject exported", "triangle { <1, 2, 3>, <4, 5, 6>}",
                              "triangle { <1, 2, 3>, <4, 5, 6>, <7, 8, nan>}", "triangle { <1, 2>, <4, 5, 6>, <7, 8, 9>}",
                              "triangle { <1, 2, 3>, <4, 5, 6>, <7, 8, 9>} translate x"}) {
        // A refused line must also leave nothing behind: the triangle count and the exact text
        // below would show a vertex or face kept from a half-read line.
        EXPECT_FALSE(mesh.take(other)) << other;
    }
    EXPECT_EQ(mesh.triangles(), 3u);
    host::StringTarget out;
    mesh.write(out);
    EXPECT_EQ(out.text(),
              "  mesh2 {\n"
              "    vertex_vectors { 4,\n      <0.0000, 0.0000, 0.0000>,\n      <1.0000, 0.0000, 0.0000>,\n"
              "      <0.0000, 1.0000, 0.0000>,\n      <1.0000, 1.0000, -0.0000>\n    }\n"
              "    face_indices { 2,\n      <0, 1, 2>,\n      <1, 2, 3>\n    }\n"
              "  }\n"
              "  mesh2 {\n"
              "    vertex_vectors { 3,\n      <0.0000, 0.0000, 0.0000>,\n      <1.0000, 0.0000, 0.0000>,\n"
              "      <0.0000, 1.0000, 0.0000>\n    }\n"
              "    normal_vectors { 2,\n      <0.0000, 0.0000, 1.0000>,\n      <0.1000, 0.0000, 1.0000>\n    }\n"
              "    face_indices { 1,\n      <0, 1, 2>\n    }\n"
              "    normal_indices { 1,\n      <0, 0, 1>\n    }\n"
              "  }\n");
}

// Adds nothing to LoadedPlugin; it only gives these tests a suite name of their own.
class SceneContainer : public LoadedPlugin {};

// A union is the merge with its keyword changed; a mesh2 holds every triangle of it.
TEST_F(SceneContainer, UnionAndMeshHoldWhatTheMergeHolds) {
    makeObject(R"({"primitive": 1})");
    host::HostObject* declared = makeObject(R"({"primitive": 0})");
    host::HostObject* reference = makeObject(R"({"primitive": 3})");
    ASSERT_TRUE(declared && reference);
    // The two flagged objects are the ones expected as #declare blocks below, while the first
    // object keeps a plain "merge {" head.
    host.objectType().setObjectFlags(declared->pluginObject, 0u, 1u);
    host.objectType().setObjectFlags(reference->pluginObject, 0u, 8u);

    // The expected union text is built from the merge text by editing three heads, so comparing
    // the complete strings proves that nothing else differs between the two containers.
    const std::string merge = host::sceneText(host, host::Container::Merge);
    std::string expected = merge;
    for (const char* from : {"merge {  // BSpline001", "#declare BSpline002 = merge {", "#declare BSpline003 = merge {"}) {
        // The head is located first and "merge {" is then searched from there, so that the keyword
        // of this very object is replaced. Both keywords are 7 characters long.
        const size_t at = expected.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        expected.replace(expected.find("merge {", at), 7, "union {");
    }
    EXPECT_EQ(host::sceneText(host, host::Container::Union), expected);

    const std::string mesh = host::sceneText(host, host::Container::Mesh2);
    // No loose triangle may remain. Two of the three objects consist of triangles and become one
    // mesh2 each; one of those also has normals, hence a single normal_indices list.
    EXPECT_EQ(count(mesh, "triangle {"), 0u);
    EXPECT_EQ(count(mesh, "  mesh2 {\n"), 2u);
    EXPECT_EQ(count(mesh, "face_indices { 180,"), 2u);  // 15 bands of 12 triangles each
    EXPECT_EQ(count(mesh, "normal_indices { 180,"), 1u);
    // Boxes are no triangles, so the mesh2 container must hand on as many as the merge has.
    EXPECT_EQ(count(mesh, " box {"), count(merge, " box {"));
    EXPECT_EQ(count(mesh, "{"), count(mesh, "}"));
    EXPECT_NE(mesh.find("object {\n  object { BSpline003 }\n}\n"), std::string::npos);
}

// A Mesh object's own mesh2 holds no triangle line to gather: the mesh2 container passes it on
// unchanged, as the union does, and the merge holds it as the plug-in wrote it.
TEST_F(SceneContainer, AnObjectsOwnMeshPassesThroughUnchanged) {
    host::HostObject* object = makeObject(R"({"primitive": 4})");
    ASSERT_NE(object, nullptr);
    // The object exported alone serves as the reference text to look for inside the whole scene.
    const std::string own = host::exportObject(host, *object).text;
    ASSERT_NE(own.find(" mesh2 {\n"), std::string::npos);
    const std::string merge = host::sceneText(host, host::Container::Merge);
    const std::string mesh = host::sceneText(host, host::Container::Mesh2);
    EXPECT_NE(merge.find(own), std::string::npos);
    EXPECT_EQ(mesh, host::sceneText(host, host::Container::Union));
    // The first line is cut off before the search, since that is where the container keyword
    // differs from the merge. Everything after it must appear byte for byte.
    EXPECT_NE(mesh.find(own.substr(own.find('\n') + 1)), std::string::npos);
    EXPECT_EQ(count(mesh, "mesh2 {"), 2u);  // the plug-in's two halves
    EXPECT_EQ(count(mesh, "{"), count(mesh, "}"));
}

// A null `error` marks a good text, and only then is `points` compared; the bad cases leave it at
// 0.
struct PointsCase {
    const char* text;
    size_t points;     // when good
    const char* error; // when bad: the start of the message
};

TEST(PointsText, ReadsLinesOfThreeNumbers) {
    // Line numbers in the messages start at 1 and include blank lines: "1 2 3\n\n1 2 inf\n" fails
    // at in:3. A count line is refused once a point has been read, and "1 2 1,5" is refused rather
    // than read with 1.5 as its last number. A text without any point fails without a line number.
    const PointsCase cases[] = {
        {"1 2 3\n4 5 6\n", 2, nullptr},
        {"count 2\n1,2,3\n  4 ,\t5 , 6  # end\n", 2, nullptr},
        {"# comment\n\n-1.5e3 +2 .25\r\n", 1, nullptr},
        {"1 2 3", 1, nullptr},
        {"1 2 3\ncount 2\n", 0, "in:2: expected three numbers"},
        {"1 2\n", 0, "in:1: expected three numbers x y z, not \"1 2\""},
        {"1 2 3 4\n", 0, "in:1: expected three numbers"},
        {"1 2 3\n\n1 2 inf\n", 0, "in:3: expected three numbers"},
        {"1 2 1,5\n", 0, "in:1: expected three numbers"},
        {"count two\n", 0, "in:1: expected \"count N\""},
        {"count 3\n# nothing\n", 0, "in: no control points"},
        {"", 0, "in: no control points"},
    };
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        std::string error;
        const std::optional<host::PointList> points = host::readPointsText(in, "in", error);
        if (c.error == nullptr) {
            ASSERT_TRUE(points.has_value()) << error;
            EXPECT_EQ(points->size(), c.points);
        } else {
            EXPECT_FALSE(points.has_value());
            // Searching backwards from position 0 can match only at the start, so this is a
            // "begins with" test and the rest of the message stays free.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
    std::istringstream in("count 2\n0.1 -2 3e2\n4, 5, 6\n");
    std::string error;
    const host::PointList points = *host::readPointsText(in, "in", error);
    // Compared exactly: 0.1 read from the text must be the same double as the literal. The count
    // line yields no point, so index 0 is the text's second line.
    EXPECT_EQ(points[0], (std::array<double, 3>{0.1, -2.0, 300.0}));
    EXPECT_EQ(points[1], (std::array<double, 3>{4.0, 5.0, 6.0}));
}

}  // namespace
