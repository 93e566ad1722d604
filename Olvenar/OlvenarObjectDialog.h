// The property panel of "BSpline" objects (dialog 102): the host runs its five numeric fields
// through describeField/applyField; its buttons, check box and list change the object directly
// and tell the host.
#pragma once

#include <cstdint>
#include <string>

#include "MFCPluginDialog.h"
#include "Olvenar/OlvenarObject.h"
#include "Olvenar/resources/resource.h"
#include "platform/Window.h"

// The controls of dialog 102 that the panel names.
#define OLVENAR_PANEL_CONTROLS(X)                 \
    X(RadiusXField, IDC_RADIUS_X)                 \
    X(RadiusYField, IDC_RADIUS_Y)                 \
    X(RadialDivisionsField, IDC_RADIAL_DIVISIONS) \
    X(ModeButton, IDC_WIRE_FRAME_MODE)            \
    X(PrimitiveList, IDC_PRIMITIVE)               \
    X(ModeLabel, IDC_MODE_LABEL)                  \
    X(ShowPointsCheck, IDC_SHOW_POINTS)           \
    X(RotationField, IDC_ROTATION)                \
    X(ResolutionField, IDC_RESOLUTION)            \
    X(ConstructButton, IDC_CONSTRUCT)             \
    X(AddLinearButton, IDC_ADD_LINEAR)            \
    X(AddExtrapolatedButton, IDC_ADD_EXTRAPOLATED)

namespace olvenar {

class OlvenarObjectDialog : public MFCPluginDialog {
public:
    enum Control : int { OLVENAR_PANEL_CONTROLS(OLV_CONTROL_ENUMERATOR) };
    static constexpr int kControls[] = {OLVENAR_PANEL_CONTROLS(OLV_CONTROL_ID)};
    static constexpr int kTemplateId = IDD_OBJECT_PANEL;
    static const char* const modeNames[3];
    // The primitive list's entries, in the order of Primitive: the one source of its texts.
    enum : int32_t { kPrimitiveCount = 5 };
    static const char* const primitiveNames[kPrimitiveCount];

    explicit OlvenarObjectDialog(platform::WindowHandle parent);

    // Whether the panel's window has every control, bound and filled, after its initialisation:
    // a panel short of memory there is not handed to the host.
    bool isWhole() const;

    void setObject(MFCPluginObject* newObject) override;
    void loadFromObject() override;
    int32_t applyField(MFCPluginObject* target, int32_t controlId, double value) override;
    int32_t describeField(MFCPluginObject* target, int32_t controlId, NumericFieldInfo* info) override;

    // The click and selection handlers; each does nothing while no object is shown.
    void onWireFrameMode();
    void onShowControlPoints();
    void onPrimitiveChanged();
    void onMathematicallyConstruct();
    void onAddPointLinear();
    void onAddPointExtrapolated();

protected:
    bool onInitDialog() override;
    void doDataExchange(platform::DataExchange& exchange) override;
    bool onCommand(platform::WParam w, platform::LParam l) override;
    void onOK() override;
    void onCancel() override;

private:
    void addPointAndNotify(AddPointRule rule);

    platform::Window modeButton;
    platform::Window primitiveList;
    std::string modeLabel;
    int showPoints = 0;
    OlvenarObject* editedObject = nullptr;
    bool initialised = false;  // the controls bound and the list filled
};

}  // namespace olvenar
