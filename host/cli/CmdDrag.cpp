// olvenar drag OBJECT.json --view K (--from X,Y | --point I) (--to X,Y | --by DX,DY)
//              [--transform sx,sy,sz,rx,ry,rz,tx,ty,tz]
// Drags in one of the host's views as a user would: the object is selected, the mouse hovers at
// the start pixel, presses, moves to the end pixel in one step and releases. Prints the object's
// control points afterwards as {"points": [[x, y, z], ...]}.
//
// The views are fitted to the object first; stderr tells the scale of the view (pixels per
// world unit), and says so when the press was over no control point.
#include <cstdio>
#include <string>

#include "host/ObjectFromJson.h"
#include "host/Views.h"
#include "host/cli/Command.h"
#include "host/cli/ViewOptions.h"

namespace {

const char kUsage[] =
    "usage: olvenar drag OBJECT.json --view K (--from X,Y | --point I) (--to X,Y | --by DX,DY) "
    "[--transform sx,sy,sz,rx,ry,rz,tx,ty,tz]";
constexpr platform::WParam kLeftButtonHeld = 0x0001;

// Mouse positions travel as two unsigned 16-bit numbers.
bool isMousePosition(int64_t x, int64_t y) { return x >= 0 && y >= 0 && x <= 0xFFFF && y <= 0xFFFF; }

void printPoints(const host::BSplineValues& values) {
    std::string text = "{\"points\": ";
    cli::appendPointList(text, values.points);
    std::printf("%s}\n", text.c_str());
}

int runDrag(const cli::Arguments& given) {
    cli::Arguments args = given;
    std::string viewText, fromText, pointText, toText, byText, transformText;
    const bool haveView = cli::takeOption(args, "--view", viewText);
    const bool haveFrom = cli::takeOption(args, "--from", fromText);
    const bool havePoint = cli::takeOption(args, "--point", pointText);
    const bool haveTo = cli::takeOption(args, "--to", toText);
    const bool haveBy = cli::takeOption(args, "--by", byText);
    const bool haveTransform = cli::takeOption(args, "--transform", transformText);
    if (!haveView || haveFrom == havePoint || haveTo == haveBy || args.size() != 1) return cli::failInput(kUsage);

    int32_t viewIndex = -1;
    if (!cli::parseInteger(viewText, viewIndex) || viewIndex < 0 || viewIndex >= host::Views::kCount)
        return cli::failInput("--view wants 0, 1, 2 or 3, not \"" + viewText + "\"");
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
    if (haveTransform && !cli::parseTransform(transformText, transform)) return cli::failTransform(transformText);

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, {args[0]}, &made)) return failed;
    host::HostObject* object = made[0];
    object->transform = transform;

    host::Views views(host);
    views.fitToScene();
    views.select(object->id);
    if (havePoint && !views.controlPointPixel(viewIndex, *object, pointIndex, fromX, fromY))
        return cli::failInput("the object has no control point " + pointText + " to show in view " + viewText);
    const int64_t toX = haveTo ? moveX : int64_t{fromX} + moveX;
    const int64_t toY = haveTo ? moveY : int64_t{fromY} + moveY;
    if (!isMousePosition(fromX, fromY) || !isMousePosition(toX, toY))
        return cli::failInput("the drag from (" + std::to_string(fromX) + ", " + std::to_string(fromY) + ") to (" +
                              std::to_string(toX) + ", " + std::to_string(toY) +
                              ") leaves the mouse positions 0 to 65535");

    std::fprintf(stderr, "olvenar: view %d shows %.17g pixels per world unit\n", viewIndex,
                 views.view(viewIndex).mapping.pixelsPerUnit);
    views.mouse(viewIndex, platform::MsgMouseMove, fromX, fromY);
    int32_t answer = 0;
    const bool overPoint = views.queryView(viewIndex, &answer) == QueryViewOverPoint;
    views.mouse(viewIndex, platform::MsgLButtonDown, fromX, fromY, kLeftButtonHeld);
    views.mouse(viewIndex, platform::MsgMouseMove, static_cast<int32_t>(toX), static_cast<int32_t>(toY),
                kLeftButtonHeld);
    views.mouse(viewIndex, platform::MsgLButtonUp, static_cast<int32_t>(toX), static_cast<int32_t>(toY));
    if (!overPoint)
        std::fprintf(stderr, "olvenar: the press at (%d, %d) in view %d was over no control point; nothing moved\n",
                     fromX, fromY, viewIndex);

    const std::optional<host::BSplineValues> values = host::currentValues(host, *object);
    if (!values) return cli::failInput("the plug-in's stored form of the object is not readable");
    printPoints(*values);
    return 0;
}

cli::CommandRegistration drag("drag",
                              "drag OBJECT.json --view K (--from X,Y | --point I) (--to X,Y | --by DX,DY) "
                              "[--transform ...]  drag in a view; the control points afterwards",
                              runDrag);

}  // namespace
