// The property panel of "BSpline" objects (dialog 102): the host runs its five numeric fields
// through describeField/applyField; its buttons, check box and list change the object directly
// and tell the host.
#pragma once

#include <cstdint>
#include <string>

#include "MFCPluginDialog.h"
#include "Olvenar/OlvenarObject.h"
#include "platform/Window.h"

namespace olvenar {

class OlvenarObjectDialog : public MFCPluginDialog {
public:
    // Control numbers of dialog 102.
    enum Control : int {
        RadiusXField = 1009,
        RadiusYField = 1010,
        RadialDivisionsField = 1039,
        ModeButton = 1040,
        PrimitiveList = 1041,
        ModeLabel = 1042,
        ShowPointsCheck = 1043,
        RotationField = 1048,
        ResolutionField = 1049,
        ConstructButton = 1059,
        AddLinearButton = 1060,
        AddExtrapolatedButton = 1061,
    };
    static constexpr int32_t kApplyResult = 17;
    static constexpr int32_t kChangedCode = 12;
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
