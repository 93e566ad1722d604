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

namespace {

// How the host's read function answers a transfer that succeeded. Hosts differ, so the reader
// learns it from the first two reads, the version byte and the count: a host that answers the
// bytes moved says 1 and then 4, one that answers 1 for success says 1 and 1, one that answers
// 0 for success says 0 and 0. Any other pair fits no convention, and then no answer is judged.
class ReadConvention {
public:
    ReadConvention(int32_t versionAnswer, int32_t countAnswer) {
        if (versionAnswer == 1 && countAnswer == 4) kind = BytesMoved;
        else if (versionAnswer == 1 && countAnswer == 1) kind = OneForSuccess;
        else if (versionAnswer == 0 && countAnswer == 0) kind = ZeroForSuccess;
    }
    bool known() const { return kind != Unknown; }
    // Whether `answer` says that a transfer of `width` bytes succeeded; always, while unknown.
    bool succeeded(int32_t answer, int32_t width) const {
        switch (kind) {
        case BytesMoved: return answer == width;
        case OneForSuccess: return answer == 1;
        case ZeroForSuccess: return answer == 0;
        default: return true;
        }
    }

private:
    enum Kind { Unknown, BytesMoved, OneForSuccess, ZeroForSuccess } kind = Unknown;
};

}  // namespace

int32_t OlvenarObject::readData() {
    // The form carries nothing to detect damage, and the host's answers follow its own
    // convention. Once the convention is known, a read that answers otherwise is the end of the
    // data: the form is refused there, and the points grow as they are read, so that a damaged
    // count costs no more than the data that came. A refused form leaves the object as it was.
    uint8_t formatVersion = 0;  // any version reads like 1
    const int32_t versionAnswer = read1(&formatVersion);
    int32_t count = 0;
    const int32_t countAnswer = read4(&count);
    if (count < 0 || count > kMaxStoredPoints) return ErrDamagedData;
    const ReadConvention convention(versionAnswer, countAnswer);
    // After the first read that fails nothing more is read.
    bool whole = true;
    auto take8 = [&](double* p) { whole = whole && convention.succeeded(read8(p), 8); };
    auto take4 = [&](int32_t* p) {
        const int32_t answer = whole ? read4(p) : 0;
        whole = whole && convention.succeeded(answer, 4);
        return answer;
    };

    std::vector<ControlPoint> newPoints;
    try {
        // Without a known convention the end of the data cannot be told: the whole declared
        // array is made at once, as every point will be read.
        if (!convention.known()) newPoints.resize(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            ControlPoint p;
            take8(&p.x);
            take8(&p.y);
            take8(&p.z);
            if (!whole) return ErrDamagedData;
            if (convention.known())
                newPoints.push_back(p);
            else
                newPoints[static_cast<size_t>(i)] = p;
        }
    } catch (const std::exception&) {
        return ErrDamagedData;
    }
    double newRadiusX = 0, newRadiusY = 0;
    int32_t newDivisions = 0, newPrimitive = 0, newMode = 0, newShow = 0, newRotation = 0, newResolution = 0;
    take8(&newRadiusX);
    take8(&newRadiusY);
    take4(&newDivisions);
    take4(&newPrimitive);
    take4(&newMode);
    take4(&newShow);
    take4(&newRotation);
    const int32_t result = take4(&newResolution);
    if (!whole) return ErrDamagedData;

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
