// olvenar screenshot: a picture of the plug-in's real windows as a user sees them. `panel`:
// the property panel in the host's window, showing the object (default {}), its numeric fields
// filled in as the host fills them. `creation`: the BSpline Creation dialog, opened from the
// panel's "Mathematically construct", after Preview with its default formulas, frame and title
// bar included.
#include <cstdio>
#include <string>
#include <vector>

#include "host/bspline/ObjectFromJson.h"
#include "host/panel/Panel.h"
#include "host/pictures/WindowPicture.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"
#include "host/cli/common/OutputFile.h"
#include "Olvenar/resources/resource.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {

const cli::Usage kUsage{"screenshot", "panel|creation [OBJECT.json|-]",
                        "a picture of the plug-in's real windows (Windows build): the property panel showing the "
                        "object, or the BSpline Creation dialog after Preview",
                        {{"-o", "PNG", "the picture to write", nullptr, false, true}},
                        1, 2};
constexpr int kNumericFields[] = {IDC_RADIUS_X, IDC_RADIUS_Y, IDC_RADIAL_DIVISIONS, IDC_ROTATION, IDC_RESOLUTION};
constexpr int kModeLabel = IDC_MODE_LABEL, kPrimitiveList = IDC_PRIMITIVE, kConstruct = IDC_CONSTRUCT,
              kPreview = IDC_PREVIEW;

// What the host shows in the panel: each numeric field's value with its digits, the mode's
// name and the primitive.
void fillFields(host::Panel& panel) {
    for (int id : kNumericFields) {
        NumericFieldInfo info{};
        if (panel.describe(id, &info) != 1) continue;
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(info.digits), info.value);
        platform::setWindowText(panel.control(id), text);
    }
    NumericFieldInfo ignored{};
    panel.describe(kModeLabel, &ignored);
    panel.describe(kPrimitiveList, &ignored);
}

int runScreenshot(const cli::Given& given) {
    const cli::Arguments& args = given.operands;
    if (args[0] != "panel" && args[0] != "creation")
        return cli::failInput("wants panel or creation, not \"" + args[0] + "\"; usage: " + cli::synopsis(kUsage));
    if (!platform::windowsAreReal())
        return cli::failInput("this build has no real windows to take a picture of (the Windows build has)");
    if (given.get("-o") == "-") return cli::failInput("-o wants a file: a picture does not go to standard output");
    cli::OutputFile picture;
    if (int bad = picture.open(given.get("-o"))) return bad;
    const bool creation = args[0] == "creation";

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, args.size() == 2 ? cli::Arguments{args[1]} : cli::Arguments{}, &made))
        return failed;
    std::string error;
    host::HostObject* object = made.empty() ? host::createObjectFromJsonText(host, "{}", error) : made[0];
    if (object == nullptr) return cli::failInput(error);

    host::Panel panel(host);
    if (panel.panelWindow() == nullptr) return cli::failInput("the plug-in made no property panel in the host's window");
    panel.show(object);
    fillFields(panel);
    platform::showWindow(panel.hostWindow(), platform::ShowNormal);
    platform::processPendingPaints();

    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    bool read = false;
    if (creation) {
        platform::input::whenNextModalLoopRuns([&](platform::WindowHandle dialog) {
            platform::input::clickButton(platform::getDialogItem(dialog, kPreview));
            platform::processPendingPaints();
            read = platform::readWholeWindowPixels(dialog, &pixels, &width, &height);
        });
        panel.click(kConstruct);
    } else {
        read = platform::readWindowPixels(panel.panelWindow(), &pixels, &width, &height);
    }
    if (!read) return cli::failOutput("the " + args[0] + " window's pixels cannot be read");
    if (!host::writePixelsAsPng(pixels, width, height, picture.path(), error))
        return cli::failOutput(picture.named(error));
    return picture.commit();
}

cli::CommandRegistration screenshot(kUsage, runScreenshot);

}  // namespace
