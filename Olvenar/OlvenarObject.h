// One "BSpline" object: its control points, the tube's parameters, the stored form, the curve,
// the wire-frame handed to the host views and the POV-Ray export.
#pragma once

#include <cstdint>
#include <vector>

#include "MFCPluginObject.h"
#include "Olvenar/PortableMath.h"
#include "Olvenar/VectorMath.h"

namespace olvenar {

enum WireFrameMode : int32_t { UltraSimple = 0, Simple = 1, Complex = 2 };
enum Primitive : int32_t { Triangle = 0, SmoothTriangle = 1, Sphere = 2, Box = 3, Mesh = 4 };
// How addPoint places the new last point.
enum AddPointRule : int32_t { Linear = 0, Extrapolated = 1 };

// The most points a stored form may declare. A 64-bit host: the most whose form (45 + 24·n
// bytes) it can still be told the size of. A 32-bit host has 2 GiB for everything, and an
// object of n points costs it 24·n bytes of points, a copy of its stored form and more for the
// curve and the wire-frame: 2^23 points (192 MiB of points) is the most that leaves it room.
constexpr int32_t kMaxStoredPoints = sizeof(void*) == 4 ? (1 << 23) : (INT32_MAX - 45) / 24;

// A host whose read answers fit no convention cannot tell the end of its data; a field that
// reads as it was before its read does. Such a host cannot deliver a field that holds one of
// these values (a NaN of one payload, an integer whose top byte is 0x8B): the form ends there.
bool readsAsUnread(double value);
bool readsAsUnread(int32_t value);

// Frame angles of a tangent, in radians (tilt from +z, heading from +y towards +x).
struct FrameAngles {
    double tilt = 0.0;
    double heading = 0.0;
};

// The polynomial of one span of the curve, one coordinate at a time: a[0] + a[1]·t + a[2]·t² +
// a[3]·t³. A walk along the curve keeps the span it is in, for the samples that follow.
struct CurveSpan {
    int32_t index = INT32_MIN;  // the span held, none at first
    double ax[4] = {}, ay[4] = {}, az[4] = {};
};

class OlvenarObject : public MFCPluginObject {
public:
    explicit OlvenarObject(ObjectHostContext* hostContext);
    ~OlvenarObject() override;

    // -- operations the host reaches through the descriptor
    void setDefaults() override;
    void getWireFrameCounts(int32_t* vectorCount, int32_t* edgeCount) override;
    void buildWireFrame(void* hostTarget, AddVectorFn addVector, AddEdgeFn addEdge) override;
    void queryPair(void* out1, void* out2) override;
    void queryValue(int32_t a, int32_t b, int32_t c, int32_t* out, int32_t d) override;
    int32_t applyField(int32_t controlId, double value) override;
    bool describeField(int32_t controlId, NumericFieldInfo* info) override;
    int32_t readData() override;
    int32_t writeData() override;
    int32_t exportObject(const char* name) override;
    void exportHookA() override;
    int32_t exportHookB(int32_t arg) override;
    void exportHookC() override;

    void copyFrom(const OlvenarObject& source);

    // -- accessors; setters neither check nor notify
    int32_t getPointCount() const { return pointCount; }
    Vec3 getPoint(int32_t i) const { return points[static_cast<size_t>(i)]; }
    void setPoint(double x, double y, double z, int32_t i) { points[static_cast<size_t>(i)] = {x, y, z}; }
    // Appends one control point after the last. Linear repeats the last step of the polygon;
    // Extrapolated continues a path of constant second difference (3·P[n-1] − 3·P[n-2] +
    // P[n-3]). With fewer points than a rule reads, Extrapolated on two points is Linear, one
    // point is repeated and an empty object gets (0, 0, 0).
    void addPoint(AddPointRule rule);
    // The stored settings, read and written as they are.
    double getRadiusX() const { return radiusX; }
    double getRadiusY() const { return radiusY; }
    int32_t getRadialDivisions() const { return radialDivisions; }
    int32_t getResolution() const { return resolution; }
    int32_t getCrossSectionRotation() const { return crossSectionRotation; }
    int32_t getWireFrameMode() const { return wireFrameMode; }
    int32_t getPrimitive() const { return primitive; }
    int32_t getShowControlPoints() const { return showControlPoints; }
    void setRadiusX(double v) { radiusX = v; }
    void setRadiusY(double v) { radiusY = v; }
    void setRadialDivisions(int32_t v) { radialDivisions = v; }
    void setResolution(int32_t v) { resolution = v; }
    void setCrossSectionRotation(int32_t v) { crossSectionRotation = v; }
    void setWireFrameMode(int32_t v) { wireFrameMode = v; }
    void setPrimitive(int32_t v) { primitive = v; }
    void setShowControlPoints(int32_t v) { showControlPoints = v; }

