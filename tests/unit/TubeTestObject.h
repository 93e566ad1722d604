// Objects for the export and wire-frame tests, built directly beside a small fake host: a host
// context that answers fillObjectInfo, and a text function that keeps every piece it receives.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Olvenar/OlvenarObject.h"
#include "tests/support/ByteStream.h"
#include "tests/support/TextRecord.h"

namespace tubetest {

using olvenar::Vec3;

// Larger allocations are refused in the unit-test program, as by a host out of memory.
extern std::size_t allocationLimit;

// The values an object is given, in the order of its stored form.
struct TubeValues {
    std::vector<Vec3> points;
    double radiusX = 2.0;
    double radiusY = 2.0;
    int32_t radialDivisions = 6;
    int32_t primitive = olvenar::Triangle;
    int32_t wireFrameMode = olvenar::Complex;
    int32_t showControlPoints = 0;
    int32_t crossSectionRotation = 0;
    int32_t resolution = 3;
};

// The host's side of one object: its context record, and what fillObjectInfo was handed.
struct FakeHost {
    FakeHost() { context.fillObjectInfo = fillObjectInfo; }

    static int32_t OLV_CALL fillObjectInfo(void*, ObjectInfo* info) {
        FakeHost& host = *current;
        ++host.infoQueries;
        host.piecesBeforeQuery = host.record.count;
        host.lastInfo = *info;
        host.lastInfoAddress = info;
        info->objectKind = ObjectKindPluginObject;
        return 1;
    }
    // Installs this host's text function, as the export callback does before exportObject.
    void enterText() {
        current = this;
        MFCPluginObject::enterTextOperation(testsupport::TextRecord::take, &record);
    }
    std::string text() const { return record.text(); }
    std::vector<std::string> lines() const { return record.lines(); }
    const std::vector<std::string>& pieces() const { return record.pieces; }

    ObjectHostContext context{};
    testsupport::TextRecord record;
    int infoQueries = 0;
    size_t piecesBeforeQuery = 0;
    ObjectInfo lastInfo{};
    const ObjectInfo* lastInfoAddress = nullptr;
    static inline FakeHost* current = nullptr;
};

// Gives the object the values through its stored form, as a host loading a scene does.
inline void load(olvenar::OlvenarObject& object, const TubeValues& v) {
    std::vector<uint8_t> form;
    auto put = [&](const void* p, size_t n) {
        form.insert(form.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    const uint8_t version = 1;
    const int32_t count = static_cast<int32_t>(v.points.size());
    put(&version, 1);
    put(&count, 4);
    for (const Vec3& p : v.points) {
        put(&p.x, 8);
        put(&p.y, 8);
        put(&p.z, 8);
    }
    put(&v.radiusX, 8);
    put(&v.radiusY, 8);
    for (int32_t value : {v.radialDivisions, v.primitive, v.wireFrameMode, v.showControlPoints,
                          v.crossSectionRotation, v.resolution})
        put(&value, 4);
    testsupport::ByteStream stream(form);
    object.enterStreamOperation(testsupport::ByteStream::read, &stream, 0);
    object.readData();
}

// Every curve sample of the object, in order (none when it has no curve).
inline std::vector<Vec3> curveSamples(const olvenar::OlvenarObject& object) {
    std::vector<Vec3> samples;
    for (int32_t i = 0; i < object.sampleCount(); ++i) samples.push_back(object.curveSample(i));
    return samples;
}

// The ring point at angle phi (degrees) around sample s, in the frame of tilt and heading (radians).
inline Vec3 ringPointAt(const olvenar::OlvenarObject& object, const Vec3& s, double tilt, double heading,
                        double phi) {
    olvenar::RotationXYZ frame;
    olvenar::OlvenarObject::ringFrame(frame, tilt, heading);
    return object.ringPoint(s, frame, phi);
}

// The default object's values with some fields changed.
inline TubeValues defaults() {
    olvenar::OlvenarObject object(nullptr);
    object.setDefaults();
    TubeValues v;
    for (int32_t i = 0; i < object.getPointCount(); ++i) v.points.push_back(object.getPoint(i));
    return v;
}

}  // namespace tubetest
