// The base of property panels: remembers the object being edited and gives the default
// answers of the host's numeric-field protocol.
#pragma once

#include <cstdint>

#include "MFCInterface.h"

class MFCPluginObject;
class MFCPluginExtension;

class MFCPluginDialog {
public:
    MFCPluginDialog() = default;
    virtual ~MFCPluginDialog() = default;
    MFCPluginDialog(const MFCPluginDialog&) = delete;
    MFCPluginDialog& operator=(const MFCPluginDialog&) = delete;

    // Stores the object (null too); a non-null object is loaded into the controls.
    virtual void setObject(MFCPluginObject* newObject);
    virtual void setExtension(MFCPluginExtension* newExtension);
    virtual void loadFromObject() = 0;
    // The host's object, not the remembered one: its applyField, or 0 for null.
    virtual int32_t applyField(MFCPluginObject* target, int32_t controlId, double value);
    // The low byte of the object's describeField, or 0 for null.
    virtual int32_t describeField(MFCPluginObject* target, int32_t controlId, NumericFieldInfo* info);

protected:
    // Moves the data members into the controls.
    virtual void updateControls() {}

    MFCPluginObject* object = nullptr;
    MFCPluginExtension* extension = nullptr;
    void* extensionRecord = nullptr;
};
