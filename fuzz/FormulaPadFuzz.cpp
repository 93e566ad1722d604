// libFuzzer target: the BSpline Creation dialog worked as a user works it, with any texts in its
// eleven fields, any start item, SIN/COS switches, focus changes, Preview, drags on the Drawing
// Pad and its paints. After every action: the count follows the count rule from the texts the
// dialog last read, the label shows it, the pad holds the current preview array, and a paint
// covers the whole pad in its three colours only.
//
// Making dialog 136 costs milliseconds (every window gets its pixels), so one dialog is made,
// left hidden (a shown one repaints its whole face after every keystroke), and brought back to
// the state of a fresh dialog before each input; the first input checks that this state is the
// one a fresh dialog has. The pad is made small and its paints are sent to it directly.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Olvenar/BSplineCreation.h"
#include "Olvenar/DrawPad.h"
#include "Olvenar/LeadingNumber.h"
#include "platform/Drawing.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace {

using olvenar::BSplineCreation;
using platform::WindowHandle;

constexpr int kLargestActions = 5;
constexpr int kLargestPaints = 1;  // one paint per input
constexpr size_t kLongestText = 24;
// Preview runs only while the count from the fields stays this small: the work per input, not
// what the dialog accepts.
constexpr double kLargestPreview = 200;
constexpr double kStartValues[5] = {-olvenar::kPi, -olvenar::kPi / 2.0, 0.0, olvenar::kPi / 2.0, olvenar::kPi};

const int kTextIds[11] = {BSplineCreation::IdIncrement,  BSplineCreation::IdEnd,        BSplineCreation::IdAmplitudeX,
                          BSplineCreation::IdFrequencyX, BSplineCreation::IdSlopeX,     BSplineCreation::IdAmplitudeY,
                          BSplineCreation::IdFrequencyY, BSplineCreation::IdSlopeY,     BSplineCreation::IdAmplitudeZ,
                          BSplineCreation::IdFrequencyZ, BSplineCreation::IdSlopeZ};
const int kFunctionIds[3] = {BSplineCreation::IdFunctionX, BSplineCreation::IdFunctionY, BSplineCreation::IdFunctionZ};
// Texts that reach the interesting corners of the number reading and of the count.
const char* const kTexts[] = {"0", ".1", "1", "-1", "1e-9", "1e-300", "1e308", "1e309", "-0", "nan", "inf", "PI",
                              "  +2.5e+1x", "3.", ".", "-", "e5", "0x10", "1e-320", "100", "0.0001", "2147483647"};

[[noreturn]] void fault(const char* what, const BSplineCreation& dialog) {
    std::fprintf(stderr, "%s: increment \"%s\" end \"%s\" startR %.17g count %d label \"%s\"\n", what,
                 dialog.incrementText.c_str(), dialog.endText.c_str(), dialog.startR, dialog.previewCount,
                 dialog.countText.c_str());
    std::abort();
}

// The count rule: ⌊(end × π − start) / increment⌋ when that is a number the dialog can count
// to, 0 otherwise. A zero increment gives no finite quotient.
double ruleQuotient(const std::string& increment, const std::string& end, double start) {
    const double step = olvenar::readLeadingNumber(increment);
    if (step == 0.0) return std::numeric_limits<double>::quiet_NaN();
    return (olvenar::readLeadingNumber(end) * olvenar::kPi - start) / step;
}
int32_t ruleCount(double quotient) {
    if (!std::isfinite(quotient)) return 0;
    const double whole = std::floor(quotient);
    if (whole < -2147483648.0 || whole > 2147483647.0) return 0;
    return static_cast<int32_t>(whole);
}

std::string pickText(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return kTexts[in.ConsumeIntegralInRange<size_t>(0, sizeof kTexts / sizeof kTexts[0] - 1)];
    return in.ConsumeRandomLengthString(kLongestText);
}

struct Run {
    BSplineCreation& dialog;
    WindowHandle window = nullptr;
    bool previewed = false;
    int32_t previewedCount = 0;
    int paints = 0;

    WindowHandle item(int id) const { return platform::getDialogItem(window, id); }

    void check() const {
        const olvenar::DrawPad* pad = dialog.drawPad.get();
        if (pad == nullptr || pad->handle() == nullptr) fault("the dialog has no Drawing Pad", dialog);
        if (dialog.countText != "* PI = Y points") {
            const int32_t expected = ruleCount(ruleQuotient(dialog.incrementText, dialog.endText, dialog.startR));
            if (dialog.previewCount != expected) fault("the count does not follow the count rule", dialog);
            char label[64];
            std::snprintf(label, sizeof label, "* PI = %d points", dialog.previewCount);
            if (dialog.countText != label || platform::getWindowText(item(BSplineCreation::IdCountLabel)) != label)
                fault("the label does not show the count", dialog);
        }
        if (pad->points != dialog.previewPoints.get()) fault("the pad holds another array than the preview's", dialog);
        if (previewed && pad->pointCount != (previewedCount > 0 ? previewedCount : 0))
            fault("the pad's count is not the preview's", dialog);
        if ((dialog.previewPoints != nullptr) != (previewed && previewedCount > 0))
            fault("points without a preview count, or none for one", dialog);
    }

