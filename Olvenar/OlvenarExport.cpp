// POV-Ray export: the object as an open "merge" block of triangles, smooth triangles, spheres or
// boxes along the curve, or as a one-line reference to an object declared earlier.
//
// The tube surface is streamed: one walk over the samples keeps a window of three rings
// (old, mid, new) and the vertex normals of the older two, and writes each band of triangles as
// soon as the normals of both its rings are known.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <vector>

#include "MFCRecords.h"
#include "MFCTextFormat.h"
#include "Olvenar/OlvenarObject.h"
#include "Olvenar/PortableMath.h"

namespace olvenar {
namespace {

// Longest name that a header line carries: the header's own text adds at most 25 characters,
// and the whole line, line feed included, must fit one text piece.
constexpr size_t kHeaderNameLimit = TextPieceBufferBytes - 1 - 32;

// The name as it goes into a header line. A line break would end the line early (and with it
// the comment of a plain merge), so that the rest of the name would be read as scene text: each
// one becomes a blank. A missing name is empty; a name too long for one piece is cut so that
// the line keeps its line feed.
void headerName(const char* name, char (&out)[kHeaderNameLimit + 1]) {
    size_t length = 0;
    if (name != nullptr) {
        for (; name[length] != '\0' && length < kHeaderNameLimit; ++length) {
            const char c = name[length];
            out[length] = (c == '\n' || c == '\r') ? ' ' : c;
        }
    }
    out[length] = '\0';
}

// Frame angles of a segment in degrees, each brought into (0, 360].
struct SegmentAngles {
    double tilt;
    double heading;
};

SegmentAngles segmentAngles(const Vec3& d) {
    double heading = portableAtan2(d.x, d.y) * 180.0 / kPi;
    double tilt = portableAtan2(std::sqrt(d.x * d.x + d.y * d.y), d.z) * 180.0 / kPi;
    tilt += 360.0;
    heading += 360.0;
    if (tilt > 360.0) tilt -= 360.0;
    if (heading > 360.0) heading -= 360.0;
    return {tilt, heading};
}

// Face normal of a triangle, unnormalised: (p1 - p0) x (p2 - p1).
Vec3 faceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) { return cross(p1 - p0, p2 - p1); }

Vec3 divided(const Vec3& v, double by) { return {v.x / by, v.y / by, v.z / by}; }

// POV-Ray cannot read "nan" or "inf": a primitive with such a number (huge coordinates overflow
// in the curve arithmetic) is left out whole, so that the rest of the scene still parses.
bool allFinite(std::initializer_list<Vec3> points) {
    for (const Vec3& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    return true;
}

// The pieces of the two triangle primitives, each format read once for the whole export.
const mfc::NumberFormat kTriangleFirst("triangle { <%0.4f, %0.4f, %0.4f>, ");
const mfc::NumberFormat kPointNext("<%0.4f, %0.4f, %0.4f>, ");
const mfc::NumberFormat kPointLast("<%0.4f, %0.4f, %0.4f>}\n");
const mfc::NumberFormat kSmoothFirst("smooth_triangle { <%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>, ");
const mfc::NumberFormat kSmoothNext("<%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>, ");
const mfc::NumberFormat kSmoothLast("<%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>}\n");
// The second smooth triangle's first piece ends with a comma and no blank.
const mfc::NumberFormat kSmoothSecondFirst("smooth_triangle { <%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f>,");

// One piece of a point, or of a point and its normal.
void piece(const mfc::NumberFormat& format, const Vec3& p) {
    const double values[] = {p.x, p.y, p.z};
    MFCPluginObject::writeText(format, values);
}
void piece(const mfc::NumberFormat& format, const Vec3& p, const Vec3& n) {
    const double values[] = {p.x, p.y, p.z, n.x, n.y, n.z};
    MFCPluginObject::writeText(format, values);
}

// The work storage of one export: the samples and the window of rings and normals.
struct ExportStorage {
    std::vector<Vec3> samples;
    std::vector<Vec3> window;  // five arrays of D points: old, mid, new, nOld, nMid
};

class TubeWriter {
public:
    TubeWriter(const OlvenarObject& object, const Vec3* samples, int32_t sampleTotal, int32_t divisions,
               Vec3* window)
        : object_(object),
          samples_(samples),
          n_(sampleTotal),
          d_(divisions),
          step_(360.0 / divisions) {
        // Spheres and boxes need no window.
        if (window == nullptr) return;
        const size_t d = static_cast<size_t>(divisions);
        old_ = window;
        mid_ = window + d;
        new_ = window + 2 * d;
        nOld_ = window + 3 * d;
        nMid_ = window + 4 * d;
    }

    void write() {
        const int32_t primitive = object_.getPrimitive();
        const bool surface = primitive == Triangle || primitive == SmoothTriangle;
        // A primitive of no known kind (damaged data) writes nothing.
        if (!surface && primitive != Sphere && primitive != Box) return;
        for (int32_t i = 0; i + 1 < n_; ++i) {
            // Boxes stay aligned with the axes: they need no angles.
            if (primitive == Box) {
                box(i);
                continue;
            }
            const SegmentAngles angles = segmentAngles(samples_[i + 1] - samples_[i]);
            if (surface) {
                fillRing(i, angles, i == 0 ? old_ : (i == 1 ? mid_ : new_));
                // Flat triangles carry no normals: only smooth ones need them.
                if (i == 1 && primitive == SmoothTriangle) oldNormals();
                if (i >= 2) {
                    if (primitive == SmoothTriangle) midNormals();
                    if (primitive == Triangle) triangleBand();
                    else smoothTriangleBand();
                    slide();
                }
            } else if (primitive == Sphere) {
                sphere(i, angles);
            }
        }
    }

private:
    size_t prev(size_t k) const { return k == 0 ? static_cast<size_t>(d_) - 1 : k - 1; }
    size_t next(size_t k) const { return k + 1 == static_cast<size_t>(d_) ? 0 : k + 1; }

    void fillRing(int32_t i, const SegmentAngles& angles, Vec3* ring) const {
        // One frame serves the whole ring.
        RotationXYZ frame;
        OlvenarObject::ringFrame(frame, angles.tilt * kPi / 180.0, angles.heading * kPi / 180.0);
        double phi = 0.0;
        for (size_t k = 0; k < static_cast<size_t>(d_); ++k) {
            ring[k] = object_.ringPoint(samples_[i], frame, phi);
            phi += step_;
        }
    }

    // Normals of ring old once ring mid exists: the three faces of the band that touch old[k].
    void oldNormals() {
        for (size_t k = 0; k < static_cast<size_t>(d_); ++k) {
            const size_t p = prev(k), q = next(k);
            const Vec3 sum = faceNormal(old_[p], old_[k], mid_[p]) + faceNormal(old_[k], mid_[k], mid_[p]) +
                             faceNormal(old_[k], old_[q], mid_[k]);
            nOld_[k] = divided(sum, 3.0);
        }
    }

    // Normals of ring mid once ring new exists: the six faces around mid[k], three on each side.
    void midNormals() {
        for (size_t k = 0; k < static_cast<size_t>(d_); ++k) {
            const size_t p = prev(k), q = next(k);
            const Vec3 sum = faceNormal(mid_[p], old_[k], mid_[k]) + faceNormal(mid_[p], mid_[k], new_[p]) +
                             faceNormal(new_[p], mid_[k], new_[k]) + faceNormal(new_[k], mid_[k], mid_[q]) +
                             faceNormal(mid_[k], old_[q], mid_[q]) + faceNormal(mid_[k], old_[k], old_[q]);
            nMid_[k] = divided(sum, 6.0);
        }
    }

    void triangleBand() const {
        for (size_t k = 0; k < static_cast<size_t>(d_); ++k) {
            const size_t m = next(k);
            const Vec3 &a = old_[k], &b = old_[m], &c = mid_[k], &e = mid_[m];
            if (allFinite({a, b, c})) {
                piece(kTriangleFirst, a);
                piece(kPointNext, b);
                piece(kPointLast, c);
            }
            if (!allFinite({b, c, e})) continue;
            piece(kTriangleFirst, b);
            piece(kPointNext, c);
            piece(kPointLast, e);
        }
    }

    void smoothTriangleBand() const {
        for (size_t k = 0; k < static_cast<size_t>(d_); ++k) {
            const size_t m = next(k);
            const Vec3 &a = old_[k], &na = nOld_[k], &b = old_[m], &nb = nOld_[m];
            const Vec3 &c = mid_[k], &nc = nMid_[k], &e = mid_[m], &ne = nMid_[m];
            if (allFinite({a, na, b, nb, c, nc})) {
                piece(kSmoothFirst, a, na);
                piece(kSmoothNext, b, nb);
                piece(kSmoothLast, c, nc);
            }
            if (!allFinite({b, nb, c, nc, e, ne})) continue;
            piece(kSmoothSecondFirst, b, nb);
            piece(kSmoothNext, c, nc);
            piece(kSmoothLast, e, ne);
        }
    }

    // The window moves on by one ring. Turning the three ring arrays (and the two normal
    // arrays) round gives what copying old <- mid <- new and nOld <- nMid would: the arrays
    // that come round to new and nMid are overwritten before they are read again.
    void slide() {
        Vec3* const oldest = old_;
        old_ = mid_;
        mid_ = new_;
        new_ = oldest;
        Vec3* const oldNormalsArray = nOld_;
        nOld_ = nMid_;
        nMid_ = oldNormalsArray;
    }

    void sphere(int32_t i, const SegmentAngles& angles) const {
        const Vec3& s = samples_[i];
        const double radius = (object_.getRadiusX() + object_.getRadiusY()) / 2.0;
        if (!allFinite({s, {radius, angles.tilt, angles.heading}})) return;
        MFCPluginObject::writeText(" sphere { <0.0, 0.0, 0.0>, %0.4f",
                                   (object_.getRadiusX() + object_.getRadiusY()) / 2.0);
        MFCPluginObject::writeText(" rotate <%0.4f, 0.0, %0.4f>", angles.tilt, angles.heading);
        MFCPluginObject::writeText(" translate <%0.4f, %0.4f, %0.4f> }\n", s.x, s.y, s.z);
    }

    void box(int32_t i) const {
        const Vec3& s = samples_[i];
        if (!allFinite({s, {object_.getRadiusX(), object_.getRadiusY(), 0.0}})) return;
        MFCPluginObject::writeText(" box {<-1.0, -1.0, -1.0>, <1.0, 1.0, 1.0> ");
        MFCPluginObject::writeText(" scale <%0.4f, %0.4f, 1.0>", object_.getRadiusX(), object_.getRadiusY());
        MFCPluginObject::writeText(" translate <%0.4f, %0.4f, %0.4f> }\n", s.x, s.y, s.z);
    }

    const OlvenarObject& object_;
    const Vec3* samples_;
    int32_t n_;
    int32_t d_;
    double step_;
    Vec3 *old_ = nullptr, *mid_ = nullptr, *new_ = nullptr, *nOld_ = nullptr, *nMid_ = nullptr;
};

}  // namespace

int32_t OlvenarObject::exportObject(const char* name) {
    // The host is told of the export first; its answer is not needed.
    ObjectInfo info;
    mfc::prepareObjectInfo(info);
    queryObjectInfo(&info);

    char shownName[kHeaderNameLimit + 1];
    headerName(name, shownName);
    if ((flags & ObjectFlagReference) != 0) {
        writeText("  object { %s }\n", shownName);
        return 0;
    }
    if ((flags & ObjectFlagDeclare) != 0) writeText("#declare %s = merge {\n", shownName);
    else writeText("merge {  // %s\n", shownName);

    // A damaged object with no ring points has no surface: the block stays empty.
    const int32_t divisions = radialDivisions;
    if (divisions >= 1) {
        ExportStorage storage;
        const int32_t samples = sampleCount();
        // Rings exist only along a curve of two samples or more.
        const bool surface = (primitive == Triangle || primitive == SmoothTriangle) && samples >= 2;
        // Counted in 64 bits: five times D may not fit a 32-bit size.
        const uint64_t windowPoints = surface ? 5u * static_cast<uint64_t>(divisions) : 0u;
        bool stored = windowPoints <= storage.window.max_size();
        try {
            if (stored) {
                storage.samples.resize(static_cast<size_t>(samples));
                storage.window.resize(static_cast<size_t>(windowPoints));
            }
        } catch (const std::bad_alloc&) {
            stored = false;
        } catch (const std::length_error&) {
            stored = false;
        }
        // Without its work storage the export still closes its text properly, with no geometry.
        if (stored) {
            const int32_t total = generateCurve(storage.samples.data());
            TubeWriter(*this, storage.samples.data(), total, divisions, surface ? storage.window.data() : nullptr)
                .write();
        }
    }
    writeText("// object OlvenarObject exported\n");
    return 1;
}

}  // namespace olvenar
