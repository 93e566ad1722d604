// POV-Ray export: the object as an open "merge" block of triangles, smooth triangles, mesh2 halves,
// or spheres or boxes along the curve, or as a one-line reference to an object declared earlier.
//
// Nothing that grows with the object is held: the curve samples are evaluated one at a time,
// and a walk over them keeps a window of three rings (old, mid, new) and the vertex normals of
// the older two, writing each band of triangles as soon as the normals of both its rings are
// known. The mesh2, whose lists POV-Ray reads one after another, takes one walk per list.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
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
        if (!isFinite(p)) return false;
    return true;
}

// ---- the triangles' pieces ------------------------------------------------------------------------
// The numbers of one point as "%0.4f, %0.4f, %0.4f" writes them. Every ring point is named by six
// triangles (and its normal with it): the text is made once, when its ring first takes part in
// a band, and joined into each piece that names it.
struct PointText {
    enum : size_t { Room = 63 };
    char text[Room];
    uint8_t length;  // kNoText: the numbers are too long for Room (or have no room at all)
};
constexpr uint8_t kNoText = 0xFF;
const PointText kNoPointText{{}, kNoText};

constexpr const char* kPoint = "%0.4f, %0.4f, %0.4f";
constexpr const char* kPointAndNormal = "%0.4f, %0.4f, %0.4f>, <%0.4f, %0.4f, %0.4f";
const mfc::NumberFormat kPointNumbers(kPoint);

void makeText(PointText& out, const Vec3& p) {
    char text[TextPieceBufferBytes];
    const double values[] = {p.x, p.y, p.z};
    const size_t length = kPointNumbers.format(text, sizeof text, values);
    if (length > PointText::Room) {
        out.length = kNoText;
        return;
    }
    std::memcpy(out.text, text, PointText::Room);
    out.length = static_cast<uint8_t>(length);
}

// A piece that names a point, or a point and its normal: a head, the point's numbers (then
// ">, <" and the normal's numbers) and a tail. It is joined from the texts of the numbers, or
// formatted from the numbers themselves where a text is missing.
class PointPiece {
public:
    PointPiece(const char* head, const char* tail, bool withNormal)
        : headLength_(static_cast<uint8_t>(std::strlen(head))),
          tailLength_(static_cast<uint8_t>(std::strlen(tail))),
          format_((std::string(head) + (withNormal ? kPointAndNormal : kPoint) + tail).c_str()) {
        std::memcpy(head_, head, headLength_);
        std::memcpy(tail_, tail, tailLength_);
    }

    void write(const PointText& text, const Vec3& p) const {
        if (text.length == kNoText) {
            const double values[] = {p.x, p.y, p.z};
            MFCPluginObject::writeText(format_, values);
            return;
        }
        char piece[TextPieceBufferBytes];
        char* at = joinHead(piece);
        at = join(at, text);
        finish(at);
        MFCPluginObject::writeFormatted(piece);
    }
    void write(const PointText& text, const Vec3& p, const PointText& normalText, const Vec3& n) const {
        if (text.length == kNoText || normalText.length == kNoText) {
            const double values[] = {p.x, p.y, p.z, n.x, n.y, n.z};
            MFCPluginObject::writeText(format_, values);
            return;
        }
        char piece[TextPieceBufferBytes];
        char* at = joinHead(piece);
        at = join(at, text);
        std::memcpy(at, ">, <", 4);
        at = join(at + 4, normalText);
        finish(at);
        MFCPluginObject::writeFormatted(piece);
    }

private:
    // Whole blocks are copied, and only the characters that count are kept: what follows
    // overwrites the rest (a piece has room for any two texts and more).
    char* joinHead(char* piece) const {
        std::memcpy(piece, head_, sizeof head_);
        return piece + headLength_;
    }
    static char* join(char* at, const PointText& text) {
        std::memcpy(at, text.text, PointText::Room);
        return at + text.length;
    }
    void finish(char* at) const {
        std::memcpy(at, tail_, sizeof tail_);
        at[tailLength_] = '\0';
    }

    char head_[24] = {};
    char tail_[8] = {};
    uint8_t headLength_, tailLength_;
    mfc::NumberFormat format_;
};

