// The object-type extension of "Marker": no panel; its one numeric field is described and
// applied by the object itself, so a host reaches it without one.
#pragma once

#include "MFCObjectExtension.h"

namespace marker {

class MarkerType : public MFCObjectExtension {
public:
    MarkerType();

    int32_t fillDescriptor(ObjectTypeDescriptor* descriptor) override;
    MFCPluginDialog* createPanel(HostWindowHandle) override { return nullptr; }
    int32_t showInPanel(MFCPluginDialog*, MFCPluginObject*) override { return 0; }
    int32_t applyPanelField(MFCPluginObject* object, int32_t controlId, double value) override;
    int32_t describePanelField(MFCPluginObject* object, int32_t controlId, NumericFieldInfo* info) override;
    MFCPluginObject* createObject(ObjectHostContext* hostContext) override;
    void copyObject(MFCPluginObject* target, MFCPluginObject* source) override;
    int32_t panelDialogId() override { return 0; }
    int32_t bitmapResourceId() override { return 0; }
};

}  // namespace marker
