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

// What a field holds before it is read, when the host's answers cannot tell the end of its
// data: a NaN with a payload of our own and an integer far outside every range the object knows.
// The NaN is a quiet one: an x87 register, which a 32-bit build may pass a double through, keeps
// a quiet NaN's bits and would change a signalling one's.
constexpr uint64_t kUnreadDoubleBits = 0x7FFC0BAD5EEDF00DULL;
constexpr int32_t kUnreadInteger = static_cast<int32_t>(0x8BADF00DU);

}  // namespace

bool readsAsUnread(double value) { return std::memcmp(&value, &kUnreadDoubleBits, sizeof value) == 0; }

// An integer that arrived in part keeps the pattern's top byte. (A double that arrives in part
// is always followed by a read that delivers nothing.)
bool readsAsUnread(int32_t value) {
    return (static_cast<uint32_t>(value) >> 24) == (static_cast<uint32_t>(kUnreadInteger) >> 24);
}

int32_t OlvenarObject::readData() {
    // The form carries nothing to detect damage, and the host's answers follow its own
    // convention. Once the convention is known, a read that answers otherwise is the end of the
    // data; while it is unknown, a read that leaves its bytes as they were is. The form is
    // refused there, and the points grow as they are read, so that a damaged count costs no more
    // than the data that came. A refused form leaves the object as it was.
    uint8_t formatVersion = 0;  // any version reads like 1
    const int32_t versionAnswer = read1(&formatVersion);
    // No form holds a negative count: a count that arrives in part, or not at all, stays
    // negative here and the form is refused, whatever the host answered. (A host that answers
    // the bytes moved says 0 and 0 for two reads that delivered nothing, which is also how a
    // host that answers 0 for success says that both succeeded.)
    int32_t count = -1;
    const int32_t countAnswer = read4(&count);
    if (count < 0 || count > kMaxStoredPoints) return ErrDamagedData;
    const ReadConvention convention(versionAnswer, countAnswer);
    // After the first read that fails nothing more is read.
    bool whole = true;
    auto take8 = [&](double* p) {
        if (!whole) return;
        if (!convention.known()) std::memcpy(p, &kUnreadDoubleBits, sizeof *p);
        const int32_t answer = read8(p);
        whole = convention.known() ? convention.succeeded(answer, 8) : !readsAsUnread(*p);
    };
    auto take4 = [&](int32_t* p) {
        if (!whole) return 0;
        if (!convention.known()) *p = kUnreadInteger;
        const int32_t answer = read4(p);
        whole = convention.known() ? convention.succeeded(answer, 4) : !readsAsUnread(*p);
        return answer;
    };

    std::vector<ControlPoint> newPoints;
    try {
        for (int32_t i = 0; i < count; ++i) {
            ControlPoint p;
            take8(&p.x);
            take8(&p.y);
            take8(&p.z);
            if (!whole) return ErrDamagedData;
            newPoints.push_back(p);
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
