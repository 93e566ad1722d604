/*
 * Edits a "BSpline" object along two paths. Numeric fields go through describeField and
 * applyField, which work on the object the caller passes in, while clicks and list choices arrive
 * in onCommand and act on editedObject, the object last given to setObject. onInitDialog has to
 * fill the primitive list before isWhole can answer true. Handlers that notify the host store the
 * new value in the object first.
 */
#include "Olvenar/OlvenarObjectDialog.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>

#include "Olvenar/BSplineCreation.h"
#include "Olvenar/OlvenarObject.h"
#include "Olvenar/OlvenarSceneXfc.h"
#include "Olvenar/resources/resource.h"

namespace olvenar {
namespace {

// The value truncated towards zero, when that is an int32: NaN, the infinities and values
// beyond the 32-bit range have no such value and change nothing.
bool truncatedInteger(double value, int32_t& out) {
    // The bounds lie one beyond int32 because the cast drops the fraction: 2147483647.9 becomes
    // 2147483647 and -2147483648.5 becomes -2147483648, which both fit. Casting a double outside
    // them is undefined behaviour, so the test comes first.
    if (!std::isfinite(value) || !(value > -2147483649.0 && value < 2147483648.0)) return false;
    out = static_cast<int32_t>(value);
    return true;
}

// Sets a neutral range of 0 to 1 before the control is looked at, so that an id without a range
// still gets one. Must run before describeSlider, which replaces style, extra1 and extra2.
void writeFirstValues(NumericFieldInfo* info) {
    info->header = 100;
    info->style = 1;
    info->minimum = 0.0;
    info->maximum = 1.0;
    info->digits = 3;
    info->extra1 = 1.0;
    const int32_t zero = 0;
    std::memcpy(&info->extra2, &zero, sizeof zero);  // only the first four bytes
}

void describeRange(NumericFieldInfo* info, double value, double minimum, double maximum, int32_t digits) {
    info->value = value;
    info->minimum = minimum;
    info->maximum = maximum;
    info->digits = digits;
}

void describeSlider(NumericFieldInfo* info, double e1, double e2, double e3, double e4, double e5) {
    info->style = 3;
    info->extra1 = e1;
    info->extra2 = e2;
    info->extra3 = e3;
    info->extra4 = e4;
    info->extra5 = e5;
}

}  // namespace

const char* const OlvenarObjectDialog::modeNames[3] = {"Ultra-Simple", "Simple", "Complex"};
const char* const OlvenarObjectDialog::primitiveNames[kPrimitiveCount] = {"Triangle", "Smooth Triangle", "Sphere", "Box",
                                                                          "Mesh"};

OlvenarObjectDialog::OlvenarObjectDialog(platform::WindowHandle parent) : MFCPluginDialog(kTemplateId, parent) {}

// Returns true even when the list could not be filled; isWhole reports that failure later through
// initialised. A list that took four of the five names counts 4 and leaves the flag false.
bool OlvenarObjectDialog::onInitDialog() {
    MFCPluginDialog::onInitDialog();
    for (const char* name : primitiveNames)
        platform::sendMessage(primitiveList.handle(), platform::MsgComboAddString, 0,
                              reinterpret_cast<platform::LParam>(name));
    // The list says itself whether every name went in.
    initialised = modeButton.handle() != nullptr && primitiveList.handle() != nullptr &&
                  platform::sendMessage(primitiveList.handle(), platform::MsgComboGetCount, 0, 0) == kPrimitiveCount;
    return true;
}

bool OlvenarObjectDialog::isWhole() const {
    if (!initialised || handle() == nullptr) return false;
    for (int id : kControls)
        if (item(id) == nullptr) return false;
    return true;
}

void OlvenarObjectDialog::doDataExchange(platform::DataExchange& exchange) {
    MFCPluginDialog::doDataExchange(exchange);
    exchange.control(ModeButton, modeButton);
    exchange.control(PrimitiveList, primitiveList);
    exchange.text(ModeLabel, modeLabel);
    exchange.check(ShowPointsCheck, showPoints);
}

// The panel lives until the host destroys it: Enter and Escape do not end it.
void OlvenarObjectDialog::onOK() {}
void OlvenarObjectDialog::onCancel() {}

bool OlvenarObjectDialog::onCommand(platform::WParam w, platform::LParam l) {
    const int id = platform::commandId(w);
    const uint32_t code = platform::commandCode(w);
    if (code == platform::NotifyButtonClicked) {
        switch (id) {
        case ModeButton: onWireFrameMode(); return true;
        case ShowPointsCheck: onShowControlPoints(); return true;
        case ConstructButton: onMathematicallyConstruct(); return true;
        case AddLinearButton: onAddPointLinear(); return true;
        case AddExtrapolatedButton: onAddPointExtrapolated(); return true;
        default: break;
        }
    }
    if (id == PrimitiveList && code == platform::NotifyComboSelChange) {
        onPrimitiveChanged();
        return true;
    }
    return MFCPluginDialog::onCommand(w, l);
}

void OlvenarObjectDialog::setObject(MFCPluginObject* newObject) {
    // Stored before the base class runs, so that a loadFromObject made from there would read the
    // new object. Null makes the handlers that edit the object do nothing.
    editedObject = static_cast<OlvenarObject*>(newObject);
    MFCPluginDialog::setObject(newObject);
}

// Needs an object to be set, as editedObject is used without a test. The check state goes only
// into showPoints, for a later data exchange, while the list is set at once with the Primitive
// value as index.
void OlvenarObjectDialog::loadFromObject() {
    showPoints = editedObject->getShowControlPoints();
    platform::sendMessage(primitiveList.handle(), platform::MsgComboSetCurSel,
                          static_cast<platform::WParam>(editedObject->getPrimitive()), 0);
}

// Answers 1 for the numeric fields and 0 for anything else; for the list and the mode label it
// refreshes the control from target instead. A rotation of 30 gives value 30, range 0 to 90, no
// decimals and style 3.
int32_t OlvenarObjectDialog::describeField(MFCPluginObject* target, int32_t controlId, NumericFieldInfo* info) {
    if (info == nullptr) return 0;
    writeFirstValues(info);
    const auto* o = static_cast<const OlvenarObject*>(target);
    if (o == nullptr) return 0;
    switch (controlId) {
    case RadiusXField: describeRange(info, o->getRadiusX(), 0.1, 10.0, 2); return 1;
    case RadiusYField: describeRange(info, o->getRadiusY(), 0.1, 10.0, 2); return 1;
    case RadialDivisionsField: describeRange(info, o->getRadialDivisions(), 2.0, 25.0, 0); return 1;
    case RotationField:
        describeRange(info, o->getCrossSectionRotation(), 0.0, 90.0, 0);
        describeSlider(info, 10.0, 0.0, 10.0, 0.0, 5.0);
        return 1;
    case ResolutionField:
        describeRange(info, o->getResolution(), 1.0, 10.0, 0);
        describeSlider(info, 10.0, 0.0, 5.0, 0.0, 1.0);
        return 1;
    case PrimitiveList:
        platform::sendMessage(item(PrimitiveList), platform::MsgComboSetCurSel,
                              static_cast<platform::WParam>(o->getPrimitive()), 0);
        return 0;
    case ModeLabel: {
        const int32_t mode = o->getWireFrameMode();
        // setWireFrameMode stores any number, so a mode outside the table leaves the label as it
        // is instead of indexing past modeNames.
        if (mode >= 0 && mode <= 2) setItemText(ModeLabel, modeNames[mode]);
        return 0;
    }
    default:
        return 0;
    }
}

// Gives the same answer whether the value was stored or ignored. Integer settings lose their
// fraction, 7.9 becoming 7, while radii keep it; the limits given by describeField are not applied
// here.
int32_t OlvenarObjectDialog::applyField(MFCPluginObject* target, int32_t controlId, double value) {
    auto* o = static_cast<OlvenarObject*>(target);
    if (o == nullptr || controlId < RadiusXField || controlId > ResolutionField) return ApplyFieldAnswer;
    // Range checks and notification are the host's part of the exchange; the panel only keeps
    // values that the fields can hold.
    int32_t whole = 0;
    const bool isWhole = truncatedInteger(value, whole);
    switch (controlId) {
    case RadiusXField: if (std::isfinite(value)) o->setRadiusX(value); break;
    case RadiusYField: if (std::isfinite(value)) o->setRadiusY(value); break;
    case RadialDivisionsField: if (isWhole) o->setRadialDivisions(whole); break;
    case PrimitiveList: if (isWhole) o->setPrimitive(whole); break;
    case ModeLabel: if (isWhole) o->setWireFrameMode(whole); break;
    case ShowPointsCheck: if (isWhole) o->setShowControlPoints(whole); break;
    case RotationField: if (isWhole) o->setCrossSectionRotation(whole); break;
    case ResolutionField: if (isWhole) o->setResolution(whole); break;
    default: break;
    }
    return ApplyFieldAnswer;
}

// Steps the mode 0, 1, 2 and back to 0; any other stored mode changes nothing. The notification
// comes last, so that a host reading the object in reply finds the new mode.
void OlvenarObjectDialog::onWireFrameMode() {
    if (editedObject == nullptr) return;
    int32_t next = 0;
    switch (editedObject->getWireFrameMode()) {
    case UltraSimple: next = Simple; break;
    case Simple: next = Complex; break;
    case Complex: next = UltraSimple; break;
    default: return;
    }
    setItemText(ModeLabel, modeNames[next]);  // on the control itself, not through modeLabel
    editedObject->setWireFrameMode(next);
    editedObject->notifyChanged(ChangeCodeObjectChanged);
}

void OlvenarObjectDialog::onShowControlPoints() {
    if (editedObject == nullptr) return;
    // The object's flag decides, not the check box.
    if (editedObject->getShowControlPoints() != 0) {
        platform::debugOutput("Points off...\n");
        editedObject->setShowControlPoints(0);
        // The flag is already 0 here, so markersShown in the scene extension is false for this
        // object and the redraw adds no markers for it.
        if (OlvenarSceneXfc* scene = OlvenarSceneXfc::instance()) scene->redrawViews(ChangeCodeObjectChanged);
    } else {
        platform::debugOutput("Points on....\n");
        editedObject->setShowControlPoints(1);
        editedObject->notifyChanged(ChangeCodeObjectChanged);
    }
}

void OlvenarObjectDialog::onPrimitiveChanged() {
    if (editedObject == nullptr) return;
    const auto selected = platform::sendMessage(primitiveList.handle(), platform::MsgComboGetCurSel, 0, 0);
    // The list index is stored as the Primitive value, which relies on onInitDialog adding the
    // names in enum order: index 2 is Sphere.
    editedObject->setPrimitive(static_cast<int32_t>(selected));
}

void OlvenarObjectDialog::onMathematicallyConstruct() {
    // Modal, without a parent window; the dialog changes no object and goes when it closes.
    std::unique_ptr<BSplineCreation> creation(new (std::nothrow) BSplineCreation(nullptr));
    if (creation != nullptr) creation->doModal();
}

void OlvenarObjectDialog::onAddPointLinear() { addPointAndNotify(Linear); }
void OlvenarObjectDialog::onAddPointExtrapolated() { addPointAndNotify(Extrapolated); }

// The point is added before the notification, so that counts the host asks for in reply include
// it.
void OlvenarObjectDialog::addPointAndNotify(AddPointRule rule) {
    if (editedObject == nullptr) return;
    editedObject->addPoint(rule);
    editedObject->notifyChanged(ChangeCodeObjectChanged);
}

}  // namespace olvenar