    // What Preview would count from the fields as they stand now.
    double quotientFromFields() const {
        const auto item = platform::sendMessage(this->item(BSplineCreation::IdStartList), platform::MsgComboGetCurSel, 0, 0);
        const double start = item >= 0 && item < 5 ? kStartValues[item] : dialog.startR;
        return ruleQuotient(platform::getWindowText(this->item(BSplineCreation::IdIncrement)),
                            platform::getWindowText(this->item(BSplineCreation::IdEnd)), start);
    }

    void preview() {
        const double quotient = quotientFromFields();
        if (std::isfinite(quotient) && quotient > kLargestPreview) return;
        platform::input::clickButton(item(BSplineCreation::IdPreview));
        previewed = true;
        previewedCount = dialog.previewCount;
    }

    // A paint draws every pixel of the pad in black, white or green.
    void paint() const {
        WindowHandle pad = dialog.drawPad->handle();
        platform::invalidateRect(pad, nullptr, true);
        platform::sendMessage(pad, platform::MsgPaint, 0, 0);
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        platform::Rect client;
        platform::getClientRect(pad, &client);
        if (!platform::readWindowPixels(pad, &pixels, &width, &height) || width != client.right ||
            height != client.bottom || pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
            fault("the pad's picture cannot be read", dialog);
        for (uint32_t p : pixels) {
            const uint32_t colour = p & 0xFFFFFFu;
            if (colour != platform::ColorBlack && colour != platform::ColorWhite && colour != platform::ColorGreen)
                fault("a pixel of the pad was not painted", dialog);
        }
    }

    void drag(FuzzedDataProvider& in) {
        WindowHandle pad = dialog.drawPad->handle();
        const int steps = in.ConsumeIntegralInRange<int>(1, 4);
        auto coordinate = [&in] {
            return in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-40, 220) : in.ConsumeIntegralInRange<int>(-32768, 32767);
        };
        platform::input::mouse(pad, platform::MsgLButtonDown, coordinate(), coordinate(), platform::KeyLeftButton);
        for (int i = 0; i < steps; ++i)
            platform::input::mouse(pad, platform::MsgMouseMove, coordinate(), coordinate(),
                                   in.ConsumeBool() ? platform::KeyLeftButton : 0);
        if (in.ConsumeBool()) platform::input::mouse(pad, platform::MsgLButtonUp, coordinate(), coordinate(), 0);
        if (!std::isfinite(dialog.drawPad->viewVector.x) || !std::isfinite(dialog.drawPad->viewVector.y) ||
            !std::isfinite(dialog.drawPad->viewVector.z))
            fault("dragging made the viewing vector non-finite", dialog);
    }

    void act(FuzzedDataProvider& in) {
        switch (in.ConsumeIntegralInRange<int>(0, 7)) {
        case 0:
        case 1:
            platform::input::typeText(item(kTextIds[in.ConsumeIntegralInRange<int>(0, 10)]), pickText(in));
            break;
        case 2:
            platform::input::clickButton(item(kFunctionIds[in.ConsumeIntegralInRange<int>(0, 2)]));
            break;
        case 3:
            platform::input::selectListItem(item(BSplineCreation::IdStartList), in.ConsumeIntegralInRange<int>(-1, 6));
            break;
        case 4: {
            const int ids[] = {BSplineCreation::IdStartList, BSplineCreation::IdIncrement, BSplineCreation::IdEnd,
                               BSplineCreation::IdSlopeZ, BSplineCreation::IdPreview};
            platform::input::moveFocus(item(ids[in.ConsumeIntegralInRange<int>(0, 4)]));
            break;
        }
        case 5:
            preview();
            break;
        case 6:
            drag(in);
            break;
        case 7:
            if (paints++ < kLargestPaints) paint();
            break;
        }
        check();
    }
};

}  // namespace

