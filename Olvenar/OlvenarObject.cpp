// The object record: defaults, copy, stored form and the fixed answers of the host's queries.
#include "Olvenar/OlvenarObject.h"

#include <cstring>
#include <new>
#include <stdexcept>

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
    // The host's stream function answers in its own convention (bytes moved, 1 or 0 for
    // success, ...), so its results say nothing here; only what the data itself shows is
    // refused. A refused form leaves the object exactly as it was.
    uint8_t formatVersion = 0;  // any version reads like 1
    read1(&formatVersion);
    int32_t count = 0;
    read4(&count);
    if (count < 0 || count > kMaxStoredPoints) return ErrDamagedData;

    std::vector<ControlPoint> newPoints;
    try {
        newPoints.resize(static_cast<size_t>(count));
    } catch (const std::exception&) {
        return ErrDamagedData;
    }
    for (ControlPoint& p : newPoints) {
        read8(&p.x);
        read8(&p.y);
        read8(&p.z);
    }
    double newRadiusX = 0, newRadiusY = 0;
    int32_t newDivisions = 0, newPrimitive = 0, newMode = 0, newShow = 0, newRotation = 0, newResolution = 0;
    read8(&newRadiusX);
    read8(&newRadiusY);
    read4(&newDivisions);
    read4(&newPrimitive);
    read4(&newMode);
    read4(&newShow);
    read4(&newRotation);
    const int32_t result = read4(&newResolution);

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
