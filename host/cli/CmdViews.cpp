// olvenar views: the object in the host's four views, as one picture.
#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/pictures/ViewsPicture.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"
#include "host/cli/common/OutputFile.h"
#include "host/cli/SceneOptions.h"
#include "host/cli/common/ViewOptions.h"

namespace {

// Reads the transform and opens the picture before making a host, then loads the object, changes
// it as the options ask and has the host's views drawn into the file. The commit comes last, so a
// failed step returns before it.
const cli::Usage kUsage{"views", "[OBJECT.json|-]", "the object in the host's four views (wire-frame), as one PNG",
                        {{"-o", "PNG", "the picture to write", nullptr, false, true},
                         {"--show-points", nullptr, "shows the control-point markers"},
                         cli::transformOption(),
                         cli::pointsOption()},
                        0, 1};

int runViews(const cli::Given& given) {
    host::Transform transform;
    if (int bad = cli::transformOf(given, transform)) return bad;
    if (given.get("-o") == "-") return cli::failInput("-o wants a file: a picture does not go to standard output");
    cli::OutputFile picture;
    if (int bad = picture.open(given.get("-o"))) return bad;

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjectsWithPoints(host, given, &made, cli::Points::Needed)) return failed;
    host::HostObject* object = made[0];
    std::string error;
    // Must be set before the picture is written: writeViewsPicture is given only the host, so the
    // transform reaches it through the object.
    object->transform = transform;
    // Without the option the call is never made, and the object keeps its own marker setting.
    if (given.has("--show-points") && !host::setShowControlPoints(host, *object, true, error))
        return cli::failInput(error);
    if (!host::writeViewsPicture(host, picture.path(), error)) return cli::failOutput(picture.named(error));
    return picture.commit();
}

cli::CommandRegistration views(kUsage, runViews);

}  // namespace
