// The base of object-type extensions (kind 1, version 106) and the plain functions that the
// host's ObjectTypeDescriptor points to.
#pragma once

#include <cstdint>

#include "MFCPluginExtension.h"

class MFCPluginDialog;
class MFCPluginObject;

class MFCObjectExtension
    : public MFCExtensionOfKind<MFCObjectExtension, ObjectTypeDescriptor, ExtensionKindObjectType> {
public:
    // identifier: the type's 8 identifier bytes (static storage).
    explicit MFCObjectExtension(const uint8_t* identifier);

    int fillInterface(void* record) override;

    // Virtual operations in slot order.
    virtual int32_t fillDescriptor(ObjectTypeDescriptor* descriptor) = 0;
    virtual MFCPluginDialog* createPanel(HostWindowHandle parent) = 0;
    virtual int32_t showInPanel(MFCPluginDialog* panel, MFCPluginObject* object) = 0;
    virtual int32_t applyPanelField(MFCPluginObject* object, int32_t controlId, double value) = 0;
    virtual int32_t describePanelField(MFCPluginObject* object, int32_t controlId, NumericFieldInfo* info) = 0;
    virtual void reservedOperation6(int32_t, int32_t) {}
    virtual MFCPluginObject* createObject(ObjectHostContext* hostContext) = 0;
    virtual void copyObject(MFCPluginObject* target, MFCPluginObject* source) = 0;
    virtual int32_t panelDialogId() = 0;
    virtual int32_t bitmapResourceId() = 0;

    // The host is deleting `object` (never null) and the panel has stopped showing it: whatever
    // else of the plug-in remembers it lets it go here, before its memory goes.
    virtual void objectDeleting(MFCPluginObject*) {}

    // The panel slot: the panel made by the first createPanel callback, or null.
    static MFCPluginDialog* currentPanel();
    // Destroys the panel in the slot, with its window, as destroyPanel would: the module is
    // going and the host has not destroyed it.
    static void destroyCurrentPanel();

protected:
    // Writes the addresses of every descriptor callback, and the zero fields 212, 216 and 232.
    static void writeCallbacks(ObjectTypeDescriptor* descriptor);
};