const PointPiece kTriangleFirst("triangle { <", ">, ", false);
const PointPiece kPointNext("<", ">, ", false);
const PointPiece kPointLast("<", ">}\n", false);
const PointPiece kSmoothFirst("smooth_triangle { <", ">, ", true);
const PointPiece kSmoothNext("<", ">, ", true);
const PointPiece kSmoothLast("<", ">}\n", true);
// The second smooth triangle's first piece ends with a comma and no blank.
const PointPiece kSmoothSecondFirst("smooth_triangle { <", ">,", true);

// One piece of a point.
void piece(const mfc::NumberFormat& format, const Vec3& p) {
    const double values[] = {p.x, p.y, p.z};
    MFCPluginObject::writeText(format, values);
}

// The mesh2 pieces: a ring's first item on a line of its own (after the comma that ends the line
// before, or the list's count), the ring's further items, and a list's end.
const mfc::NumberFormat kMeshRingFirst(",\n   <%0.4f, %0.4f, %0.4f>");
const mfc::NumberFormat kMeshRingNext(", <%0.4f, %0.4f, %0.4f>");
const char* const kMeshListEnd = "\n  }\n";

// Numbers this large or larger (or not finite) may overflow somewhere between the control
// points and the vertex normals; below it every product and sum stays far inside the doubles.
constexpr double kSurelyFiniteBound = 1e100;

bool surelyFinite(double value) { return std::fabs(value) < kSurelyFiniteBound; }

// The window of one walk along the curve: rings old, mid and new of D points each, and the
// vertex normals of old and mid. The curve samples are evaluated one at a time as the walk
// reaches them; nothing of the curve is held.
class RingWindow {
public:
    // storage holds kArrays arrays of D points.
    enum : size_t { kArrays = 6 };
    RingWindow(const OlvenarObject& object, int32_t divisions, Vec3* storage)
        : object_(object), d_(static_cast<size_t>(divisions)) {
        old_ = storage;
        mid_ = storage + d_;
        new_ = storage + 2 * d_;
        nOld_ = storage + 3 * d_;
        nMid_ = storage + 4 * d_;
        offsets_ = storage + 5 * d_;
        // Every ring takes its points at the same angles, 0, step, step + step, ...: their
        // sines and cosines are taken once for the whole export.
        const double step = 360.0 / divisions;
        double phi = 0.0;
        for (size_t k = 0; k < d_; ++k) {
            offsets_[k] = object.ringOffset(phi);
            phi += step;
        }
    }

    // Rings i = 0 ... N-2, each made from samples i and i + 1. From i = 2 on, the rings i - 2
    // (old) and i - 1 (mid) are complete, with their normals when asked for: band(i - 2,
    // i == N - 2) sees them before the window slides on. A walk of samples from ... to - 1 only
    // sees bands from ... to - 4 (the first ring's normals those of an end of the tube).
    template <typename Band>
    void walk(bool normals, Band&& band, int32_t from = 0, int32_t to = -1) {
        const int32_t n = to < 0 ? object_.sampleCount() : to;
        CurveSpan span;
        Vec3 here = n > from ? object_.curveSample(from, span) : Vec3{};
        for (int32_t i = from; i + 1 < n; ++i) {
            const Vec3 next = object_.curveSample(i + 1, span);
            const int32_t step = i - from;
            fillRing(here, segmentAngles(next - here), step == 0 ? old_ : (step == 1 ? mid_ : new_));
            if (step == 1 && normals) makeOldNormals();
            if (step >= 2) {
                if (normals) makeMidNormals();
                band(i - 2, i == n - 2);
                slide();
            }
            here = next;
        }
    }

    size_t divisions() const { return d_; }
    size_t next(size_t k) const { return k + 1 == d_ ? 0 : k + 1; }
    const Vec3* old() const { return old_; }
    const Vec3* mid() const { return mid_; }
    const Vec3* oldNormals() const { return nOld_; }
    const Vec3* midNormals() const { return nMid_; }

private:
    size_t prev(size_t k) const { return k == 0 ? d_ - 1 : k - 1; }

    void fillRing(const Vec3& centre, const SegmentAngles& angles, Vec3* ring) const {
        // One frame serves the whole ring.
        RotationXYZ frame;
        OlvenarObject::ringFrame(frame, angles.tilt * kPi / 180.0, angles.heading * kPi / 180.0);
        for (size_t k = 0; k < d_; ++k) ring[k] = OlvenarObject::placeRingOffset(centre, frame, offsets_[k]);
    }

