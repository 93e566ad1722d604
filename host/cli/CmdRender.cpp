// olvenar render: the scene rendered by POV-Ray, its progress on standard error.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "host/bspline/ObjectFromJson.h"
#include "host/scene/PovScene.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"
#include "host/cli/common/OutputFile.h"
#include "host/cli/Povray.h"
#include "host/cli/SceneOptions.h"

namespace {

// Checks the options and output names first, then loads the objects into a host, writes their
// scene to a scratch file and hands that file to POV-Ray as a RenderJob. The picture is committed
// only after the render succeeded, so every earlier failure returns without doing so. A kept scene
// is a separate output with a commit of its own.
bool parseSize(const std::string& text, int& value) {
    // Five digits reach 99999 at most, so the sum below cannot overflow an int. "00640" is read as
    // 640, while "000640" is refused for its length. On failure value stays as it was.
    if (text.empty() || text.size() > 5) return false;
    int result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
    }
    if (result < 1 || result > 16384) return false;
    value = result;
    return true;
}

// Copies the file byte for byte into `to`, which exists.
bool copyFile(const std::string& from, const std::string& to, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (in && out) {
        out << in.rdbuf();
        // Closed by hand because buffered bytes may be written only now: a full disk then shows in
        // the stream's state, which the test below reads. The destructor would hide it.
        out.close();
    }
    if (!in || !out) {
        error = "cannot write " + to + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The default sizes are text because they go through parseSize just as typed ones do.
const cli::Usage kUsage{
    "render", "[OBJECT.json|-]...", "the scene of every object rendered by POV-Ray into a PNG",
    {{"-o", "PNG", "the picture to write", nullptr, false, true},
     {"--width", "W", "the picture's width in pixels, 1 to 16384", "640"},
     {"--height", "H", "the picture's height in pixels, 1 to 16384", "480"},
     cli::containerOption(),
     cli::pointsOption(),
     {"--keep-scene", "FILE", "also writes the scene POV-Ray read to FILE, to look into"},
     {"--quiet", nullptr, "no progress on standard error"}},
    0, cli::kAnyNumber};

int runRender(const cli::Given& given) {
    int width = 0, height = 0;
    if (!parseSize(given.get("--width"), width))
        return cli::failInput("--width wants a whole number from 1 to 16384, not \"" + given.get("--width") + "\"");
    if (!parseSize(given.get("--height"), height))
        return cli::failInput("--height wants a whole number from 1 to 16384, not \"" + given.get("--height") + "\"");
    host::Container container = host::Container::Merge;
    if (int bad = cli::containerOf(given, container)) return bad;
    const std::string output = given.get("-o");
    if (output == "-") return cli::failInput("-o wants a file: a picture does not go to standard output");
    cli::OutputFile picture, kept;
    if (int bad = picture.open(output, ".png")) return bad;
    // Tests the path POV-Ray will be given, but the message names the file as the user wrote it.
    if (!cli::povrayCanName(picture.path())) return cli::failPovrayName(output);
    const bool keep = given.has("--keep-scene");
    if (keep)
        if (int bad = kept.open(given.get("--keep-scene"))) return bad;

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjectsWithPoints(host, given, &made, cli::Points::Needed)) return failed;
    if (int refused = cli::refuseUnreadableNumbers(host, given, made)) return refused;
    // Asked before the scene is written, so that a missing program costs no work on the scene
    // file.
    if (host::findPovray().empty()) return cli::failOutput("POV-Ray is not installed (no povray program on PATH)");
    // POV-Ray reads the scene from a file of its own, whose name ends in .pov: of a kept scene
    // named otherwise it would read NAME.pov, when there is one. The kept scene is its copy.
    const std::string scene = cli::scratchFile(".pov");
    if (scene.empty()) return cli::failOutput("cannot make a scene file in the temporary folder");
    std::string error;
    if (!host::writeSceneFile(host, scene, error, container)) return cli::failOutput(error);

    cli::RenderJob job;
    job.scene = scene;
    job.picture = picture.path();
    job.width = width;
    job.height = height;
    job.quiet = given.has("--quiet");
    if (keep) {
        // Copied and committed before the render, so the kept scene is there to look into even
        // when POV-Ray fails on it.
        if (!copyFile(scene, kept.path(), error)) return cli::failOutput(kept.named(error));
        if (int failed = kept.commit()) return failed;
        job.keptAs = kept.target();
    }
    if (int failed = cli::renderWithPovray(job)) return failed;
    if (int failed = picture.commit()) return failed;
    cli::print("wrote " + output + " (" + std::to_string(width) + "x" + std::to_string(height) + ")\n");
    return 0;
}

cli::CommandRegistration render(kUsage, runRender);

}  // namespace
