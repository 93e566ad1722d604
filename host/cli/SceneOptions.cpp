#include "host/cli/SceneOptions.h"

#include <cstdio>

#include "host/ObjectFromJson.h"
#include "host/PointsText.h"

namespace cli {

int takeContainer(Arguments& args, host::Container& container) {
    container = host::Container::Merge;
    std::string name;
    if (!takeOption(args, "--container", name)) {
        for (const std::string& arg : args)
            if (arg == "--container") return failInput("--container needs merge, union or mesh2");
        return 0;
    }
    if (name == "merge") container = host::Container::Merge;
    else if (name == "union") container = host::Container::Union;
    else if (name == "mesh2") container = host::Container::Mesh2;
    else return failInput("--container needs merge, union or mesh2, not \"" + name + "\"");
    return 0;
}

bool takePoints(Arguments& args, std::string& path) { return takeOption(args, "--points", path); }

int openObjectsWithPoints(host::ReferenceHost& host, const Arguments& descriptionFiles, const std::string& pointsPath,
                          std::vector<host::HostObject*>* made) {
    if (pointsPath.empty()) return openObjects(host, descriptionFiles, made);
    if (descriptionFiles.size() > 1) return failInput("--points goes with at most one OBJECT.json");
    std::string error;
    const std::optional<host::PointList> points = host::readPointsFile(pointsPath, error);
    if (!points) return failInput(error);
    std::vector<host::HostObject*> objects;
    if (int failed = openObjects(host, descriptionFiles, &objects)) return failed;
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

int finishOutput(host::FileTarget& output) {
    if (output.finish()) return 0;
    std::fprintf(stderr, "olvenar: cannot write the output: %s\n", output.error().c_str());
    return 1;
}

}  // namespace cli
