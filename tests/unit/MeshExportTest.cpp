// The Mesh primitive's text read back as POV-Ray reads a mesh2: the counts before the lists, the
// vertices and normals of the smooth triangles, the uv coordinates with the seam's second
// column, faces within the vertices, the two halves that share their middle ring, and the tubes
// too short for a band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/unit/TubeTestObject.h"

namespace {

using olvenar::OlvenarObject;
using tubetest::FakeHost;
using tubetest::TubeValues;

const char* const kTrailer = "// object OlvenarObject exported\n";

struct Exported {
    std::string text;
    std::vector<std::string> pieces;
};

Exported exportWith(const TubeValues& values, int32_t primitive) {
    FakeHost host;
    OlvenarObject object(&host.context);
    object.setDefaults();
    tubetest::load(object, values);
    object.setPrimitive(primitive);
    host.enterText();
    object.exportObject("Tube");
    return {host.text(), host.pieces()};
}

// One list of a mesh2: the count written before it and the items, each the numbers between
// "<" and ">".
struct List {
    long count = -1;
    std::vector<std::vector<double>> items;
};

List readList(const std::string& text, const std::string& name, size_t from = 0) {
    List list;
    const size_t at = text.find("  " + name + " { ", from);
    if (at == std::string::npos) return list;
    const char* p = text.c_str() + at + name.size() + 5;
    char* end = nullptr;
    list.count = std::strtol(p, &end, 10);
    const size_t close = text.find('}', static_cast<size_t>(end - text.c_str()));
    for (size_t open = text.find('<', static_cast<size_t>(end - text.c_str())); open < close;
         open = text.find('<', open + 1)) {
        std::vector<double> item;
        const char* q = text.c_str() + open + 1;
        while (*q != '>') {
            item.push_back(std::strtod(q, &end));
            q = end;
            while (*q == ',' || *q == ' ') ++q;
        }
        list.items.push_back(item);
    }
    return list;
}

struct Mesh {
    List vertices, normals, uvs, faces;
};

std::vector<Mesh> readMeshes(const std::string& text) {
    std::vector<Mesh> meshes;
    for (size_t at = text.find(" mesh2 {\n"); at != std::string::npos; at = text.find(" mesh2 {\n", at + 1))
        meshes.push_back({readList(text, "vertex_vectors", at), readList(text, "normal_vectors", at),
                          readList(text, "uv_vectors", at), readList(text, "face_indices", at)});
    return meshes;
}

// The whole tube as one mesh: the halves joined at the ring they share (rings of `width`
// vertices), after checking that they share it and that each half holds what its counts say.
Mesh readMesh(const std::string& text, size_t width) {
    const std::vector<Mesh> meshes = readMeshes(text);
    if (meshes.size() != 2) {
        ADD_FAILURE() << meshes.size() << " meshes";
        return meshes.empty() ? Mesh{} : meshes[0];
    }
    Mesh whole = meshes[0];
    const Mesh& second = meshes[1];
    for (const Mesh* half : {&meshes[0], &second}) {
        for (const List* list : {&half->vertices, &half->normals, &half->uvs})
            EXPECT_EQ(list->items.size(), size_t(half->vertices.count));
        EXPECT_EQ(half->faces.items.size(), size_t(half->faces.count));
        for (const std::vector<double>& face : half->faces.items)
            for (double index : face) EXPECT_TRUE(index >= 0 && index < double(half->vertices.count)) << index;
    }
    const size_t shared = whole.vertices.items.size() - width;
    List Mesh::*const lists[] = {&Mesh::vertices, &Mesh::normals, &Mesh::uvs};
    for (List Mesh::*list : lists) {
        const std::vector<std::vector<double>>& items = (second.*list).items;
        for (size_t k = 0; k < width && k < items.size(); ++k)
            EXPECT_EQ(items[k], (whole.*list).items[shared + k]) << "shared ring, item " << k;
        (whole.*list).items.insert((whole.*list).items.end(), items.begin() + std::min(width, items.size()),
                                   items.end());
        (whole.*list).count += (second.*list).count - static_cast<long>(width);
    }
    for (std::vector<double> face : second.faces.items) {
        for (double& index : face) index += static_cast<double>(shared);
        whole.faces.items.push_back(face);
    }
    whole.faces.count += second.faces.count;
    return whole;
}

// The numbers of a smooth_triangle line in order: three points, each followed by its normal.
std::vector<double> numbersOf(const std::string& line) {
    std::vector<double> numbers;
    for (size_t open = line.find('<'); open != std::string::npos; open = line.find('<', open + 1)) {
        const char* q = line.c_str() + open + 1;
        char* end = nullptr;
        for (int i = 0; i < 3; ++i) {
            numbers.push_back(std::strtod(q, &end));
            q = end + 1;
        }
    }
    return numbers;
}

TEST(MeshExport, DefaultObjectHasTheSmoothTrianglesVerticesAndNormals) {
    const TubeValues v = tubetest::defaults();
    const Exported mesh = exportWith(v, olvenar::Mesh);
    const Mesh m = readMesh(mesh.text, 7);
    // N = 18 samples: rings 0 ... 15 of D + 1 = 7 vertices, 15 bands of 12 triangles, in halves
    // of rings 0 ... 7 and 7 ... 15.
    EXPECT_EQ(m.vertices.count, 16 * 7);
    EXPECT_EQ(m.normals.count, 16 * 7);
    EXPECT_EQ(m.uvs.count, 16 * 7);
    EXPECT_EQ(m.faces.count, 15 * 12);
    EXPECT_EQ(m.vertices.items.size(), size_t(m.vertices.count));
    EXPECT_EQ(m.normals.items.size(), size_t(m.normals.count));
    EXPECT_EQ(m.uvs.items.size(), size_t(m.uvs.count));
    EXPECT_EQ(m.faces.items.size(), size_t(m.faces.count));

    // The first smooth triangle runs over ring 0's vertices 0 and 1 and ring 1's vertex 0.
    const std::string smooth = exportWith(v, olvenar::SmoothTriangle).text;
    const size_t header = smooth.find('\n');
    const std::string first = smooth.substr(header + 1, smooth.find('\n', header + 1) - header);
    const std::vector<double> triangle = numbersOf(first);
    ASSERT_EQ(triangle.size(), 18u);
    const size_t corners[] = {0, 1, 7};
    for (size_t c = 0; c < 3; ++c) {
        ASSERT_EQ(m.vertices.items[corners[c]].size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(m.vertices.items[corners[c]][i], triangle[6 * c + i]) << c << " " << i;
            EXPECT_EQ(m.normals.items[corners[c]][i], triangle[6 * c + 3 + i]) << c << " " << i;
        }
    }
    EXPECT_EQ(m.faces.items[0], (std::vector<double>{0, 1, 7}));
    EXPECT_EQ(m.faces.items[1], (std::vector<double>{1, 7, 8}));
    EXPECT_EQ(mesh.text.substr(mesh.text.size() - std::string(kTrailer).size()), kTrailer);
    EXPECT_EQ(mesh.text.find("merge {  // Tube\n mesh2 {\n  vertex_vectors { 56,\n"), 0u);
    EXPECT_NE(mesh.text.find(" }\n mesh2 {\n  vertex_vectors { 63,\n"), std::string::npos);
}

TEST(MeshExport, TheSeamHasASecondColumnAtVOne) {
    TubeValues v = tubetest::defaults();
    v.radialDivisions = 5;
    const Mesh m = readMesh(exportWith(v, olvenar::Mesh).text, 6);
    const size_t rings = 16, width = 6;
    ASSERT_EQ(m.uvs.items.size(), rings * width);
    for (size_t r = 0; r < rings; ++r) {
        const size_t seam = r * width + 5;
        // Same place and normal as the ring's first vertex, at the other end of the texture.
        EXPECT_EQ(m.vertices.items[seam], m.vertices.items[r * width]) << r;
        EXPECT_EQ(m.normals.items[seam], m.normals.items[r * width]) << r;
        for (size_t k = 0; k < width; ++k) {
            const std::vector<double>& uv = m.uvs.items[r * width + k];
            ASSERT_EQ(uv.size(), 2u);
            EXPECT_NEAR(uv[0], double(r) / 15.0, 0.00005) << r << " " << k;
            EXPECT_NEAR(uv[1], double(k) / 5.0, 0.00005) << r << " " << k;
        }
    }
    EXPECT_EQ(m.uvs.items.back(), (std::vector<double>{1.0, 1.0}));
    // The last triangle of each band reaches the seam's vertex, never back to vertex 0.
    EXPECT_EQ(m.faces.items[8], (std::vector<double>{4, 5, 10}));
    EXPECT_EQ(m.faces.items[9], (std::vector<double>{5, 10, 11}));
    EXPECT_EQ(m.faces.items[10], (std::vector<double>{6, 7, 12}));
}

// N samples from points and resolution: (points + 1) × resolution.
TEST(MeshExport, ShortTubesHaveOneBandOrNoMesh) {
    struct Case {
        std::vector<olvenar::Vec3> points;
        int32_t resolution;
        long rings;  // N - 2 when there is a band, else 0
    };
    const Case cases[] = {
        {{{0, 0, 0}, {4, 1, 2}, {5, 6, 1}}, 1, 2},  // N = 4: one band between rings 0 and 1
        {{{0, 0, 0}, {4, 1, 2}}, 1, 0},             // N = 3
        {{{0, 0, 0}}, 1, 0},                         // N = 2
        {{}, 3, 0},                                  // no curve
    };
    for (const Case& c : cases) {
        TubeValues v;
        v.points = c.points;
        v.resolution = c.resolution;
        v.radialDivisions = 4;
        const Exported e = exportWith(v, olvenar::Mesh);
        if (c.rings == 0) {
            EXPECT_EQ(e.text, std::string("merge {  // Tube\n") + kTrailer) << c.points.size();
            continue;
        }
        // One band: one mesh.
        ASSERT_EQ(readMeshes(e.text).size(), 1u);
        const Mesh m = readMeshes(e.text)[0];
        EXPECT_EQ(m.vertices.count, 2 * 5);
        EXPECT_EQ(m.faces.count, 2 * 4);
        EXPECT_EQ(m.uvs.items.front(), (std::vector<double>{0.0, 0.0}));
        EXPECT_EQ(m.uvs.items.back(), (std::vector<double>{1.0, 1.0}));
        EXPECT_EQ(m.faces.items.back(), (std::vector<double>{4, 8, 9}));
    }
}

// Every count agrees with its list and every face index names a vertex, for objects of many
// shapes; no piece is longer than the host's buffer.
TEST(MeshExport, CountsAgreeWithTheListsAndFacesStayWithinTheVertices) {
    for (int32_t d : {1, 2, 3, 7, 25, 90}) {
        for (int32_t resolution : {1, 2, 5}) {
            TubeValues v = tubetest::defaults();
            v.radialDivisions = d;
            v.resolution = resolution;
            v.crossSectionRotation = 17;
            const Exported e = exportWith(v, olvenar::Mesh);
            const Mesh m = readMesh(e.text, static_cast<size_t>(d) + 1);
            const long rings = 6 * resolution - 2;
            SCOPED_TRACE(std::to_string(d) + " " + std::to_string(resolution));
            ASSERT_GE(rings, 2);
            EXPECT_EQ(m.vertices.count, rings * (d + 1));
            for (const List* list : {&m.vertices, &m.normals, &m.uvs})
                EXPECT_EQ(list->items.size(), size_t(m.vertices.count));
            EXPECT_EQ(m.faces.count, (rings - 1) * 2 * d);
            EXPECT_EQ(m.faces.items.size(), size_t(m.faces.count));
            for (const std::vector<double>& face : m.faces.items) {
                ASSERT_EQ(face.size(), 3u);
                for (double index : face) EXPECT_TRUE(index >= 0 && index < double(m.vertices.count)) << index;
            }
            for (const std::string& piece : e.pieces) EXPECT_LT(piece.size(), 2048u);
        }
    }
}

// Huge coordinates: where every number still fits, the mesh is written (after a walk that
// checks it); where some would overflow, it is left out whole, and no "nan" or "inf" is written.
TEST(MeshExport, AMeshThatWouldHoldNonFiniteNumbersIsLeftOut) {
    struct Case {
        double scale;
        double radius;
        bool written;
    };
    // The third: every coordinate is far below the largest double, but the products of the
    // steps along the tube and round its ring, in the normals, are not.
    for (const Case& c : {Case{1e120, 2, true}, Case{1e300, 2, false}, Case{1e160, 1e160, false}}) {
        TubeValues v;
        v.points = {{0, 0, 0}, {c.scale, -c.scale, 0}, {-c.scale, c.scale, c.scale}, {3, 4, 5}};
        v.radiusX = v.radiusY = c.radius;
        v.radialDivisions = 4;
        const Exported e = exportWith(v, olvenar::Mesh);
        EXPECT_EQ(e.text.find("nan"), std::string::npos) << c.scale;
        EXPECT_EQ(e.text.find("inf"), std::string::npos) << c.scale;
        EXPECT_EQ(e.text.find(" mesh2 {") != std::string::npos, c.written) << c.scale;
        EXPECT_EQ(e.text.substr(e.text.size() - std::string(kTrailer).size()), kTrailer);
    }
}

}  // namespace
