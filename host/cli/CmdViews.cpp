// olvenar views OBJECT.json -o PNG [--show-points] [--transform sx,sy,sz,rx,ry,rz,tx,ty,tz]
// [--points FILE|-]:
// the object in the host's four views, as one picture.
#include <cstdio>

#include "host/ObjectFromJson.h"
#include "host/ViewsPicture.h"
#include "host/cli/Command.h"
#include "host/cli/SceneOptions.h"
#include "host/cli/ViewOptions.h"

namespace {

const char kUsage[] =
    "usage: olvenar views OBJECT.json -o PNG [--show-points] [--transform sx,sy,sz,rx,ry,rz,tx,ty,tz] [--points FILE|-]";

int runViews(const cli::Arguments& given) {
    cli::Arguments args = given;
    std::string png, transformText, points;
    const bool haveOutput = cli::takeOption(args, "-o", png);
    const bool showPoints = cli::takeFlag(args, "--show-points");
    const bool haveTransform = cli::takeOption(args, "--transform", transformText);
    const bool withPoints = cli::takePoints(args, points);
    if (!haveOutput || args.size() > 1 || (args.empty() && !withPoints)) return cli::failInput(kUsage);
    host::Transform transform;
    if (haveTransform && !cli::parseTransform(transformText, transform)) return cli::failTransform(transformText);

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjectsWithPoints(host, args, points, &made)) return failed;
    host::HostObject* object = made[0];
    std::string error;
    object->transform = transform;
    if (showPoints && !host::setShowControlPoints(host, *object, true, error)) return cli::failInput(error);
    if (!host::writeViewsPicture(host, png, error)) {
        std::fprintf(stderr, "olvenar: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

cli::CommandRegistration views("views", "views OBJECT.json -o PNG [--show-points] [--transform ...] [--points FILE|-]  the four views as a picture",
                               runViews);

}  // namespace
