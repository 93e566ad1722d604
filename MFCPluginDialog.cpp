#include "MFCPluginDialog.h"

#include "MFCPluginExtension.h"
#include "MFCPluginObject.h"

void MFCPluginDialog::setObject(MFCPluginObject* newObject) {
    object = newObject;
    if (newObject == nullptr) return;
    loadFromObject();
    updateControls();
}

void MFCPluginDialog::setExtension(MFCPluginExtension* newExtension) {
    extension = newExtension;
    extensionRecord = newExtension != nullptr ? newExtension->record() : nullptr;
}

int32_t MFCPluginDialog::applyField(MFCPluginObject* target, int32_t controlId, double value) {
    return target != nullptr ? target->applyField(controlId, value) : 0;
}

int32_t MFCPluginDialog::describeField(MFCPluginObject* target, int32_t controlId, NumericFieldInfo* info) {
    return target != nullptr ? static_cast<int32_t>(target->describeField(controlId, info) & 0xFF) : 0;
}
