#include "host/cli/SceneOptions.h"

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
    std::optional<host::BSplineValues> values = host::currentValues(host, *objects[0]);
    if (!values) return failInput("the plug-in's stored form of the object is not readable");
    values->points = *points;
    host.readStoredForm(*objects[0], host::encodeStoredForm(*values));
    if (made != nullptr) made->insert(made->end(), objects.begin(), objects.end());
    return 0;
}

}  // namespace cli
