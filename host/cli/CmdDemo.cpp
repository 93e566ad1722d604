// olvenar demo [DIR]: the main job. A scene with one default BSpline object, written as a
// complete POV-Ray scene, the four views with wire-frame and markers, the Drawing Pad with the
// BSpline Creation dialog's default preview, and (with POV-Ray installed) the rendered picture.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <string>

#include "host/PovScene.h"
#include "host/Process.h"
#include "host/ReferenceHost.h"
#include "host/ViewsPicture.h"
#include "host/cli/Command.h"
#include "host/cli/dialogs/DialogCommands.h"

namespace {

int runDemo(const cli::Arguments& args) {
    if (args.size() > 1) return cli::failInput("usage: olvenar demo [DIR]");
    const std::string folder = args.empty() ? std::string("olvenar-demo") : args[0];
    std::error_code failure;
    std::filesystem::create_directories(folder, failure);
    if (failure) return cli::failInput("cannot make the folder " + folder + ": " + failure.message());

    host::ReferenceHost host;
    if (!host.load(host::defaultPluginPath())) return cli::failInput(host.error());
    const PluginInfo* info = host.info;
    std::printf("plug-in: %s, %d extensions, object type \"%s\"\n", info != nullptr ? info->title : "?",
                info != nullptr ? info->extensionCount : 0, host.objectType().typeName);
    host::HostObject* object = host.createObject();
    if (object == nullptr) return cli::failInput("the plug-in did not create an object");
    std::printf("made %s with the defaults\n", object->name.c_str());

    std::string error;
    const std::string scene = folder + "/scene.pov";
    if (!host::writeSceneFile(host, scene, error)) return cli::failInput(error);
    std::printf("wrote %s (a complete POV-Ray scene)\n", scene.c_str());

    const std::string views = folder + "/views.png";
    if (!host::setShowControlPoints(host, *object, true, error) || !host::writeViewsPicture(host, views, error))
        return cli::failInput(error);
    std::printf("wrote %s (the four views, with the control-point markers)\n", views.c_str());

    // The pad and its point count come from the program that runs the plug-in's dialog.
    const std::string drawpad = folder + "/drawpad.png";
    const std::string dialogs = host::programBeside(cli::kDialogsProgram);
    for (const host::ProgramRun& run : {host::runProgram(dialogs, {"pad", "-o", drawpad}),
                                        host::runProgram(dialogs, {"formula", "--count-only"})}) {
        if (!run.started) return cli::failInput(run.error);
        if (run.exitCode == 0) {
            if (run.output.rfind("count ", 0) == 0)
                std::printf("wrote %s (the Drawing Pad with the BSpline Creation dialog's default preview, %d points)\n",
                            drawpad.c_str(), std::atoi(run.output.c_str() + 6));
            continue;
        }
        std::fputs(run.output.c_str(), stderr);
        return run.exitCode;
    }

    const std::string render = folder + "/render.png";
    if (host::findPovray().empty()) {
        std::printf("POV-Ray is not installed: no %s (make deps installs it)\n", render.c_str());
    } else if (!host::renderScene(scene, render, 640, 480, error)) {
        return cli::failInput(error);
    } else {
        std::printf("wrote %s (the scene rendered by POV-Ray)\n", render.c_str());
    }
    return 0;
}

cli::CommandRegistration demo("demo", "demo [DIR]                a demo scene: scene.pov, views.png, drawpad.png, render.png", runDemo);

}  // namespace
