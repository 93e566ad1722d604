// libFuzzer target: the plug-in's own number code on any doubles.
//  - portableSin, portableCos, portableAtan and portableAtan2 are within one ulp of their
//    double-double references, and NaN exactly where the references are.
//  - formatFixed4 and formatText write what the C library writes for "%.4f", "%d", "%s" and
//    "%%" (the target runs in the C locale), and what it writes for other conversions, cut to
//    the buffer the same way; a NumberFormat writes what formatText writes for its format, and
//    one made from a format too long for it is marked as not whole.
//  - rotateRadiansXYZ, rotatePoint over matRotationXYZ and rotateDegreesXYZ over the angles in
//    degrees give the same bits; on whole-number points (exact arithmetic) the centroids do not
//    depend on the order of the points and the plane through three points holds all three.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "MFCTextFormat.h"
#include "Olvenar/PortableMath.h"
#include "Olvenar/VectorMath.h"
#include "fuzz/FieldValues.h"
#include "tests/support/AccurateMath.h"

namespace {

using namespace olvenar;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Doubles in the order of their values as integers: neighbours differ by one.
int64_t ordered(double v) {
    int64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits < 0 ? INT64_MIN - bits : bits;
}

void withinOneUlp(double fast, double accurate) {
    check(std::isnan(fast) == std::isnan(accurate));
    if (std::isnan(fast)) return;
    const int64_t a = ordered(fast), b = ordered(accurate);
    check((a > b ? a - b : b - a) <= 1);
}

void trigonometry(FuzzedDataProvider& in) {
    const double x = fuzzing::pickDouble(in), y = fuzzing::pickDouble(in);
    withinOneUlp(portableSin(x), testsupport::accurateSin(x));
    withinOneUlp(portableCos(x), testsupport::accurateCos(x));
    withinOneUlp(portableAtan(x), testsupport::accurateAtan(x));
    withinOneUlp(portableAtan2(y, x), testsupport::accurateAtan2(y, x));
}

// Values whose fourth decimal is a tie or next to one, where rounding is decided.
double pickFixedValue(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: return in.ConsumeIntegralInRange<int32_t>(-1000000, 1000000) / 32.0;  // ties, exactly
        case 1: return (in.ConsumeIntegralInRange<int32_t>(-1000000, 1000000) + 0.5) / 1e4;  // the double nearest a tie
        default: return fuzzing::pickDouble(in);
    }
}

void formatting(FuzzedDataProvider& in) {
    const double value = pickFixedValue(in);
    const size_t capacity = in.ConsumeBool() ? 512 : in.ConsumeIntegralInRange<size_t>(1, 24);
    char own[512], library[512];
    const size_t length = mfc::formatFixed4(own, capacity, value);
    std::snprintf(library, capacity, "%.4f", value);
    check(std::strcmp(own, library) == 0 && length == std::strlen(own));

    const int whole = fuzzing::pickInt(in);
    const std::string text = in.ConsumeRandomLengthString(40);
    static const char* const formats[] = {"merge {  // %s\n", "%d%%%0.4f|%s", "%.4f %d", "%x %0.4f %s", "%5.2f|%d|%s"};
    const char* format = formats[in.ConsumeIntegralInRange<int>(0, 4)];
    size_t ownLength = 0;
    if (format == formats[0]) {
        ownLength = mfc::formatText(own, capacity, formats[0], text.c_str());
        std::snprintf(library, capacity, formats[0], text.c_str());
    } else if (format == formats[1]) {
        ownLength = mfc::formatText(own, capacity, formats[1], whole, value, text.c_str());
        std::snprintf(library, capacity, formats[1], whole, value, text.c_str());
    } else if (format == formats[2]) {
        ownLength = mfc::formatText(own, capacity, formats[2], value, whole);
        std::snprintf(library, capacity, formats[2], value, whole);
    } else if (format == formats[3]) {
        ownLength = mfc::formatText(own, capacity, formats[3], static_cast<unsigned>(whole), value, text.c_str());
        std::snprintf(library, capacity, formats[3], static_cast<unsigned>(whole), value, text.c_str());
    } else {
        ownLength = mfc::formatText(own, capacity, formats[4], value, whole, text.c_str());
        std::snprintf(library, capacity, formats[4], value, whole, text.c_str());
    }
    check(std::strcmp(own, library) == 0 && ownLength == std::strlen(own));

    // A number format made of plain runs, "%0.4f", "%.4f" and "%%", sometimes longer than a
    // NumberFormat holds.
    std::string pieces;
    double values[mfc::NumberFormat::MaxConversions] = {};
    size_t numbers = 0;
    while (in.remaining_bytes() > 0 && in.ConsumeBool() && pieces.size() < 2 * mfc::NumberFormat::MaxText) {
        switch (in.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                if (numbers < mfc::NumberFormat::MaxConversions) {
                    pieces += in.ConsumeBool() ? "%0.4f" : "%.4f";
                    values[numbers++] = pickFixedValue(in);
                }
                break;
            case 1: pieces += "%%"; break;
            default: {
                std::string run = in.ConsumeRandomLengthString(12);
                for (char& c : run)
                    if (c == '%' || c == '\0') c = '_';
                pieces += run;
            }
        }
    }
    const mfc::NumberFormat numberFormat(pieces.c_str());
    // Only a format longer than it holds is cut, and a cut one is still written within bounds.
    check(numberFormat.whole() || pieces.size() >= mfc::NumberFormat::MaxText - 1);
    numberFormat.format(own, capacity, values);
    if (!numberFormat.whole()) return;
    check(numberFormat.conversions() == numbers);
    std::snprintf(library, capacity, pieces.c_str(), values[0], values[1], values[2], values[3], values[4], values[5],
                  values[6], values[7]);
    check(std::strcmp(own, library) == 0);
}

bool same(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void geometry(FuzzedDataProvider& in) {
    Vec3 p{fuzzing::pickDouble(in), fuzzing::pickDouble(in), fuzzing::pickDouble(in)};
    const double ax = fuzzing::pickDouble(in), ay = fuzzing::pickDouble(in), az = fuzzing::pickDouble(in);
    Vec3 radians = p, degrees = p, once = p;
    rotateRadiansXYZ(radians, ax * kDegToRad, ay * kDegToRad, az * kDegToRad);
    rotateDegreesXYZ(degrees, ax, ay, az);
    RotationXYZ rotation;
    matRotationXYZ(rotation, ax * kDegToRad, ay * kDegToRad, az * kDegToRad);
    rotatePoint(once, rotation);
    check(same(radians, degrees) && same(radians, once));

    Vec3 q[3];
    for (Vec3& point : q)
        point = {static_cast<double>(in.ConsumeIntegralInRange<int>(-1000, 1000)),
                 static_cast<double>(in.ConsumeIntegralInRange<int>(-1000, 1000)),
                 static_cast<double>(in.ConsumeIntegralInRange<int>(-1000, 1000))};
    check(same(centroid3(q[0], q[1], q[2]), centroid3(q[2], q[0], q[1])));
    check(same(centroid6(q[0], q[1], q[2], q[0], q[1], q[2]), centroid3(q[0], q[1], q[2])));
    Vec3 normal;
    double offset = 0;
    planeThroughPoints(q[0], q[1], q[2], normal, offset);
    for (const Vec3& point : q) check(dot(normal, point) == offset);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    for (int round = 0; round < 4 && in.remaining_bytes() > 0; ++round) {
        switch (in.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: trigonometry(in); break;
            case 1: formatting(in); break;
            default: geometry(in); break;
        }
    }
    return 0;
}
