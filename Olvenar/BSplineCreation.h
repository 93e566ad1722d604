// The "BSpline Creation" dialog (template 136): makes a list of points from three formulas in a
// parameter R, one per coordinate (amplitude × sin or cos (R × frequency) + slope × R), and
// previews them in a Drawing Pad inside itself. The points live only in the dialog; closing it
// changes no object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Olvenar/VectorMath.h"
#include "platform/Dialog.h"

namespace olvenar {

class DrawPad;

class BSplineCreation : public platform::Dialog {
public:
    // Control ids of template 136.
    enum ControlId : int {
        IdStartList = 1050,
        IdIncrement = 1051,
        IdCountLabel = 1052,
        IdEnd = 1053,
        IdAmplitudeX = 1054,
        IdFrequencyX = 1057,
        IdSlopeX = 1058,
        IdAmplitudeY = 1059,
        IdFrequencyY = 1062,
        IdSlopeY = 1063,
        IdFunctionX = 1065,
        IdFunctionY = 1066,
        IdAmplitudeZ = 1064,
        IdFrequencyZ = 1067,
        IdSlopeZ = 1068,
        IdFunctionZ = 1069,
        IdPreview = 1070,
    };
    static constexpr int kTemplateId = 136;
    // Where the pad goes, in the dialog's client pixels: this far left of the right edge, this
    // far down from the top, this wide and high.
    static constexpr int kPadFromRight = 180;
    static constexpr int kPadTop = 10;
    static constexpr int kPadSize = 175;
    static constexpr const char* kPadWindowName = "Drawing Pad";
    static constexpr const char* kPadClassName = "OlvenarDrawPad";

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