    // Normals of ring old once ring mid exists: the three faces of the band that touch old[k].
    void makeOldNormals() {
        for (size_t k = 0; k < d_; ++k) {
            const size_t p = prev(k), q = next(k);
            const Vec3 sum = faceNormal(old_[p], old_[k], mid_[p]) + faceNormal(old_[k], mid_[k], mid_[p]) +
                             faceNormal(old_[k], old_[q], mid_[k]);
            nOld_[k] = divided(sum, 3.0);
        }
    }

    // Normals of ring mid once ring new exists: the six faces around mid[k], three on each side.
    void makeMidNormals() {
        for (size_t k = 0; k < d_; ++k) {
            const size_t p = prev(k), q = next(k);
            const Vec3 sum = faceNormal(mid_[p], old_[k], mid_[k]) + faceNormal(mid_[p], mid_[k], new_[p]) +
                             faceNormal(new_[p], mid_[k], new_[k]) + faceNormal(new_[k], mid_[k], mid_[q]) +
                             faceNormal(mid_[k], old_[q], mid_[q]) + faceNormal(mid_[k], old_[k], old_[q]);
            nMid_[k] = divided(sum, 6.0);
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

    const OlvenarObject& object_;
    size_t d_;
    Vec3 *old_, *mid_, *new_, *nOld_, *nMid_, *offsets_;
};

// The texts of the points of rings old and mid of a walk's window, and of their normals when
// asked for. A ring's texts are made when it first takes part in a band, as mid (or as old in
// the first band), and kept while it moves on to old. Without room for them, every text is
// missing and the pieces are formatted from the numbers.
class BandTexts {
public:
    BandTexts(size_t divisions, bool normals) : d_(divisions), normals_(normals) {
        try {
            storage_.resize((normals ? 4 : 2) * divisions);
        } catch (const std::bad_alloc&) {
            return;
        } catch (const std::length_error&) {
            return;
        }
        old_ = storage_.data();
        mid_ = old_ + d_;
        if (normals) {
            nOld_ = mid_ + d_;
            nMid_ = nOld_ + d_;
        }
    }

    // Before band `band` of a walk from its first band on: the texts of the window's rings.
    void update(const RingWindow& w, int32_t band) {
        if (old_ == nullptr) return;
        if (band == 0) {
            makeTexts(old_, w.old());
            if (normals_) makeTexts(nOld_, w.oldNormals());
        } else {
            std::swap(old_, mid_);
            std::swap(nOld_, nMid_);
        }
        makeTexts(mid_, w.mid());
        if (normals_) makeTexts(nMid_, w.midNormals());
    }

    const PointText& old(size_t k) const { return old_ != nullptr ? old_[k] : kNoPointText; }
    const PointText& mid(size_t k) const { return old_ != nullptr ? mid_[k] : kNoPointText; }
    const PointText& oldNormal(size_t k) const { return old_ != nullptr ? nOld_[k] : kNoPointText; }
    const PointText& midNormal(size_t k) const { return old_ != nullptr ? nMid_[k] : kNoPointText; }

private:
    void makeTexts(PointText* texts, const Vec3* points) const {
        for (size_t k = 0; k < d_; ++k) makeText(texts[k], points[k]);
    }

    size_t d_;
    bool normals_;
    std::vector<PointText> storage_;
    PointText *old_ = nullptr, *mid_ = nullptr, *nOld_ = nullptr, *nMid_ = nullptr;
};

void triangleBand(const RingWindow& w, const BandTexts& t) {
    const Vec3 *old = w.old(), *mid = w.mid();
    for (size_t k = 0; k < w.divisions(); ++k) {
        const size_t m = w.next(k);
        const Vec3 &a = old[k], &b = old[m], &c = mid[k], &e = mid[m];
        if (allFinite({a, b, c})) {
            kTriangleFirst.write(t.old(k), a);
            kPointNext.write(t.old(m), b);
            kPointLast.write(t.mid(k), c);
        }
        if (!allFinite({b, c, e})) continue;
        kTriangleFirst.write(t.old(m), b);
        kPointNext.write(t.mid(k), c);
        kPointLast.write(t.mid(m), e);
    }
}

void smoothTriangleBand(const RingWindow& w, const BandTexts& t) {
    const Vec3 *old = w.old(), *mid = w.mid(), *nOld = w.oldNormals(), *nMid = w.midNormals();
    for (size_t k = 0; k < w.divisions(); ++k) {
        const size_t m = w.next(k);
        const Vec3 &a = old[k], &na = nOld[k], &b = old[m], &nb = nOld[m];
        const Vec3 &c = mid[k], &nc = nMid[k], &e = mid[m], &ne = nMid[m];
        if (allFinite({a, na, b, nb, c, nc})) {
            kSmoothFirst.write(t.old(k), a, t.oldNormal(k), na);
            kSmoothNext.write(t.old(m), b, t.oldNormal(m), nb);
            kSmoothLast.write(t.mid(k), c, t.midNormal(k), nc);
        }
        if (!allFinite({b, nb, c, nc, e, ne})) continue;
        kSmoothSecondFirst.write(t.old(m), b, t.oldNormal(m), nb);
        kSmoothNext.write(t.mid(k), c, t.midNormal(k), nc);
        kSmoothLast.write(t.mid(m), e, t.midNormal(m), ne);
    }
}

// Spheres and boxes at samples 0 ... N-2, each sample evaluated as the walk reaches it.
void placedPrimitives(const OlvenarObject& object, int32_t primitive) {
    const int32_t n = object.sampleCount();
    const double rx = object.getRadiusX(), ry = object.getRadiusY();
    CurveSpan span;
    Vec3 here = n > 0 ? object.curveSample(0, span) : Vec3{};
    for (int32_t i = 0; i + 1 < n; ++i) {
        const Vec3 next = object.curveSample(i + 1, span);
        if (primitive == Box) {
            // Boxes stay aligned with the axes: they need no angles.
            if (allFinite({here, {rx, ry, 0.0}})) {
                MFCPluginObject::writeText(" box {<-1.0, -1.0, -1.0>, <1.0, 1.0, 1.0> ");
                MFCPluginObject::writeText(" scale <%0.4f, %0.4f, 1.0>", rx, ry);
                MFCPluginObject::writeText(" translate <%0.4f, %0.4f, %0.4f> }\n", here.x, here.y, here.z);
            }
        } else {
            const SegmentAngles angles = segmentAngles(next - here);
            const double radius = (rx + ry) / 2.0;
            if (allFinite({here, {radius, angles.tilt, angles.heading}})) {
                MFCPluginObject::writeText(" sphere { <0.0, 0.0, 0.0>, %0.4f", radius);
                MFCPluginObject::writeText(" rotate <%0.4f, 0.0, %0.4f>", angles.tilt, angles.heading);
                MFCPluginObject::writeText(" translate <%0.4f, %0.4f, %0.4f> }\n", here.x, here.y, here.z);
            }
        }
        here = next;
    }
}

// The smooth tube as mesh2 objects (two halves, see write): rings 0 ... N-3 with D + 1 vertices each (the seam's vertex
// twice, at v = 0 and v = 1, so that a texture does not wrap back across the last column), the
// same vertex normals as the smooth triangles, uv coordinates (u along the tube from 0 to 1, v
// around the ring), and the triangles of bands (0,1) ... (N-4, N-3) in the smooth triangles'
// order and orientation. POV-Ray needs each list's count first: the lists are written one
// after another, each from its own walk.
class MeshWriter {
public:
    MeshWriter(const OlvenarObject& object, RingWindow& window)
        : object_(object), window_(window), d_(window.divisions()) {}

    void write() {
        const int64_t rings = static_cast<int64_t>(object_.sampleCount()) - 2;
        if (rings < 2) return;  // no band
        const int64_t vertices = rings * static_cast<int64_t>(d_ + 1);
        const int64_t faces = (rings - 1) * 2 * static_cast<int64_t>(d_);
        // POV-Ray counts and indices are 32-bit.
        if (vertices > INT32_MAX || faces > INT32_MAX) return;
        // A vertex or normal that is not finite would make the text unreadable, and leaving it
        // out would break the indices: the mesh is written whole or not at all.
        if (!inputsSurelyFinite() && !surfaceFinite()) return;
        rings_ = static_cast<int32_t>(rings);
        if (!makeAroundTexts()) return;
        // Two halves that share their middle ring: a merge of one object draws POV-Ray's warning
        // "Should have at least 2 objects in csg" on every render; the halves give the same
        // picture in the same time. A tube of one band stays one mesh.
        const int32_t bands = rings_ - 1, half = bands / 2;
        if (half > 0) {
            writeMesh(0, half);
            writeMesh(half, bands);
        } else {
            writeMesh(0, bands);
        }
    }

private:
    // The mesh of bands first ... end - 1: rings first ... end.
    void writeMesh(int32_t first, int32_t end) {
        const int32_t vertices = (end - first + 1) * static_cast<int32_t>(d_ + 1);
        const int32_t faces = (end - first) * 2 * static_cast<int32_t>(d_);
        MFCPluginObject::writeText(" mesh2 {\n");
        MFCPluginObject::writeText("  vertex_vectors { %d", vertices);
        vectorList(false, first, end);
        MFCPluginObject::writeText("  normal_vectors { %d", vertices);
        vectorList(true, first, end);
        MFCPluginObject::writeText("  uv_vectors { %d", vertices);
        uvList(first, end);
        MFCPluginObject::writeText("  face_indices { %d", faces);
        faceList(first, end);
        MFCPluginObject::writeText(" }\n");
    }

    // The texts of v = k / D, k = 0 ... D; false when their storage cannot be had.
    bool makeAroundTexts() {
        try {
            aroundTexts_.resize(d_ + 1);
        } catch (const std::bad_alloc&) {
            return false;
        } catch (const std::length_error&) {
            return false;
        }
        const double around = static_cast<double>(d_);
        for (size_t k = 0; k <= d_; ++k) aroundTexts_[k] = uvText(static_cast<double>(k) / around);
        return true;
    }

    bool inputsSurelyFinite() const {
        if (!surelyFinite(object_.getRadiusX()) || !surelyFinite(object_.getRadiusY())) return false;
        for (int32_t i = 0; i < object_.getPointCount(); ++i) {
            const Vec3 p = object_.getPoint(i);
            if (!surelyFinite(p.x) || !surelyFinite(p.y) || !surelyFinite(p.z)) return false;
        }
        return true;
    }

    // A walk that writes nothing: every vertex and normal of the mesh is finite.
    bool surfaceFinite() {
        bool finite = true;
        window_.walk(true, [&](int32_t, bool last) {
            finite = finite && ringFinite(window_.old(), window_.oldNormals());
            if (last) finite = finite && ringFinite(window_.mid(), window_.midNormals());
        });
        return finite;
    }
    bool ringFinite(const Vec3* ring, const Vec3* normals) const {
        for (size_t k = 0; k < d_; ++k)
            if (!allFinite({ring[k], normals[k]})) return false;
        return true;
    }

    // The vertices or the normals of rings first ... end: ring b of each band, and the last
    // band's second ring. The walk starts a ring early, so that ring first has the normals of
    // the whole tube's walk, and ends once ring end has them.
    void vectorList(bool normals, int32_t first, int32_t end) {
        const int32_t from = first > 0 ? first - 1 : 0;
        window_.walk(
            normals,
            [&](int32_t band, bool) {
                if (band < first) return;
                ringLine(normals ? window_.oldNormals() : window_.old());
                if (band + 1 == end) ringLine(normals ? window_.midNormals() : window_.mid());
            },
            from, end + 3);
        MFCPluginObject::writeFormatted(kMeshListEnd);
    }
    void ringLine(const Vec3* ring) const {
        piece(kMeshRingFirst, ring[0]);
        for (size_t k = 1; k < d_; ++k) piece(kMeshRingNext, ring[k]);
        piece(kMeshRingNext, ring[0]);  // the seam again
    }

    // The uv pieces ",\n   <u, v>" (a ring's first) and ", <u, v>": u is the same along a ring
    // and v the same at each place around every ring, so each number's text is made once (v's
    // in write) and the pieces are joined from them.
    void uvList(int32_t first, int32_t end) const {
        const double along = static_cast<double>(rings_ - 1);
        for (int32_t r = first; r <= end; ++r) {
            const UvText u = uvText(r / along);
            for (size_t k = 0; k <= d_; ++k) {
                char text[32];
                char* p = k == 0 ? append(text, ",\n   <") : append(text, ", <");
                p = append(p, u);
                p = append(p, ", ");
                p = append(p, aroundTexts_[k]);
                p[0] = '>';
                p[1] = '\0';
                MFCPluginObject::writeFormatted(text);
            }
        }
        MFCPluginObject::writeFormatted(kMeshListEnd);
    }

    // Band b joins ring b (vertices b·(D+1) + k) and ring b + 1; per k the two triangles over
    // old[k], old[k+1], mid[k] and old[k+1], mid[k], mid[k+1], as the smooth triangles run. Each
    // piece is the pair ", <a, b, c>, <d, e, f>" (a band's first on a line of its own), written
    // with the digits made here: indices need no general formatting.
    void faceList(int32_t first, int32_t end) const {
        const int32_t width = static_cast<int32_t>(d_) + 1;
        for (int32_t b = first; b < end; ++b) {
            const int32_t o = (b - first) * width, m = o + width;
            for (int32_t k = 0; k < width - 1; ++k) {
                char text[96];
                char* p = text;
                p = append(p, k == 0 ? ",\n   <" : ", <");
                p = appendTriple(p, o + k, o + k + 1, m + k);
                p = append(p, ", <");
                p = appendTriple(p, o + k + 1, m + k, m + k + 1);
                *p = '\0';
                MFCPluginObject::writeFormatted(text);
            }
        }
        MFCPluginObject::writeFormatted(kMeshListEnd);
    }
    static char* append(char* p, const char* text) {
        while (*text != '\0') *p++ = *text++;
        return p;
    }
    static char* appendIndex(char* p, int32_t value) {
        // The digits of a count below 2^31: eleven characters are always room enough.
        return std::to_chars(p, p + 11, value).ptr;
    }
    static char* appendTriple(char* p, int32_t a, int32_t b, int32_t c) {
        p = appendIndex(p, a);
        p = append(p, ", ");
        p = appendIndex(p, b);
        p = append(p, ", ");
        p = appendIndex(p, c);
        return append(p, ">");
    }

    // "%0.4f" of a uv coordinate (0 to 1, so "0.0000" to "1.0000"), terminated.
    struct UvText {
        char text[8];
    };
    static UvText uvText(double value) {
        UvText t;
        mfc::formatFixed4(t.text, sizeof t.text, value);
        return t;
    }
    static char* append(char* p, const UvText& t) { return append(p, t.text); }

    const OlvenarObject& object_;
    RingWindow& window_;
    size_t d_;
    int32_t rings_ = 0;
    std::vector<UvText> aroundTexts_;  // v at each of the D + 1 places around a ring
};

// The geometry of the block, by primitive; a primitive of no known kind (damaged data) writes
// nothing, and so does a tube whose work storage cannot be had.
void writeGeometry(const OlvenarObject& object) {
    const int32_t primitive = object.getPrimitive();
    if (primitive == Sphere || primitive == Box) return placedPrimitives(object, primitive);
    if (primitive != Triangle && primitive != SmoothTriangle && primitive != Mesh) return;
    // Rings exist only along a curve of two samples or more.
    if (object.sampleCount() < 2) return;
    // Six arrays of D points: three rings, two rings' normals and the ring points' offsets.
    // Counted in 64 bits: six times D may not fit a 32-bit size.
    const int32_t divisions = object.getRadialDivisions();
    const uint64_t windowPoints = RingWindow::kArrays * static_cast<uint64_t>(divisions);
    std::vector<Vec3> storage;
    if (windowPoints > storage.max_size()) return;
    try {
        storage.resize(static_cast<size_t>(windowPoints));
    } catch (const std::bad_alloc&) {
        return;
    } catch (const std::length_error&) {
        return;
    }
    RingWindow window(object, divisions, storage.data());
    if (primitive == Mesh) return MeshWriter(object, window).write();
    const bool smooth = primitive == SmoothTriangle;
    BandTexts texts(window.divisions(), smooth);
    window.walk(smooth, [&](int32_t band, bool) {
        texts.update(window, band);
        if (smooth) smoothTriangleBand(window, texts);
        else triangleBand(window, texts);
    });
}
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

    // A damaged object with no ring points has no surface: the block stays empty. Without its
    // work storage the export still closes its text properly, with no geometry.
    if (radialDivisions >= 1) writeGeometry(*this);
    writeText("// object OlvenarObject exported\n");
    return 1;
}

}  // namespace olvenar
