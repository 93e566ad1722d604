// olvenar scene OBJECT.json... [-o FILE]: a complete POV-Ray scene holding every object.
#include <cstdio>
#include <string>

#include "host/ObjectFromJson.h"
#include "host/PovScene.h"
#include "host/cli/Command.h"

namespace {

int runScene(const cli::Arguments& given) {
    const char* usage = "usage: olvenar scene OBJECT.json... [-o FILE]";
    cli::Arguments args = given;
    std::string output;
    const bool toFile = cli::takeOption(args, "-o", output);
    if (args.empty()) return cli::failInput(usage);
    for (const std::string& arg : args)
        if (arg.rfind("-", 0) == 0) return cli::failInput(usage);

    host::ReferenceHost host;
    if (int failed = cli::openObjects(host, args)) return failed;
    if (toFile) {
        std::string error;
        if (!host::writeSceneFile(host, output, error)) return cli::failInput(error);
        return 0;
    }
    const std::string scene = host::sceneText(host);
    std::fwrite(scene.data(), 1, scene.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

cli::CommandRegistration scene("scene", "scene OBJECT.json... [-o FILE]   a complete POV-Ray scene", runScene);

}  // namespace
