/*
 * Builds the whole export text from the samples. Each pair of neighbouring samples gives a tilt
 * and a heading, which turn the spheres and place the rings; triangles and meshes then join those
 * rings. N samples give N-1 rings, but a normal also reads the following ring, so the surface ends
 * at ring N-3. Everything leaves through Writer, where one call is one piece, so splitting or
 * joining calls changes the output even if the text stays the same.
 */
#include "tests/support/ReferenceExport.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace testsupport {
namespace {

constexpr double kPi = 3.141592653589793;

Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point divided(const Point& v, double by) { return {v.x / by, v.y / by, v.z / by}; }
// Face normal of a triangle, unnormalised: (p1 - p0) x (p2 - p1).
Point face(const Point& p0, const Point& p1, const Point& p2) {
    // Order sets the direction: (0,0,0), (1,0,0), (0,1,0) give u = (1,0,0), v = (-1,1,0) and the
    // normal (0,0,1); swapping two points negates it.
    const Point u = p1 - p0, v = p2 - p1;
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// Each formatted piece must fit in 2047 characters, as vsnprintf cuts the rest. The mesh lists
// grow with the tube and so go through whole. The text lives only during the call to fn.
struct Writer {
    TextFn fn;
    void* context;
    void operator()(const char* format, ...) const {
        char buffer[2048];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        fn(context, buffer);
    }
    // A piece of any length, as it stands.
    void whole(const std::string& text) const { fn(context, text.c_str()); }
};

// Degrees in (0, 360], as the export writes its angles.
double turned(double radians) {
    double degrees = radians * 180.0 / kPi;
    degrees += 360.0;
    // The strict comparison keeps a zero angle at 360: 0 becomes 360 and stays, 90 becomes 450 and
    // then 90, -90 becomes 270.
    if (degrees > 360.0) degrees -= 360.0;
    return degrees;
}

// The tube as two mesh2 halves sharing their middle ring (one mesh for a single band): rings 0
// to N-3, each with its first point again at the seam; the count first in every list, one ring
// (or band) per line.
template <class Normal>
void writeMesh(const Writer& piece, const std::vector<std::vector<Point>>& rings, size_t n, size_t d,
               const Normal& normal) {
    // Four samples are the least that give two rings with normals, hence one band. Fewer would
    // make n - 2 wrap around or count - 1 zero, which divides the uv below.
    if (n < 4) return;
    const size_t count = n - 2;
    auto format = [](const char* f, double a, double b, double c) {
        char text[128];
        std::snprintf(text, sizeof text, f, a, b, c);
        return std::string(text);
    };
    const char* v3 = "<%0.4f, %0.4f, %0.4f>";
    // `size` is the number of entries declared to POV-Ray, not of lines, since a line holds a
    // whole ring or band. The list goes out as one piece.
    auto list = [&](const char* name, size_t size, const std::vector<std::string>& lines) {
        std::string out = std::string("  ") + name + " { " + std::to_string(size);
        for (const std::string& line : lines) out += ",\n   " + line;
        piece.whole(out + "\n  }\n");
    };
    std::vector<std::string> points, normals, uvs;
    for (size_t r = 0; r < count; ++r) {
        std::string p, nl, uv;
        // Runs to d inclusive: the repeated first point has the same position and normal, but its
        // second uv coordinate is 1 instead of 0.
        for (size_t k = 0; k <= d; ++k) {
            const Point v = rings[r][k % d], nv = normal(r, k % d);
            const std::string sep = k == 0 ? "" : ", ";
            p += sep + format(v3, v.x, v.y, v.z);
            nl += sep + format(v3, nv.x, nv.y, nv.z);
            uv += sep + format("<%0.4f, %0.4f>", double(r) / double(count - 1), double(k) / double(d), 0.0);
        }
        points.push_back(p);
        normals.push_back(nl);
        uvs.push_back(uv);
    }
    auto mesh = [&](size_t first, size_t end) {  // bands first ... end - 1
        auto part = [&](const std::vector<std::string>& lines, size_t last) {
            return std::vector<std::string>(lines.begin() + first, lines.begin() + last);
        };
        std::vector<std::string> own;
        for (size_t b = first; b < end; ++b) {  // indices from the mesh's own first ring
            std::string line;
            for (size_t k = 0; k < d; ++k) {
                // Each ring takes d + 1 indices. With d = 4, the mesh's second band and k = 2: a =
                // 7, c = 12, giving <7, 8, 12> and <8, 12, 13>.
                const size_t a = (b - first) * (d + 1) + k, c = a + d + 1;
                line += (k == 0 ? "<" : ", <") + std::to_string(a) + ", " + std::to_string(a + 1) + ", " +
                        std::to_string(c) + ">, <" + std::to_string(a + 1) + ", " + std::to_string(c) + ", " +
                        std::to_string(c + 1) + ">";
            }
            own.push_back(line);
        }
        // Bands first to end - 1 touch rings first to end, one ring more than there are bands.
        const size_t shared = (end - first + 1) * (d + 1);
        piece(" mesh2 {\n");
        list("vertex_vectors", shared, part(points, end + 1));
        list("normal_vectors", shared, part(normals, end + 1));
        list("uv_vectors", shared, part(uvs, end + 1));
        list("face_indices", 2 * d * (end - first), own);
        piece(" }\n");
    };
    // For N = 8 there are 5 bands: the meshes take bands 0-1 and 2-4, and both write ring 2. Only
    // a single band makes half zero.
    const size_t bands = count - 1, half = bands / 2;
    if (half > 0) {
        mesh(0, half);
        mesh(half, bands);
    } else {
        mesh(0, bands);
    }
}

}  // namespace

void referenceExport(const TubeInput& tube, const char* name, TextFn fn, void* context) {
    const Writer piece{fn, context};
    piece("merge {  // %s\n", name);
    // Fewer than one division makes d and then n zero, so every loop is skipped and just the
    // opening and closing lines are written, for spheres and boxes too.
    const size_t d = tube.radialDivisions >= 1 ? static_cast<size_t>(tube.radialDivisions) : 0;
    const std::vector<Point>& s = tube.samples;
    const size_t n = d > 0 ? s.size() : 0;
    std::vector<double> tilts, headings;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point dir = s[i + 1] - s[i];
        // Heading is measured from +y towards +x, tilt from +z: a step along +x gives 90 for both,
        // a step along +z a tilt of 360.
        headings.push_back(turned(tube.atan2(dir.x, dir.y)));
        tilts.push_back(turned(tube.atan2(std::sqrt(dir.x * dir.x + dir.y * dir.y), dir.z)));
    }
    if (tube.primitive == 2 || tube.primitive == 3) {
        for (size_t i = 0; i + 1 < n; ++i) {
            if (tube.primitive == 2) {
                piece(" sphere { <0.0, 0.0, 0.0>, %0.4f", (tube.radiusX + tube.radiusY) / 2.0);
                piece(" rotate <%0.4f, 0.0, %0.4f>", tilts[i], headings[i]);
            } else {
                piece(" box {<-1.0, -1.0, -1.0>, <1.0, 1.0, 1.0> ");
                piece(" scale <%0.4f, %0.4f, 1.0>", tube.radiusX, tube.radiusY);
            }
            // Translation comes last because POV-Ray applies transformations in the order written,
            // and rotate and scale work about the origin.
            piece(" translate <%0.4f, %0.4f, %0.4f> }\n", s[i].x, s[i].y, s[i].z);
        }
    }
    if (tube.primitive == 0 || tube.primitive == 1 || tube.primitive == 4) {
        std::vector<std::vector<Point>> rings;
        for (size_t i = 0; i + 1 < n; ++i) {
            std::vector<Point> ring;
            double phi = 0.0;
            // phi is a running sum; k * 360 / d could differ in the last bits.
            for (size_t k = 0; k < d; ++k, phi += 360.0 / static_cast<double>(d))
                ring.push_back(tube.ringPoint(s[i], tilts[i] * kPi / 180.0, headings[i] * kPi / 180.0, phi));
            rings.push_back(ring);
        }
        // Normals of ring r: ring 0 from its three faces towards ring 1, later rings from the six
        // faces between their two neighbours.
        auto normal = [&](size_t r, size_t k) {
            // Adding d before subtracting keeps the unsigned index from wrapping: k = 0 with d = 8
            // gives p = 7. Callers must keep r at N-3 or below, because rings[r + 1] is read.
            const size_t p = (k + d - 1) % d, q = (k + 1) % d;
            const std::vector<Point>& R = rings[r];
            if (r == 0) {
                const std::vector<Point>& M = rings[1];
                // The faces are averaged at their raw length, so larger ones weigh more and the
                // result is not a unit vector.
                return divided(face(R[p], R[k], M[p]) + face(R[k], M[k], M[p]) + face(R[k], R[q], M[k]), 3.0);
            }
            const std::vector<Point>&O = rings[r - 1], &N = rings[r + 1];
            return divided(face(R[p], O[k], R[k]) + face(R[p], R[k], N[p]) + face(N[p], R[k], N[k]) +
                               face(N[k], R[k], R[q]) + face(R[k], O[q], R[q]) + face(R[k], O[k], O[q]),
                           6.0);
        };
        if (tube.primitive == 4) {
            writeMesh(piece, rings, n, d, normal);
            piece("// object OlvenarObject exported\n");
            return;
        }
        // The smooth triangles ask for normal(r + 1), which reads ring r + 2; at r = N-4 that is
        // the last ring, N-2.
        for (size_t r = 0; r + 3 < n; ++r) {  // bands (0, 1) to (N-4, N-3)
            for (size_t k = 0; k < d; ++k) {
                const size_t m = (k + 1) % d;
                // a and b lie on ring r, e and f opposite them on the next; the triangles a b e
                // and b e f share the diagonal b-e, the same split as in the mesh.
                const Point &a = rings[r][k], &b = rings[r][m], &e = rings[r + 1][k], &f = rings[r + 1][m];
                if (tube.primitive == 0) {
                    piece("triangle { <%0.4f, %0.4f, %0.4f>, ", a.x, a.y, a.z);
                    piece("<%0.4f, %0.4f, %0.4f>, ", b.x, b.y, b.z);
                    piece("<%0.4f, %0.4f, %0.4f>}\n", e.x, e.y, e.z);
                    piece("triangle { <%0.4f, %0.4f, %0.4f>, ", b.x, b.y, b.z);
                    piece("<%0.4f, %0.4f, %0.4f>, ", e.x, e.y, e.z);
                    piece("<%0.4f, %0.4f, %0.4f>}\n", f.x, f.y, f.z);
                    continue;
                }
                const Point na = normal(r, k), nb = normal(r, m), ne = normal(r + 1, k), nf = normal(r + 1, m);
                piece("smooth_triangle { <%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>, ", a.x, a.y, a.z, na.x, na.y,
                      na.z);
                piece("<%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>, ", b.x, b.y, b.z, nb.x, nb.y, nb.z);
                piece("<%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>}\n", e.x, e.y, e.z, ne.x, ne.y, ne.z);
                // Unlike the first triangle's opening piece, this one ends without a space after
                // the comma; spacing is part of the text being compared.
                piece("smooth_triangle { <%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>,", b.x, b.y, b.z, nb.x, nb.y,
                      nb.z);
                piece("<%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>, ", e.x, e.y, e.z, ne.x, ne.y, ne.z);
                piece("<%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>}\n", f.x, f.y, f.z, nf.x, nf.y, nf.z);
            }
        }
    }
    piece("// object OlvenarObject exported\n");
}

}  // namespace testsupport
