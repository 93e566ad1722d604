// olvenar demo: the main job. A scene with one default BSpline object, written as a complete
// POV-Ray scene, the four views with wire-frame and markers, the Drawing Pad with the BSpline
// Creation dialog's default preview, and (with POV-Ray installed) the rendered picture.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/scene/PovScene.h"
#include "host/system/Process.h"
#include "host/plugin/ReferenceHost.h"
#include "host/pictures/ViewsPicture.h"
#include "host/cli/common/Command.h"
#include "host/cli/common/OutputFile.h"
#include "host/cli/Povray.h"
#include "host/cli/common/DialogCommands.h"

namespace {

const cli::Usage kUsage{"demo", "[DIR]",
                        "a demo of the default object into DIR: scene.pov, views.png, drawpad.png and, with POV-Ray, "
                        "render.png",
                        {{"--quiet", nullptr, "no render progress on standard error"}},
                        0, 1};

// Works in stages and returns the code of the first failure. Files committed by earlier stages
// stay, so a failed render still leaves the scene and the views.
int runDemo(const cli::Given& given) {
    const std::string folder = given.operands.empty() ? std::string("olvenar-demo") : given.operands[0];
    // Asked before the folder is made, so a name that POV-Ray cannot take stops the demo with
    // nothing written. Without POV-Ray the name is not restricted.
    if (!host::findPovray().empty() && !cli::povrayCanName(folder)) return cli::failPovrayName(folder);
    std::error_code failure;
    // The error_code overloads report failure without throwing. An existing folder passes here and
    // create_directories accepts it too, so the demo can run again into the same folder.
    if (std::filesystem::exists(folder, failure) && !std::filesystem::is_directory(folder, failure))
        return cli::failInput(folder + " is not a folder");
    std::filesystem::create_directories(folder, failure);
    if (failure) return cli::failOutput("cannot make the folder " + folder + ": " + failure.message());

    host::ReferenceHost host;
    if (!host.load(host::defaultPluginPath())) return cli::failInput(host.error());
    // The record may be null; the line below then shows "?" and 0 extensions instead of reading
    // through it.
    const PluginInfo* info = host.info;
    cli::print("plug-in: " + std::string(info != nullptr ? info->title : "?") + ", " +
               std::to_string(info != nullptr ? info->extensionCount : 0) + " extensions, object type \"" +
               host.objectType().typeName + "\"\n");
    host::HostObject* object = host.createObject();
    if (object == nullptr) return cli::failInput("the plug-in did not create an object");
    cli::print("made " + object->name + " with the defaults\n");

    std::string error;
    const std::string scene = folder + "/scene.pov";
    cli::OutputFile sceneFile;
    // The writer is given sceneFile.path(), and commit is reached only when the writing succeeded.
    // The views and the render below follow the same pattern.
    if (int failed = sceneFile.open(scene)) return failed;
    if (!host::writeSceneFile(host, sceneFile.path(), error)) return cli::failOutput(sceneFile.named(error));
    if (int failed = sceneFile.commit()) return failed;
    cli::print("wrote " + scene + " (a complete POV-Ray scene)\n");

    const std::string views = folder + "/views.png";
    cli::OutputFile viewsFile;
    if (int failed = viewsFile.open(views)) return failed;
    // Turned on after the scene is written, so scene.pov comes from the object as created, while
    // the views picture gets its markers.
    if (!host::setShowControlPoints(host, *object, true, error)) return cli::failInput(error);
    if (!host::writeViewsPicture(host, viewsFile.path(), error)) return cli::failOutput(viewsFile.named(error));
    if (int failed = viewsFile.commit()) return failed;
    cli::print("wrote " + views + " (the four views, with the control-point markers)\n");

    // The pad (written by `pad` itself through its own temporary file) and its point count come
    // from the program that runs the plug-in's dialog.
    const std::string drawpad = folder + "/drawpad.png";
    const std::string dialogs = host::programBeside(cli::kDialogsProgram);
    // The braced list is built first, so both programs have run before the loop looks at either
    // result. The results are then taken in order: a failure of pad is returned before the count
    // is considered.
    for (const host::ProgramRun& run : {host::runProgram(dialogs, {"pad", "-o", drawpad}),
                                        host::runProgram(dialogs, {"formula", "--count-only"})}) {
        if (!run.started) return cli::failOutput(run.error);
        if (run.exitCode != 0) {
            std::fputs(run.output.c_str(), stderr);
            return run.exitCode;
        }
        // Skips the six characters of the prefix, so "count 12" is reported as 12 points. Output
        // that starts otherwise prints nothing here.
        if (run.output.rfind("count ", 0) == 0)
            cli::print("wrote " + drawpad + " (the Drawing Pad with the BSpline Creation dialog's default preview, " +
                       std::to_string(std::atoi(run.output.c_str() + 6)) + " points)\n");
    }

    const std::string render = folder + "/render.png";
    // A missing renderer is no failure: the demo ends with 0, having made the other files.
    if (host::findPovray().empty()) {
        cli::print("POV-Ray is not installed (no povray program on PATH): no " + render + "\n");
        return 0;
    }
    cli::OutputFile renderFile;
    if (int failed = renderFile.open(render, ".png")) return failed;
    cli::RenderJob job;
    // The scene was committed above, so the renderer reads it under its final name, while the
    // picture goes to a file that is still to be committed.
    job.scene = scene;
    job.picture = renderFile.path();
    job.quiet = given.has("--quiet");
    job.command = "demo";
    job.keptAs = scene;
    if (int failed = cli::renderWithPovray(job)) return failed;
    if (int failed = renderFile.commit()) return failed;
    cli::print("wrote " + render + " (the scene rendered by POV-Ray)\n");
    return 0;
}

// Built during static initialization from kUsage, which therefore has to stay above it in this
// file.
cli::CommandRegistration demo(kUsage, runDemo);

}  // namespace
