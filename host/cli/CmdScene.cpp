// olvenar scene OBJECT.json... [-o FILE] [--container merge|union|mesh2] [--points FILE|-]: a
// complete POV-Ray scene holding every object, written as it is made.
#include <cstdio>
#include <string>

#include "host/ObjectFromJson.h"
#include "host/PovScene.h"
#include "host/cli/Command.h"
#include "host/cli/SceneOptions.h"

namespace {

int runScene(const cli::Arguments& given) {
    const char* usage = "usage: olvenar scene OBJECT.json... [-o FILE] [--container merge|union|mesh2] [--points FILE|-]";
    cli::Arguments args = given;
    std::string output, points;
    const bool toFile = cli::takeOption(args, "-o", output);
    host::Container container = host::Container::Merge;
    if (int bad = cli::takeContainer(args, container)) return bad;
    const bool withPoints = cli::takePoints(args, points);
    if (args.empty() && !withPoints) return cli::failInput(usage);
    for (const std::string& arg : args)
        if (arg.rfind("-", 0) == 0) return cli::failInput(usage);

    host::ReferenceHost host;
    if (int failed = cli::openObjectsWithPoints(host, args, points)) return failed;
    if (toFile) {
        std::string error;
        if (!host::writeSceneFile(host, output, error, container)) {
            std::fprintf(stderr, "olvenar: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    host::FileTarget out(stdout);
    host::writeScene(host, out, container);
    return cli::finishOutput(out);
}

cli::CommandRegistration scene("scene", "scene OBJECT.json... [-o FILE] [--container merge|union|mesh2] [--points FILE|-]   a complete POV-Ray scene", runScene);

}  // namespace
