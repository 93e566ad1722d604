// The wire-frame handed to the host's views: the curve polyline, a ring around every sample
// and the lines along the tube from ring to ring, by wireFrameMode.
#include <cstdint>

#include "MFCTextFormat.h"
#include "Olvenar/OlvenarObject.h"
#include "platform/Platform.h"

namespace olvenar {
namespace {

// What the wire-frame holds, counted in 64 bits so that a count too large for the host's
// 32-bit numbers is seen rather than wrapped.
struct WireFrameShape {
    int64_t samples = 0;
    int64_t divisions = 0;  // ring points per sample; 0 when no rings are drawn
    bool tubeLines = false;
    int64_t vectors = 0;
    int64_t edges = 0;
};

WireFrameShape shapeOf(int32_t sampleTotal, int32_t radialDivisions, int32_t mode) {
    WireFrameShape shape;
    if (sampleTotal <= 0) return shape;
    const int64_t s = sampleTotal;
    // A damaged object with no ring points (D < 1) shows its curve alone, in every mode.
    const bool rings = radialDivisions >= 1 && (mode == Simple || mode == Complex);
    shape.samples = s;
    shape.divisions = rings ? radialDivisions : 0;
    shape.tubeLines = rings && mode == Complex;
    const int64_t d = shape.divisions;
    shape.vectors = s + s * d;
    shape.edges = (s - 1) + s * d + (shape.tubeLines ? (s - 1) * d : 0);
    // Vector numbers and counts are int32 for the host: a larger wire-frame is given as none.
    if (shape.vectors > INT32_MAX || shape.edges > INT32_MAX) shape = WireFrameShape{};
    return shape;
}

constexpr int32_t kOffsetBatch = 32;

// The trace line of a sample's frame, its format read once for every wire-frame.
const mfc::NumberFormat kFrameTrace("dx:%0.4f dy:%0.4f dz:%0.4f rx:%0.4f ry:%0.4f rz:%0.4f\n");

void traceFrame(const Vec3& d, const FrameAngles& angles) {
    char line[TextPieceBufferBytes];
    const double values[] = {d.x, d.y, d.z, angles.tilt * kRadToDeg, 0.0, angles.heading * kRadToDeg};
    kFrameTrace.format(line, sizeof line, values);
    platform::debugOutput(line);
}

}  // namespace

void OlvenarObject::getWireFrameCounts(int32_t* vectorCount, int32_t* edgeCount) {
    const WireFrameShape shape = shapeOf(sampleCount(), radialDivisions, wireFrameMode);
    if (vectorCount != nullptr) *vectorCount = static_cast<int32_t>(shape.vectors);
    if (edgeCount != nullptr) *edgeCount = static_cast<int32_t>(shape.edges);
}

void OlvenarObject::buildWireFrame(void* hostTarget, AddVectorFn addVector, AddEdgeFn addEdge) {
    if (addVector == nullptr || addEdge == nullptr) return;
    const WireFrameShape shape = shapeOf(sampleCount(), radialDivisions, wireFrameMode);
    if (shape.vectors == 0) return;

    // The curve is evaluated sample by sample, never held whole: the counts already reported
    // are always the calls made.
    const int32_t s = static_cast<int32_t>(shape.samples);
    const int32_t d = static_cast<int32_t>(shape.divisions);

    CurveSpan span;
    for (int32_t i = 0; i < s; ++i) {
        const Vec3 p = curveSample(i, span);
        addVector(hostTarget, p.x, p.y, p.z);
    }
    for (int32_t i = 0; i + 1 < s; ++i) addEdge(hostTarget, i, i + 1);

    // The ring angle keeps counting from ring to ring: with q = 360 div D, ring j starts at
    // j·D·q degrees, which is a whole turn only when D divides 360.
    const int64_t q = d > 0 ? 360 / d : 0;
    const double turn = ringTurn();
    Vec3 previous{}, centre = curveSample(0, span);
    for (int32_t j = 0; j < s; ++j) {
        // Tangent at sample j: towards the next sample, or from the previous one at the last
        // sample; a lone sample has no neighbour and gets a zero tangent.
        const bool last = j + 1 >= s;
        const Vec3 next = last ? Vec3{} : curveSample(j + 1, span);
        const Vec3 tangent = !last ? next - centre : (j > 0 ? centre - previous : Vec3{});
        const FrameAngles angles = frameAngles(tangent);
        traceFrame(tangent, angles);
        if (d > 0) {
            // Every number below is under the vector count, which fits an int32.
            const int32_t ring = s + j * d;
            RotationXYZ frame;  // one turn per ring, not per ring point
            ringFrame(frame, angles.tilt, angles.heading);
            // The offsets of a few points at a time first, so that their sines and cosines do
            // not wait on the host's calls.
            for (int32_t first = 0; first < d; first += kOffsetBatch) {
                const int32_t count = d - first < kOffsetBatch ? d - first : kOffsetBatch;
                Vec3 offsets[kOffsetBatch];
                for (int32_t k = 0; k < count; ++k) {
                    const int64_t angle = (static_cast<int64_t>(j) * d + first + k) * q;
                    offsets[k] = ringOffset(static_cast<double>(angle), turn);
                }
                for (int32_t k = 0; k < count; ++k) {
                    const Vec3 p = placeRingOffset(centre, frame, offsets[k]);
                    addVector(hostTarget, p.x, p.y, p.z);
                }
            }
            for (int32_t k = 1; k < d; ++k) addEdge(hostTarget, ring + k - 1, ring + k);
            addEdge(hostTarget, ring + d - 1, ring);
            if (shape.tubeLines && j + 1 < s)
                for (int32_t k = 0; k < d; ++k) addEdge(hostTarget, ring + k, ring + d + k);
        }
        previous = centre;
        centre = next;
    }
}

}  // namespace olvenar
