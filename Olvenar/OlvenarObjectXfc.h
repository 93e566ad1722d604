// The object-type extension of "BSpline": fills the host's ObjectTypeDescriptor and makes,
// copies and shows OlvenarObjects.
#pragma once

#include "MFCObjectExtension.h"

namespace olvenar {

extern const uint8_t kObjectTypeIdentifier[8];

class OlvenarObjectXfc : public MFCObjectExtension {
public:
    static constexpr uint32_t kTypeFlags = 543;  // bits 0 to 4 and 9; their meaning is the host's

    OlvenarObjectXfc();
    virtual void initialise() {}

    int32_t fillDescriptor(ObjectTypeDescriptor* descriptor) override;
    MFCPluginDialog* createPanel(HostWindowHandle parent) override;
    int32_t showInPanel(MFCPluginDialog* panel, MFCPluginObject* object) override;
    int32_t applyPanelField(MFCPluginObject* object, int32_t controlId, double value) override;
    int32_t describePanelField(MFCPluginObject* object, int32_t controlId, NumericFieldInfo* info) override;
    MFCPluginObject* createObject(ObjectHostContext* hostContext) override;
    void copyObject(MFCPluginObject* target, MFCPluginObject* source) override;
    int32_t panelDialogId() override;
    int32_t bitmapResourceId() override;
    // The scene extension and its views let go of the object.
    void objectDeleting(MFCPluginObject* object) override;
};

}  // namespace olvenar
