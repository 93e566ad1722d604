/*
 * Ties the "BSpline" type to the host: fillDescriptor publishes its names, flags and callbacks,
 * and the other methods make, copy and show objects. Field requests name an object and a control
 * but no panel, so they go to currentPanel(), and without one the answer is 0.
 */
#include "Olvenar/OlvenarObjectXfc.h"

#include <cstring>
#include <memory>
#include <new>

#include "MFCPluginDialog.h"
#include "MFCTextFormat.h"
#include "Olvenar/OlvenarObject.h"
#include "Olvenar/OlvenarObjectDialog.h"
#include "Olvenar/OlvenarSceneXfc.h"
#include "Olvenar/resources/resource.h"

namespace olvenar {

const uint8_t kObjectTypeIdentifier[8] = {0x61, 0x3E, 0x62, 0x40, 0x9C, 0x9A, 0x76, 0x1E};

OlvenarObjectXfc::OlvenarObjectXfc() : MFCObjectExtension(kObjectTypeIdentifier) {
    installAsCurrent();
    // Called from a constructor, this runs this class's own initialise even when a derived class
    // overrides it.
    initialise();
}

int32_t OlvenarObjectXfc::fillDescriptor(ObjectTypeDescriptor* d) {
    mfc::formatText(d->typeName, sizeof d->typeName, "%s", "BSpline");
    // The pattern is copied through "%s", so its %03d stays in the record unfilled; number 7 would
    // make BSpline007.
    mfc::formatText(d->nameTemplate, sizeof d->nameTemplate, "%s", "BSpline%03d");
    d->typeFlags = kTypeFlags;
    writeCallbacks(d);
    d->bitmapId = static_cast<uint32_t>(bitmapResourceId());
    return 0;
}

MFCPluginDialog* OlvenarObjectXfc::createPanel(HostWindowHandle parent) {
    // The dialog keeps the host's window only as a handle: the host window is neither taken
    // over nor changed, and stays the host's.
    std::unique_ptr<OlvenarObjectDialog> panel(new (std::nothrow) OlvenarObjectDialog(parent));
    if (panel == nullptr) return nullptr;
    // A modeless child of the host window, from dialog 102; the host gets a whole panel or none.
    if (!panel->create(parent) || !panel->isWhole()) return nullptr;
    return panel.release();
}

int32_t OlvenarObjectXfc::showInPanel(MFCPluginDialog* panel, MFCPluginObject* object) {
    if (panel != nullptr) panel->setObject(object);
    return 0;
}

int32_t OlvenarObjectXfc::applyPanelField(MFCPluginObject* object, int32_t controlId, double value) {
    MFCPluginDialog* panel = currentPanel();
    return panel != nullptr ? panel->applyField(object, controlId, value) : 0;
}

int32_t OlvenarObjectXfc::describePanelField(MFCPluginObject* object, int32_t controlId, NumericFieldInfo* info) {
    MFCPluginDialog* panel = currentPanel();
    return panel != nullptr ? panel->describeField(object, controlId, info) : 0;
}

// setDefaults is not called here, so the new object has no control points yet.
MFCPluginObject* OlvenarObjectXfc::createObject(ObjectHostContext* hostContext) {
    auto* object = new (std::nothrow) OlvenarObject(hostContext);
    if (object == nullptr) return nullptr;
    if (!object->isValid()) {
        delete object;
        return nullptr;
    }
    return object;
}

void OlvenarObjectXfc::copyObject(MFCPluginObject* target, MFCPluginObject* source) {
    static_cast<OlvenarObject*>(target)->copyFrom(*static_cast<OlvenarObject*>(source));
}

int32_t OlvenarObjectXfc::panelDialogId() { return IDD_OBJECT_PANEL; }
int32_t OlvenarObjectXfc::bitmapResourceId() { return IDB_BSPLINE; }

void OlvenarObjectXfc::objectDeleting(MFCPluginObject* object) {
    // Clears the pointers that the scene and its view windows hold to this object, which a later
    // redraw would otherwise follow after it is gone.
    if (OlvenarSceneXfc* scene = OlvenarSceneXfc::instance()) scene->forgetObject(object);
}

}  // namespace olvenar
