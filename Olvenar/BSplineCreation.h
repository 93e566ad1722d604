// The "BSpline Creation" dialog (template 136): makes a list of points from three formulas in a
// parameter R, one per coordinate (amplitude × sin or cos (R × frequency) + slope × R), and
// previews them in a Drawing Pad inside itself. The points live only in the dialog; closing it
// changes no object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Olvenar/VectorMath.h"
#include "Olvenar/resources/resource.h"
#include "platform/module/Dialog.h"

// The controls of template 136 that the dialog names.
#define OLVENAR_CREATION_CONTROLS(X)  \
    X(IdStartList, IDC_START)         \
    X(IdIncrement, IDC_INCREMENT)     \
    X(IdCountLabel, IDC_COUNT_LABEL)  \
    X(IdEnd, IDC_END)                 \
    X(IdAmplitudeX, IDC_AMPLITUDE_X)  \
    X(IdFrequencyX, IDC_FREQUENCY_X)  \
    X(IdSlopeX, IDC_SLOPE_X)          \
    X(IdAmplitudeY, IDC_AMPLITUDE_Y)  \
    X(IdFrequencyY, IDC_FREQUENCY_Y)  \
    X(IdSlopeY, IDC_SLOPE_Y)          \
    X(IdFunctionX, IDC_FUNCTION_X)    \
    X(IdFunctionY, IDC_FUNCTION_Y)    \
    X(IdAmplitudeZ, IDC_AMPLITUDE_Z)  \
    X(IdFrequencyZ, IDC_FREQUENCY_Z)  \
    X(IdSlopeZ, IDC_SLOPE_Z)          \
    X(IdFunctionZ, IDC_FUNCTION_Z)    \
    X(IdPreview, IDC_PREVIEW)

namespace olvenar {

class DrawPad;

class BSplineCreation : public platform::Dialog {
public:
    enum ControlId : int { OLVENAR_CREATION_CONTROLS(OLV_CONTROL_ENUMERATOR) };
    static constexpr int kControls[] = {OLVENAR_CREATION_CONTROLS(OLV_CONTROL_ID)};
    static constexpr int kTemplateId = IDD_BSPLINE_CREATION;
    // Where the pad goes, in the dialog's client pixels: this far left of the right edge, this
    // far down from the top, this wide and high.
    static constexpr int kPadFromRight = 180;
    static constexpr int kPadTop = 10;
    static constexpr int kPadSize = 175;
    static constexpr const char* kPadWindowName = "Drawing Pad";
    static constexpr const char* kPadClassName = "OlvenarDrawPad";
    // The pad's class leaves with the module (OlvenarApp::ExitInstance): the system would keep
    // it after an unload, with a procedure address into code that is gone, for the next load to
    // find.
    static void unregisterPadClass();

    explicit BSplineCreation(platform::WindowHandle parent = nullptr);
    ~BSplineCreation() override;

    // Start, increment and end from the controls' texts, the count from them, shown in label
    // 1052; returns the count.
    int32_t recountPoints();

    double startR = 0.0;      // R of the first point (radians)
    double incrementR = 0.0;  // step of R (radians)
    double endR = 0.0;        // end of R (radians): the "End at" text times π
    int32_t previewCount = 0;
    std::unique_ptr<Vec3[]> previewPoints;  // the points of the last preview, or none
    bool useSine[3] = {true, true, true};   // rows X, Y, Z: sin, else cos

    // Control texts.
    std::string incrementText = ".1";
    std::string endText = "1";
    std::string countText = "* PI = Y points";
    std::string amplitudeText[3];
    std::string frequencyText[3];
    std::string slopeText[3];

    // The pad, made when the dialog initialises; destroyed before the points go.
    std::unique_ptr<DrawPad> drawPad;
    platform::Window startList;
    platform::Window functionButton[3];

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& exchange) override;
    bool onCommand(platform::WParam w, platform::LParam l) override;

private:
    void makeDrawPad();
    // Label 1052 shows the count; then every text goes into its control.
    void showCount(int32_t count);
    void preview();
    void switchFunction(int row);
};

}  // namespace olvenar
