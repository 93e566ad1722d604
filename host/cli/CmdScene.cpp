// olvenar scene: a complete POV-Ray scene holding every object, written as it is made.
#include <cstdio>
#include <string>
#include <vector>

#include "host/bspline/ObjectFromJson.h"
#include "host/scene/PovScene.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"
#include "host/cli/common/OutputFile.h"
#include "host/cli/SceneOptions.h"

namespace {

// Settles the container and the destination, loads the objects and checks their numbers, and only
// then writes the scene. A named file goes through OutputFile and is committed last; standard
// output is written directly. An error in the options or the file name thus ends the command
// before a host is made.
const cli::Usage kUsage{"scene", "[OBJECT.json|-]...", "a complete POV-Ray scene holding every object",
                        {{"-o", "FILE|-", "where the scene goes (- standard output)", "-"}, cli::containerOption(),
                         cli::pointsOption()},
                        0, cli::kAnyNumber};

int runScene(const cli::Given& given) {
    host::Container container = host::Container::Merge;
    if (int bad = cli::containerOf(given, container)) return bad;
    const std::string output = given.get("-o");
    cli::OutputFile file;
    if (output != "-")
        if (int bad = file.open(output)) return bad;
    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjectsWithPoints(host, given, &made, cli::Points::Needed)) return failed;
    if (int refused = cli::refuseUnreadableNumbers(host, given, made)) return refused;
    if (output == "-") {
        // There is nothing to commit on this path: what has been written has already gone out.
        host::writeScene(host, cli::standardOutput(), container);
        return 0;
    }
    std::string error;
    // Returning here skips the commit below, which is reached only after a complete write.
    if (!host::writeSceneFile(host, file.path(), error, container)) return cli::failOutput(file.named(error));
    return file.commit();
}

cli::CommandRegistration scene(kUsage, runScene);

}  // namespace
