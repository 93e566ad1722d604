// Works the BSpline Creation dialog for `olvenar formula` and `olvenar pad`.
//
// The dialog's points exist only inside the plug-in: no export, record or window carries them
// at full precision (the pad shows them as whole pixels). So these two commands link the
// plug-in's objects, as the unit tests do, and run the plug-in's own dialog from template 136
// with the platform's input driver, exactly as a user works it inside its modal loop; the
// numbers printed are the dialog's and the pad's own. Every other command speaks to the
// plug-in only through its exports.
#include <cstdlib>

#include "Olvenar/BSplineCreation.h"
#include "Olvenar/DrawPad.h"
#include "host/pictures/WindowPicture.h"
#include "host/cli/common/FormulaOptions.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace cli {
namespace {

using olvenar::BSplineCreation;
using platform::WindowHandle;

const int kRowIds[3][4] = {
    // amplitude, frequency, slope, SIN/COS
    {BSplineCreation::IdAmplitudeX, BSplineCreation::IdFrequencyX, BSplineCreation::IdSlopeX, BSplineCreation::IdFunctionX},
    {BSplineCreation::IdAmplitudeY, BSplineCreation::IdFrequencyY, BSplineCreation::IdSlopeY, BSplineCreation::IdFunctionY},
    {BSplineCreation::IdAmplitudeZ, BSplineCreation::IdFrequencyZ, BSplineCreation::IdSlopeZ, BSplineCreation::IdFunctionZ},
};

// A press, a move and a release must travel as 16-bit signed positions.
bool isMousePosition(int64_t v) { return v >= -32768 && v <= 32767; }

// The user's part: the list first and SIN/COS next, since both write the stored texts back into
// the fields; then the texts, then Preview.
void enterFormulas(WindowHandle dialog, const FormulaOptions& options) {
    if (options.startItem >= 0)
        platform::input::selectListItem(platform::getDialogItem(dialog, BSplineCreation::IdStartList),
                                        options.startItem);
    for (int k = 0; k < 3; ++k) {
        const FormulaRow& row = options.rows[k];
        WindowHandle button = platform::getDialogItem(dialog, kRowIds[k][3]);
        for (int clicks = 0; clicks < 2 && platform::getWindowText(button) != (row.sine ? "SIN" : "COS"); ++clicks)
            platform::input::clickButton(button);
    }
    if (options.haveIncrement)
        platform::input::typeText(platform::getDialogItem(dialog, BSplineCreation::IdIncrement), options.increment);
    if (options.haveEnd)
        platform::input::typeText(platform::getDialogItem(dialog, BSplineCreation::IdEnd), options.end);
    for (int k = 0; k < 3; ++k) {
        const FormulaRow& row = options.rows[k];
        if (!row.given) continue;
        const std::string* texts[3] = {&row.amplitude, &row.frequency, &row.slope};
        for (int f = 0; f < 3; ++f)
            platform::input::typeText(platform::getDialogItem(dialog, kRowIds[k][f]), *texts[f]);
    }
    platform::input::clickButton(platform::getDialogItem(dialog, BSplineCreation::IdPreview));
}

// Resizes the pad to the asked client size, drags on it, paints it and reads what it shows.
bool workPad(olvenar::DrawPad& pad, const PadRequest& request, FormulaResult& result, std::string& error) {
    WindowHandle window = pad.handle();
    platform::Rect outer, client;
    if (window == nullptr || !platform::getWindowRect(window, &outer) || !platform::getClientRect(window, &client)) {
        error = "the dialog made no Drawing Pad";
        return false;
    }
    if (request.width > 0 || request.height > 0) {
        const int32_t width = request.width > 0 ? request.width : client.right;
        const int32_t height = request.height > 0 ? request.height : client.bottom;
        const int32_t frameX = (outer.right - outer.left) - client.right;
        const int32_t frameY = (outer.bottom - outer.top) - client.bottom;
        // At the dialog's top left corner, so that as much of it as possible shows.
        platform::moveWindow(window, {0, 0, width + frameX, height + frameY});
        platform::getClientRect(window, &client);
    }
    const int32_t width = client.right, height = client.bottom;
    for (const std::array<int32_t, 2>& drag : request.drags) {
        const int64_t x = width / 2 + int64_t{drag[0]}, y = height / 2 + int64_t{drag[1]};
        if (!isMousePosition(x) || !isMousePosition(y)) {
            error = "a drag by " + std::to_string(drag[0]) + "," + std::to_string(drag[1]) +
                    " leaves the mouse positions -32768 to 32767";
            return false;
        }
        platform::input::mouse(window, platform::MsgLButtonDown, width / 2, height / 2, platform::KeyLeftButton);
        platform::input::mouse(window, platform::MsgMouseMove, static_cast<int>(x), static_cast<int>(y),
                               platform::KeyLeftButton);
        platform::input::mouse(window, platform::MsgLButtonUp, static_cast<int>(x), static_cast<int>(y), 0);
    }
    platform::invalidateRect(window, nullptr, true);
    platform::processPendingPaints();

    const olvenar::DrawPad::Picture picture = pad.picture(width, height);
    for (int k = 0; k < 3; ++k) {
        const olvenar::DrawPad::Axis& axis = picture.axes[k];
        PadAxis& shown = result.pad.axes[k];
        shown.drawn = axis.drawn;
        shown.x1 = int64_t{axis.from.x} + picture.cx;
        shown.y1 = int64_t{axis.from.y} + picture.cy;
        shown.x2 = int64_t{axis.to.x} + picture.cx;
        shown.y2 = int64_t{axis.to.y} + picture.cy;
    }
    for (const platform::Point& p : picture.line)
        result.pad.line.push_back({int64_t{p.x} + picture.cx, int64_t{p.y} + picture.cy});
    return request.pngPath.empty() || host::writeWindowPicture(window, request.pngPath, error);
}

}  // namespace

bool workFormulaDialog(const FormulaOptions& options, const PadRequest* pad, FormulaResult& result,
                       std::string& error) {
    BSplineCreation dialog(nullptr);
    bool ran = false, padDone = pad == nullptr;
    platform::input::whenNextModalLoopRuns([&](WindowHandle window) {
        ran = true;
        enterFormulas(window, options);
        result.count = dialog.previewCount;
        if (pad != nullptr && dialog.drawPad != nullptr) padDone = workPad(*dialog.drawPad, *pad, result, error);
    });
    // The script leaves the dialog open; the user then closes it.
    dialog.doModal();
    if (!ran) {
        error = "the BSpline Creation dialog did not open";
        return false;
    }
    if (!padDone) {
        if (error.empty()) error = "the dialog made no Drawing Pad";
        return false;
    }
    for (int32_t i = 0; i < result.count && dialog.previewPoints != nullptr; ++i) {
        const olvenar::Vec3& p = dialog.previewPoints[i];
        result.points.push_back({p.x, p.y, p.z});
    }
    return true;
}

}  // namespace cli
