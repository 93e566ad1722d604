// olvenar render OBJECT.json... -o PNG [--width W --height H] [--container merge|union|mesh2]
// [--points FILE|-]: the scene rendered by POV-Ray.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "host/ObjectFromJson.h"
#include "host/PovScene.h"
#include "host/cli/Command.h"
#include "host/cli/SceneOptions.h"

namespace {

bool parseSize(const std::string& text, int& value) {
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

// A scene file of this run's own in the temporary folder.
std::string temporaryScenePath() {
    std::random_device device;
    const uint64_t tag = (static_cast<uint64_t>(device()) << 32) ^ static_cast<uint64_t>(device()) ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::error_code ignored;
    std::filesystem::path folder = std::filesystem::temp_directory_path(ignored);
    if (ignored) folder = ".";
    return (folder / ("olvenar-render-" + std::to_string(tag) + ".pov")).string();
}

int runRender(const cli::Arguments& given) {
    const char* usage =
        "usage: olvenar render OBJECT.json... -o PNG [--width W --height H] [--container merge|union|mesh2] "
        "[--points FILE|-]";
    cli::Arguments args = given;
    std::string output, widthText, heightText, points;
    if (!cli::takeOption(args, "-o", output)) return cli::failInput(usage);
    int width = 640, height = 480;
    if (cli::takeOption(args, "--width", widthText) && !parseSize(widthText, width))
        return cli::failInput("--width needs a whole number from 1 to 16384, not \"" + widthText + "\"");
    if (cli::takeOption(args, "--height", heightText) && !parseSize(heightText, height))
        return cli::failInput("--height needs a whole number from 1 to 16384, not \"" + heightText + "\"");
    host::Container container = host::Container::Merge;
    if (int bad = cli::takeContainer(args, container)) return bad;
    const bool withPoints = cli::takePoints(args, points);
    if (args.empty() && !withPoints) return cli::failInput(usage);
    for (const std::string& arg : args)
        if (arg.rfind("-", 0) == 0) return cli::failInput(usage);

    host::ReferenceHost host;
    if (int failed = cli::openObjectsWithPoints(host, args, points)) return failed;
    if (host::findPovray().empty()) {
        std::fprintf(stderr, "olvenar: POV-Ray is not installed (no povray program on PATH); "
                             "install it with make deps\n");
        return 1;
    }
    const std::string scenePath = temporaryScenePath();
    std::string error;
    bool rendered = host::writeSceneFile(host, scenePath, error, container);
    if (rendered) rendered = host::renderScene(scenePath, output, width, height, error);
    std::error_code ignored;
    std::filesystem::remove(scenePath, ignored);
    if (!rendered) {
        std::fprintf(stderr, "olvenar: %s\n", error.c_str());
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", output.c_str(), width, height);
    return 0;
}

cli::CommandRegistration render("render", "render OBJECT.json... -o PNG [--width W --height H] [--container ...] [--points FILE|-]   render with POV-Ray",
                                runRender);

}  // namespace
