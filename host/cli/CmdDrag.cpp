// olvenar drag: a drag in one of the host's views as a user makes it (see the usage table).
#include <cstdio>
#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/views/Views.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"
#include "host/cli/common/ViewOptions.h"

namespace {

// The either-or pairs of options are not enforced by this table; runDrag checks them itself.
const cli::Usage kUsage{
    "drag", "OBJECT.json|-",
    "drags in one of the host's views as a user would; then the object as JSON, as panel --json prints it",
    {{"--view", "K", "the view: 0 x-y (top), 1 x-z (front), 2 y-z (side), 3 perspective", nullptr, false, true},
     {"--from", "X,Y", "the press at this pixel of the view (from its top left)"},
     {"--point", "I", "the press at control point I, where the view shows it"},
     {"--to", "X,Y", "the release at this pixel"},
     {"--by", "DX,DY", "the release this many pixels from the press"},
     cli::transformOption()},
    1, 1,
    "Give one of --from and --point, and one of --to and --by. Positions are pixels of the 320x240 view, x to the\n"
    "right and y down; the views are fitted to the object first and stderr tells their scale (pixels per world\n"
    "unit). The object is selected, the mouse hovers at the press, presses, moves in one step and releases."};
// Sent with the press and with the move that follows it, but not with the hover or the release,
// when the button is up.
constexpr platform::WParam kLeftButtonHeld = 0x0001;

// Mouse positions travel as two unsigned 16-bit numbers.
bool isMousePosition(int64_t x, int64_t y) { return x >= 0 && y >= 0 && x <= 0xFFFF && y <= 0xFFFF; }

// Checks the options before it loads the plug-in, then opens the object, fits the views, works out
// both ends of the drag in pixels, plays the mouse messages and prints the values read back.
int runDrag(const cli::Given& given) {
    const bool haveFrom = given.has("--from"), havePoint = given.has("--point");
    const bool haveTo = given.has("--to"), haveBy = given.has("--by");
    // Equal flags mean that both options of a pair were given or neither was; both cases are
    // refused.
    if (haveFrom == havePoint || haveTo == haveBy)
        return cli::failInput("needs one of --from and --point, and one of --to and --by; usage: " +
                              cli::synopsis(kUsage));
    const std::string viewText = given.get("--view"), fromText = given.get("--from"), pointText = given.get("--point");
    const std::string toText = given.get("--to"), byText = given.get("--by");

    int32_t viewIndex = -1;
    if (!cli::parseInteger(viewText, viewIndex) || viewIndex < 0 || viewIndex >= host::Views::kCount)
        return cli::failInput("--view wants 0, 1, 2 or 3, not \"" + viewText + "\"");
    // moveX and moveY hold the release pixel after --to, but a step from the press after --by; toX
    // and toY below settle which.
    int32_t fromX = 0, fromY = 0, pointIndex = -1, moveX = 0, moveY = 0;
    if (haveFrom && !cli::parseIntegerPair(fromText, fromX, fromY))
        return cli::failInput("--from wants a pixel X,Y, not \"" + fromText + "\"");
    if (havePoint && (!cli::parseInteger(pointText, pointIndex) || pointIndex < 0))
        return cli::failInput("--point wants a control point number, not \"" + pointText + "\"");
    if (haveTo && !cli::parseIntegerPair(toText, moveX, moveY))
        return cli::failInput("--to wants a pixel X,Y, not \"" + toText + "\"");
    if (haveBy && !cli::parseIntegerPair(byText, moveX, moveY))
        return cli::failInput("--by wants a pixel step DX,DY, not \"" + byText + "\"");
    host::Transform transform;
    if (int bad = cli::transformOf(given, transform)) return bad;

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, given.operands, &made)) return failed;
    host::HostObject* object = made[0];
    // Set before the views are fitted, so that the fit and the control point's pixel are worked
    // out for the object where it is placed.
    object->transform = transform;
    std::string why;
    // The drag is told in the object's values: an object whose values the host cannot read is
    // refused before anything moves.
    if (!host::currentValues(host, *object, why)) return cli::failInput(why);

    host::Views views(host);
    // Fitting has to come before controlPointPixel and the printed scale, since both depend on the
    // view's mapping.
    views.fitToScene();
    views.select(object->id);
    // On success this fills fromX and fromY, so from here on --point and --from are handled alike.
    if (havePoint && !views.controlPointPixel(viewIndex, *object, pointIndex, fromX, fromY))
        return cli::failInput("the object has no control point " + pointText + " to show in view " + viewText);
    // Added in 64 bits because a press at 2147483647 with a step of 1 would overflow 32. A press
    // at 100,50 with --by 30,-20 is released at 130,30.
    const int64_t toX = haveTo ? moveX : int64_t{fromX} + moveX;
    const int64_t toY = haveTo ? moveY : int64_t{fromY} + moveY;
    // Checks the press as well, since a control point may be shown outside these positions.
    // Passing it also makes the narrowing casts of toX and toY below lossless.
    if (!isMousePosition(fromX, fromY) || !isMousePosition(toX, toY))
        return cli::failInput("the drag from (" + std::to_string(fromX) + ", " + std::to_string(fromY) + ") to (" +
                              std::to_string(toX) + ", " + std::to_string(toY) +
                              ") leaves the mouse positions 0 to 65535");

    // Goes to standard error so that standard output carries nothing but the JSON.
    std::fprintf(stderr, "olvenar drag: view %d shows %.17g pixels per world unit\n", viewIndex,
                 views.view(viewIndex).mapping.pixelsPerUnit);
    views.mouse(viewIndex, platform::MsgMouseMove, fromX, fromY);
    int32_t answer = 0;
    // Asked after the hover has told the view where the mouse is and before the press, so the
    // answer is about the place where the drag starts.
    const bool overPoint = views.queryView(viewIndex, &answer) == QueryViewOverPoint;
    views.mouse(viewIndex, platform::MsgLButtonDown, fromX, fromY, kLeftButtonHeld);
    views.mouse(viewIndex, platform::MsgMouseMove, static_cast<int32_t>(toX), static_cast<int32_t>(toY),
                kLeftButtonHeld);
    views.mouse(viewIndex, platform::MsgLButtonUp, static_cast<int32_t>(toX), static_cast<int32_t>(toY));
    // A miss is reported but is not an error: the object's values are still printed and the
    // command returns 0.
    if (!overPoint)
        std::fprintf(stderr,
                     "olvenar drag: the press at (%d, %d) in view %d was over no control point; nothing moved\n", fromX,
                     fromY, viewIndex);

    // Read again from the object's stored form, so the output shows what the plug-in made of the
    // drag and not a position computed here.
    const std::optional<host::BSplineValues> values = host::currentValues(host, *object, why);
    if (!values) return cli::failInput(why);
    cli::print(cli::objectJson(*values));
    return 0;
}

cli::CommandRegistration drag(kUsage, runDrag);

}  // namespace
