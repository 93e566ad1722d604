// The object record: defaults, copy, stored form and the fixed answers of the host's queries.
#include "Olvenar/OlvenarObject.h"

#include <cstring>
#include <new>

#include "Olvenar/PortableMath.h"

namespace olvenar {

OlvenarObject::OlvenarObject(ObjectHostContext* hostContext) : MFCPluginObject(hostContext) {}

OlvenarObject::~OlvenarObject() = default;

void OlvenarObject::setDefaults() {
    // The points are made first: when there is no memory for them, the object stays whole as it
    // was.
    constexpr int kDefaultPoints = 5;
    std::vector<ControlPoint> circle(static_cast<size_t>(kDefaultPoints));
    // Five points on a circle of radius 15 about the z axis, from +x towards -y, rising by 2.
    for (int i = 0; i < kDefaultPoints; ++i) {
        const double a = 2.0 * kPi * i / kDefaultPoints + kPi / 2.0;
        circle[static_cast<size_t>(i)] = {15.0 * portableSin(a), 15.0 * portableCos(a), 2.0 * i};
    }
    points.swap(circle);
    pointCount = kDefaultPoints;
    radiusX = 2.0;
    radiusY = 2.0;
    resolution = 3;
    radialDivisions = 6;
    primitive = Triangle;
    wireFrameMode = Complex;
    showControlPoints = 0;
    crossSectionRotation = 0;
}

void OlvenarObject::copyFrom(const OlvenarObject& source) {
    if (&source == this) return;
    // The points are copied first: when that copy fails, the object is still whole as it was.
    points = source.points;
    // radialDivisions, resolution and crossSectionRotation stay the target's own.
    radiusX = source.radiusX;
    radiusY = source.radiusY;
    pointCount = source.pointCount;
    primitive = source.primitive;
    wireFrameMode = source.wireFrameMode;
    showControlPoints = source.showControlPoints;
}

// ---- stored form: version byte, pointCount, the points, then the parameters ----------------
int32_t OlvenarObject::writeData() {
    const uint8_t formatVersion = 1;
    write1(&formatVersion);
    write4(&pointCount);
    for (const ControlPoint& p : points) {
        write8(&p.x);
        write8(&p.y);
        write8(&p.z);
    }
    write8(&radiusX);
    write8(&radiusY);
    write4(&radialDivisions);
    write4(&primitive);
    write4(&wireFrameMode);
    write4(&showControlPoints);
    write4(&crossSectionRotation);
    return write4(&resolution);
}

int32_t OlvenarObject::readData() {
    // Everything is read into temporaries and committed only when the whole form has arrived:
    // a damaged form (negative count, a count larger than the data, a short stream) leaves the
    // object exactly as it was. The host's stream function answers the bytes it transferred.
    bool complete = true;
    auto take = [&](int32_t result, int32_t width) {
        if (result < width) complete = false;
        return result;
    };
    uint8_t formatVersion = 0;  // any version reads like 1
    take(read1(&formatVersion), 1);
    int32_t count = 0;
    take(read4(&count), 4);
    if (!complete || count < 0) return 0;

    std::vector<ControlPoint> newPoints;
    try {
        // Grow as the points arrive, so that a huge count in a short form never allocates the
        // whole array up front.
        newPoints.reserve(static_cast<size_t>(count < 4096 ? count : 4096));
        for (int32_t i = 0; i < count && complete; ++i) {
            ControlPoint p;
            take(read8(&p.x), 8);
            take(read8(&p.y), 8);
            take(read8(&p.z), 8);
            newPoints.push_back(p);
        }
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (!complete) return 0;

    double newRadiusX = 0, newRadiusY = 0;
    int32_t newDivisions = 0, newPrimitive = 0, newMode = 0, newShow = 0, newRotation = 0, newResolution = 0;
    take(read8(&newRadiusX), 8);
    take(read8(&newRadiusY), 8);
    take(read4(&newDivisions), 4);
    take(read4(&newPrimitive), 4);
    take(read4(&newMode), 4);
    take(read4(&newShow), 4);
    take(read4(&newRotation), 4);
    const int32_t result = take(read4(&newResolution), 4);
    if (!complete) return 0;

    points.swap(newPoints);
    pointCount = count;
    radiusX = newRadiusX;
    radiusY = newRadiusY;
    radialDivisions = newDivisions;
    primitive = newPrimitive;
    wireFrameMode = newMode;
    showControlPoints = newShow;
    crossSectionRotation = newRotation;
    resolution = newResolution;
    return result;
}

// ---- fixed answers ---------------------------------------------------------------------------
void OlvenarObject::queryPair(void*, void*) {}

void OlvenarObject::queryValue(int32_t, int32_t, int32_t, int32_t* out, int32_t) {
    if (out != nullptr) *out = 0;
}

int32_t OlvenarObject::applyField(int32_t, double) { return 0; }
bool OlvenarObject::describeField(int32_t, NumericFieldInfo*) { return false; }

void OlvenarObject::exportHookA() { flags |= ObjectFlagReference; }
int32_t OlvenarObject::exportHookB(int32_t) { return 0; }
void OlvenarObject::exportHookC() { flags |= ObjectFlagReference; }

}  // namespace olvenar
