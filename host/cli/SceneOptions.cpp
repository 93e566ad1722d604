#include "host/cli/SceneOptions.h"

#include <charconv>
#include <cmath>

#include "host/bspline/BSplineType.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/bspline/PointsText.h"

namespace cli {

Option containerOption() {
    return {"--container", "merge|union|mesh2",
            "how the scene holds each object's primitives: merge (what the real host writes), union or mesh2",
            "merge"};
}

Option pointsOption() {
    return {"--points", "FILE|-", "control points as \"x y z\" lines, replacing those of OBJECT.json (then optional)"};
}

// When the option is absent, get returns the default "merge" from the command's usage table, so
// that table must include containerOption.
int containerOf(const Given& given, host::Container& container) {
    const std::string name = given.get("--container");
    if (name == "merge") container = host::Container::Merge;
    else if (name == "union") container = host::Container::Union;
    else if (name == "mesh2") container = host::Container::Mesh2;
    else return failInput("--container wants merge, union or mesh2, not \"" + name + "\"");
    return 0;
}

int openObjectsWithPoints(host::ReferenceHost& host, const Given& given, std::vector<host::HostObject*>* made,
                          Points needed) {
    const Arguments& descriptionFiles = given.operands;
    if (!given.has("--points")) {
        if (descriptionFiles.empty()) return failInput("needs OBJECT.json or --points; usage: " + synopsis(*given.usage));
        return openObjects(host, descriptionFiles, made, needed);
    }
    const std::string pointsPath = given.get("--points");
    if (descriptionFiles.size() > 1) return failInput("--points goes with at most one OBJECT.json");
    if (pointsPath == "-" && !descriptionFiles.empty() && descriptionFiles[0] == "-")
        return failInput("standard input (-) can be read only once");
    std::vector<host::HostObject*> objects;
    if (int failed = openObjects(host, descriptionFiles, &objects)) return failed;
    std::string error;
    host::InputFault fault = host::InputFault::None;
    const std::optional<host::PointList> points = host::readPointsFile(pointsPath, error, &fault);
    if (!points) return fault == host::InputFault::Unreadable ? failOutput(error) : failInput(error);
    if (objects.empty()) {
        host::HostObject* object = host.createObject();
        if (object == nullptr) return failInput("the plug-in did not create an object");
        objects.push_back(object);
    }
    std::string why;
    std::optional<host::BSplineValues> values = host::currentValues(host, *objects[0], why);
    if (!values) return failInput(why);
    values->points = *points;
    host.readStoredForm(*objects[0], host::encodeStoredForm(*values));
    if (made != nullptr) made->insert(made->end(), objects.begin(), objects.end());
    return 0;
}

namespace {

// The number as briefly as it reads back the same.
std::string shortest(double value) {
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace

// The export writes the curve's samples, which lie within the span of the control points (each
// a weighted mean of four of them), offset by the cross-section, whose radii are at most 10;
// everything else it writes is a direction, an angle, an index or a radius. A coordinate below
// 1e249 keeps each of them below 1e250: at most 250 digits, the point and four decimals. The
// scene around the objects (camera, lights, floor) is written from the same bounds, with no
// more characters. The command line places every object where it stands (no transform). The
// host knows only the BSpline object's numbers: another type's are left to POV-Ray to judge.
int refuseUnreadableNumbers(host::ReferenceHost& host, const Given& given, const std::vector<host::HostObject*>& made) {
    if (!host::isBSplineType(host.objectType())) return 0;
    for (size_t k = 0; k < made.size(); ++k) {
        std::string why;
        const std::optional<host::BSplineValues> values = host::currentValues(host, *made[k], why);
        if (!values) return failInput(why);
        for (size_t i = 0; i < values->points.size(); ++i) {
            const std::array<double, 3>& p = values->points[i];
            if (std::fabs(p[0]) < kLargestCoordinate && std::fabs(p[1]) < kLargestCoordinate &&
                std::fabs(p[2]) < kLargestCoordinate)
                continue;
            std::string source = given.has("--points") && k == 0 ? given.get("--points") : given.operands[k];
            if (source == "-") source = "stdin";
            return failInput(source + ": control point " + std::to_string(i) + " (" + shortest(p[0]) + ", " +
                             shortest(p[1]) + ", " + shortest(p[2]) +
                             ") is too far out for POV-Ray, which reads no number of more than 255 characters: "
                             "coordinates must be less than " + shortest(kLargestCoordinate) + " in magnitude");
        }
    }
    return 0;
}

const char* const kLargeObjectAdvice =
    "For a large object choose the primitive Mesh (4, \"primitive\": 4): POV-Ray took 819 s to trace a\n"
    "1,000-point tube of smooth triangles inside the host's merge (320x240, one thread), and 0.088 s for the same\n"
    "tube as a Mesh, 2 pixels differing; it parsed the Mesh in 2.2 s instead of 4.0 s.";

}  // namespace cli