namespace {

const int kAllTextIds[12] = {BSplineCreation::IdIncrement,  BSplineCreation::IdEnd,        BSplineCreation::IdCountLabel,
                             BSplineCreation::IdAmplitudeX, BSplineCreation::IdFrequencyX, BSplineCreation::IdSlopeX,
                             BSplineCreation::IdAmplitudeY, BSplineCreation::IdFrequencyY, BSplineCreation::IdSlopeY,
                             BSplineCreation::IdAmplitudeZ, BSplineCreation::IdFrequencyZ, BSplineCreation::IdSlopeZ};

// What a user can see of the dialog and what its members hold, as one text.
std::string stateOf(const BSplineCreation& dialog) {
    std::string out;
    char number[64];
    std::snprintf(number, sizeof number, "%a %a %a %d|", dialog.startR, dialog.incrementR, dialog.endR,
                  dialog.previewCount);
    out += number;
    for (int id : kAllTextIds) out += platform::getWindowText(platform::getDialogItem(dialog.handle(), id)) + "|";
    for (int id : kFunctionIds) out += platform::getWindowText(platform::getDialogItem(dialog.handle(), id)) + "|";
    out += std::to_string(platform::sendMessage(dialog.startList.handle(), platform::MsgComboGetCurSel, 0, 0)) + "|";
    out += dialog.incrementText + dialog.endText + dialog.countText;
    for (int row = 0; row < 3; ++row)
        out += dialog.amplitudeText[row] + dialog.frequencyText[row] + dialog.slopeText[row] + (dialog.useSine[row] ? "S" : "C");
    const olvenar::DrawPad& pad = *dialog.drawPad;
    std::snprintf(number, sizeof number, "|%p %d %d %a %a %a", static_cast<const void*>(pad.points), pad.pointCount,
                  pad.rotating ? 1 : 0, pad.viewVector.x, pad.viewVector.y, pad.viewVector.z);
    out += number;
    out += "|focus " + std::to_string(platform::getDialogControlId(platform::getFocus())) + "|";
    return out + (dialog.previewPoints != nullptr ? "points" : "none");
}

// The control that has the focus in a fresh dialog.
int initialFocus = 0;

// Back to the state of a fresh dialog.
void resetDialog(BSplineCreation& dialog) {
    platform::setFocus(dialog.handle());  // the focused control's loss is heard before the reset
    olvenar::DrawPad& pad = *dialog.drawPad;
    pad.setPoints(0, nullptr);
    pad.rotating = false;
    pad.viewVector = {0.0, 10.0, 50.0};
    dialog.previewPoints.reset();
    dialog.startR = dialog.incrementR = dialog.endR = 0.0;
    dialog.previewCount = 0;
    dialog.incrementText = ".1";
    dialog.endText = "1";
    dialog.countText = "* PI = Y points";
    for (int row = 0; row < 3; ++row) {
        dialog.amplitudeText[row] = dialog.frequencyText[row] = "1.0";
        dialog.slopeText[row] = "0.0000";
        dialog.useSine[row] = true;
        platform::setWindowText(dialog.functionButton[row].handle(), "SIN");
    }
    platform::sendMessage(dialog.startList.handle(), platform::MsgComboSetCurSel, static_cast<platform::WParam>(-1), 0);
    dialog.updateData(false);
    platform::setFocus(platform::getDialogItem(dialog.handle(), initialFocus));
}

BSplineCreation& madeDialog() {
    auto make = [] {
        auto* dialog = new BSplineCreation(nullptr);
        if (!dialog->create(nullptr) || dialog->drawPad == nullptr || dialog->drawPad->handle() == nullptr)
            fault("the dialog could not be made with its pad", *dialog);
        return dialog;
    };
    static BSplineCreation* dialog = [&] {
        BSplineCreation* kept = make();
        initialFocus = platform::getDialogControlId(platform::getFocus());
        // A worked dialog: every part of the state touched once.
        Run worked{*kept};
        worked.window = kept->handle();
        platform::input::selectListItem(worked.item(BSplineCreation::IdStartList), 1);
        platform::input::clickButton(worked.item(BSplineCreation::IdFunctionY));
        platform::input::typeText(worked.item(BSplineCreation::IdIncrement), "0.5");
        platform::input::typeText(worked.item(BSplineCreation::IdSlopeZ), "2");
        worked.preview();
        platform::input::mouse(kept->drawPad->handle(), platform::MsgLButtonDown, 3, 3, platform::KeyLeftButton);
        platform::input::mouse(kept->drawPad->handle(), platform::MsgMouseMove, 9, 1, platform::KeyLeftButton);
        resetDialog(*kept);
        const std::string reset = stateOf(*kept);
        platform::setFocus(kept->handle());
        BSplineCreation* fresh = make();
        if (reset != stateOf(*fresh)) fault("the reset differs from a fresh dialog", *kept);
        delete fresh;
        resetDialog(*kept);
        return kept;
    }();
    return *dialog;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    BSplineCreation& dialog = madeDialog();
    resetDialog(dialog);
    Run run{dialog};
    run.window = dialog.handle();
    run.check();
    // The pad's client area: small, of either parity.
    const int width = in.ConsumeIntegralInRange<int>(1, 32), height = in.ConsumeIntegralInRange<int>(1, 32);
    platform::moveWindow(dialog.drawPad->handle(), {4, 4, 4 + width, 4 + height});
    for (int i = 0; i < kLargestActions && in.remaining_bytes() > 0; ++i) run.act(in);
    run.preview();
    run.check();
    if (run.paints == 0) run.paint();
    platform::takeTraceLines();
    return 0;
}