    // -- curve
    // (pointCount + 1) × resolution, or 0 when the object has no curve: no points, a resolution
    // below 1, or a count that does not fit an int32.
    int32_t sampleCount() const;
    // Sample `index` (0 to sampleCount() - 1), evaluated on its own.
    Vec3 curveSample(int32_t index) const;
    // The same sample, its span's polynomial worked out only when index lies outside the span
    // held (a resolution of r makes it once per r samples of a walk).
    Vec3 curveSample(int32_t index, CurveSpan& span) const;
    // The ring point at angle phiDegrees around sample s, in the frame that ringFrame made for
    // that sample's whole ring.
    Vec3 ringPoint(const Vec3& s, const RotationXYZ& frame, double phiDegrees) const;
    // A ring point in two steps: its offset at angle phi before any turn (the same for every
    // ring), then that offset turned by a ring's frame (one that ringFrame made) and added to
    // its sample.
    Vec3 ringOffset(double phiDegrees) const;
    // The same offset with the cross-section's own turn, ringTurn(), worked out once by the caller.
    Vec3 ringOffset(double phiDegrees, double turn) const;
    double ringTurn() const { return crossSectionRotation * kPi / 180.0; }
    static Vec3 placeRingOffset(const Vec3& s, const RotationXYZ& frame, Vec3 offset);
    // The same for an offset or frame with an infinity or NaN, compiled once on its own: where two
    // NaNs meet, which one an operation passes on is the compiler's choice and may differ from
    // one inlined copy to another, so every such point takes this one copy.
    static Vec3 placeOffsetApart(const Vec3& s, const RotationXYZ& frame, Vec3 offset);
    static void ringFrame(RotationXYZ& frame, double tilt, double heading);

private:
    int32_t crossSectionRotation = 0;
    int32_t showControlPoints = 0;
    int32_t wireFrameMode = Complex;
    int32_t primitive = Triangle;
    int32_t resolution = 3;
    int32_t radialDivisions = 6;
    double radiusX = 2.0;
    double radiusY = 2.0;
    std::vector<ControlPoint> points;  // always pointCount entries
    int32_t pointCount = 0;
};

// Inline: the wire-frame and the export place every ring point through these.
inline Vec3 OlvenarObject::ringOffset(double phiDegrees) const { return ringOffset(phiDegrees, ringTurn()); }

inline Vec3 OlvenarObject::ringOffset(double phiDegrees, double turn) const {
    const double theta = phiDegrees * kPi / 180.0 + turn;
    double sine = 0.0, cosine = 0.0;
    portableSinCos(theta, sine, cosine);
    return {sine * radiusX, cosine * radiusY, 0.0};
}

inline Vec3 OlvenarObject::placeRingOffset(const Vec3& s, const RotationXYZ& frame, Vec3 offset) {
    if (!rotateFlatPoint(offset, frame)) return placeOffsetApart(s, frame, offset);
    return s + offset;
}

inline Vec3 OlvenarObject::ringPoint(const Vec3& s, const RotationXYZ& frame, double phiDegrees) const {
    return placeRingOffset(s, frame, ringOffset(phiDegrees));
}

// tilt = polarAngle(dz, |(dx, dy)|), heading = polarAngle(dy, dx).
FrameAngles frameAngles(const Vec3& tangent);

}  // namespace olvenar
