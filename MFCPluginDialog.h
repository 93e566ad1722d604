// The base of property panels: a modeless child dialog of a host window that remembers the
// object being edited, leaves the host's numeric-field protocol to the panel, passes mouse
// movement and left-button clicks on to the host's window and echoes an edit control's
// lost-focus notification back to that control.
#pragma once

#include <cstdint>

#include "MFCInterface.h"
#include "platform/module/Dialog.h"

class MFCPluginObject;

class MFCPluginDialog : public platform::Dialog {
public:
    MFCPluginDialog(int templateId, platform::WindowHandle parent);
    ~MFCPluginDialog() override = default;

    // Stores the object (null too); a non-null object is loaded and moved into the controls.
    virtual void setObject(MFCPluginObject* newObject);
    virtual void loadFromObject() = 0;
    // The numeric-field protocol for the host's object (not the remembered one; may be null).
    virtual int32_t applyField(MFCPluginObject* target, int32_t controlId, double value) = 0;
    virtual int32_t describeField(MFCPluginObject* target, int32_t controlId, NumericFieldInfo* info) = 0;

    MFCPluginObject* shownObject() const { return object; }

protected:
    // Mouse move goes to the host's window only; left button down and up go to the host's
    // window and then to the default handling; commands run the lost-focus echo.
    platform::LResult windowProc(uint32_t message, platform::WParam w, platform::LParam l) override;

    MFCPluginObject* object = nullptr;

private:
    platform::LResult routeCommand(platform::WParam w, platform::LParam l);
};
