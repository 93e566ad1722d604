#include "Olvenar/BSplineCreation.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "MFCTextFormat.h"
#include "Olvenar/DrawPad.h"
#include "Olvenar/LeadingNumber.h"
#include "Olvenar/PortableMath.h"

namespace olvenar {
namespace {

constexpr int kAmplitudeIds[3] = {BSplineCreation::IdAmplitudeX, BSplineCreation::IdAmplitudeY,
                                  BSplineCreation::IdAmplitudeZ};
constexpr int kFrequencyIds[3] = {BSplineCreation::IdFrequencyX, BSplineCreation::IdFrequencyY,
                                  BSplineCreation::IdFrequencyZ};
constexpr int kSlopeIds[3] = {BSplineCreation::IdSlopeX, BSplineCreation::IdSlopeY, BSplineCreation::IdSlopeZ};
constexpr int kFunctionIds[3] = {BSplineCreation::IdFunctionX, BSplineCreation::IdFunctionY,
                                 BSplineCreation::IdFunctionZ};
// R of the first point for each item of the start list: "-PI", "-PI/2", "0", "PI/2", "PI".
constexpr double kStartValues[5] = {-kPi, -kPi / 2.0, 0.0, kPi / 2.0, kPi};

const char* functionCaption(bool sine) { return sine ? "SIN" : "COS"; }

// ⌊span / step⌋ as a 32-bit integer; 0 where there is none: no finite quotient, or a whole
// part outside the 32-bit range. A zero step has no finite quotient: it is not divided by.
int32_t countOf(double span, double step) {
    if (step == 0.0) return 0;
    const double quotient = span / step;
    if (!std::isfinite(quotient)) return 0;
    const double whole = std::floor(quotient);
    if (whole < -2147483648.0 || whole > 2147483647.0) return 0;
    return static_cast<int32_t>(whole);
}

// An array of `count` zero points, or null when it cannot be made. Where a count's bytes do not
// fit the address space (a 32-bit build) the array fails like any allocation.
std::unique_ptr<Vec3[]> zeroPoints(int32_t count) {
    const size_t wanted = static_cast<size_t>(count);
    if (wanted > SIZE_MAX / sizeof(Vec3)) return nullptr;
    return std::unique_ptr<Vec3[]>(new (std::nothrow) Vec3[wanted]());
}

// The pad's window class has no procedure of its own: the pad takes each window over as it is
// made.
platform::LResult OLV_WINDOW_PROC_CALL padClassProcedure(platform::WindowHandle window, uint32_t message,
                                                         platform::WParam w, platform::LParam l) {
    return platform::defaultWindowProc(window, message, w, l);
}

}  // namespace

void BSplineCreation::unregisterPadClass() { platform::unregisterWindowClass(kPadClassName); }

BSplineCreation::BSplineCreation(platform::WindowHandle parent) : platform::Dialog(kTemplateId, parent) {}

BSplineCreation::~BSplineCreation() {
    // The pad goes first: it must not paint from a released array.
    drawPad.reset();
    previewPoints.reset();
}

bool BSplineCreation::onInitDialog() {
    char zero[32];
    mfc::formatText(zero, sizeof zero, "%0.4f", 0.0);
    for (int row = 0; row < 3; ++row) {
        amplitudeText[row] = "1.0";
        frequencyText[row] = "1.0";
        slopeText[row] = zero;
    }
    const bool result = Dialog::onInitDialog();
    for (int row = 0; row < 3; ++row)
        platform::setWindowText(functionButton[row].handle(), functionCaption(useSine[row]));
    makeDrawPad();
    return result;
}

void BSplineCreation::makeDrawPad() {
    platform::registerWindowClass(kPadClassName, platform::ClassStyleGlobalClass | platform::ClassStyleClassDC,
                                  padClassProcedure);
    platform::Rect client;
    platform::getClientRect(handle(), &client);
    const int32_t left = client.right - kPadFromRight;
    const platform::Rect place{left, kPadTop, left + kPadSize, kPadTop + kPadSize};
    const uint32_t style = platform::StyleChild | platform::StyleCaption | platform::StyleSysMenu |
                           platform::StyleThickFrame | platform::StyleGroup | platform::StyleTabStop;
    drawPad = std::make_unique<DrawPad>();
    if (!drawPad->createEx(0, kPadClassName, kPadWindowName, style, place, handle(), 0)) return;
    platform::showWindow(drawPad->handle(), platform::ShowNormal);
    platform::invalidateRect(drawPad->handle(), nullptr, true);
}

void BSplineCreation::doDataExchange(platform::DataExchange& exchange) {
    exchange.control(IdStartList, startList);
    exchange.text(IdIncrement, incrementText);
    exchange.text(IdEnd, endText);
    exchange.text(IdCountLabel, countText);
    for (int row = 0; row < 3; ++row) {
        exchange.text(kAmplitudeIds[row], amplitudeText[row]);
        exchange.text(kFrequencyIds[row], frequencyText[row]);
        exchange.text(kSlopeIds[row], slopeText[row]);
        exchange.control(kFunctionIds[row], functionButton[row]);
    }
}

int32_t BSplineCreation::recountPoints() {
    const platform::LResult item =
        startList.handle() != nullptr ? platform::sendMessage(startList.handle(), platform::MsgComboGetCurSel, 0, 0)
                                      : platform::ComboError;
    if (item >= 0 && item < 5) startR = kStartValues[item];
    incrementR = readLeadingNumber(incrementText);
    endR = readLeadingNumber(endText) * kPi;
    const int32_t count = countOf(endR - startR, incrementR);
    showCount(count);
    previewCount = count;
    return count;
}

void BSplineCreation::showCount(int32_t count) {
    char label[64];
    mfc::formatText(label, sizeof label, "* PI = %d points", count);
    countText = label;
    updateData(false);
}

void BSplineCreation::preview() {
    updateData(true);
    if (drawPad != nullptr && drawPad->handle() != nullptr) platform::invalidateRect(drawPad->handle(), nullptr, true);
    int32_t count = recountPoints();

    // The pad gets the new array before the old one goes; no paint comes in between.
    std::unique_ptr<Vec3[]> made;
    if (count > 0) {
        made = zeroPoints(count);
        if (made == nullptr) {  // no memory for them: no points, and the label says so
            showCount(0);
            previewCount = count = 0;
        }
    }
    const int32_t madeCount = count > 0 ? count : 0;
    if (drawPad != nullptr) drawPad->setPoints(madeCount, made.get());
    previewPoints = std::move(made);

    double amplitude[3], frequency[3], slope[3];
    for (int row = 0; row < 3; ++row) {
        amplitude[row] = readLeadingNumber(amplitudeText[row]);
        frequency[row] = readLeadingNumber(frequencyText[row]);
        slope[row] = readLeadingNumber(slopeText[row]);
    }
    double r = startR;
    for (int32_t i = 0; i < madeCount; ++i) {
        double value[3];
        for (int row = 0; row < 3; ++row) {
            const double angle = r * frequency[row];
            const double wave = useSine[row] ? portableSin(angle) : portableCos(angle);
            value[row] = amplitude[row] * wave + slope[row] * r;
        }
        previewPoints[i] = {value[0], value[1], value[2]};
        r += incrementR;
    }
}

void BSplineCreation::switchFunction(int row) {
    useSine[row] = !useSine[row];
    platform::setWindowText(functionButton[row].handle(), functionCaption(useSine[row]));
    updateData(false);
}

bool BSplineCreation::onCommand(platform::WParam w, platform::LParam l) {
    const int id = platform::commandId(w);
    const uint32_t code = platform::commandCode(w);
    if (id == IdStartList && code == platform::NotifyComboCloseUp) {
        recountPoints();
        return true;
    }
    const bool lostFocus = (id == IdStartList && code == platform::NotifyComboKillFocus) ||
                           ((id == IdIncrement || id == IdEnd) && code == platform::NotifyEditKillFocus);
    if (lostFocus) {
        updateData(true);
        recountPoints();
        return true;
    }
    if (code == platform::NotifyButtonClicked) {
        if (id == IdPreview) {
            preview();
            return true;
        }
        for (int row = 0; row < 3; ++row) {
            if (id == kFunctionIds[row]) {
                switchFunction(row);
                return true;
            }
        }
    }
    return Dialog::onCommand(w, l);
}

}  // namespace olvenar
