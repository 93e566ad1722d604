// The platform's dialog object (the counterpart of MFC's CDialog): a dialog made from a template
// of the module's resources, modal with its own message loop or modeless as a child of a
// window, with dialog data exchange between members and controls.
//
// The object takes the dialog's window over when the dialog initialises (before it is shown),
// so that every later message reaches windowProc; defaultProc runs the system's dialog
// handling. Destroying the object destroys a window it still holds; one of another thread, which
// this thread cannot destroy, is left with the system's dialog handling only.
#pragma once

#include <string>

#include "platform/Window.h"

// A dialog class lists the controls it names once, as LIST(X) with one X(name, id) per control
// (the ids from the module's resource header); these make of that list an enum member per
// control and the array of their ids, so that a test can check each against the template.
#define OLV_CONTROL_ENUMERATOR(name, id) name = (id),
#define OLV_CONTROL_ID(name, id) (id),

namespace platform {

class Dialog;

// One direction of a data exchange: from the controls into the members (saving), or back.
class DataExchange {
public:
    DataExchange(Dialog& dialog, bool saving) : dialog(dialog), saving(saving) {}
    Dialog& owner() const { return dialog; }

    // A member text <-> a control's text (edit, label, button caption).
    void text(int id, std::string& value);
    // An integer 0/1 <-> a check box's state.
    void check(int id, int& value);
    // Binds a control object to the control's window (both directions; binds once).
    void control(int id, Window& control);

private:
    Dialog& dialog;
    bool saving;
};

class Dialog : public Window {
public:
    Dialog(int templateId, WindowHandle parent);
    ~Dialog() override;

    int templateId() const { return templateNumber; }
    WindowHandle parentWindow() const { return parent; }

    // Modal: runs the dialog until it ends; returns the end result (ResultOk, ResultCancel, or
    // what endDialog was given), -1 when the dialog could not be made.
    intptr_t doModal();
    // Modeless: makes the dialog as a child of `parentWindow` (or of the constructor's parent
    // when null) and initialises it. Fails when this object already holds a window.
    bool create(WindowHandle parentWindow = nullptr);
    // Ends a modal dialog with `result`; destroys a modeless one.
    void endDialog(intptr_t result);

    // Runs doDataExchange: saving = true reads the controls into the members, false writes the
    // members into the controls. Returns false when there is no window.
    bool updateData(bool saving);

    // Controls by id.
    WindowHandle item(int id) const;
    void setItemText(int id, const std::string& text);
    std::string itemText(int id) const;

protected:
    // After the controls exist and before the dialog shows: the default writes the members
    // into the controls (updateData(false)) and answers true (default focus).
    virtual bool onInitDialog();
    virtual void doDataExchange(DataExchange& exchange);
    // OK: read the controls into the members and end with ResultOk. Cancel: end with
    // ResultCancel.
    virtual void onOK();
    virtual void onCancel();
    // A command message (menu, button, notification). Answers whether it was handled; the
    // default handles ids 1 (OK) and 2 (Cancel).
    virtual bool onCommand(WParam w, LParam l);

    // Routes MsgCommand to onCommand, then to defaultProc when unhandled; every other message
    // goes to defaultProc.
    LResult windowProc(uint32_t message, WParam w, LParam l) override;

private:
    friend struct DialogDispatch;
    int templateNumber;
    WindowHandle parent;
    bool modal = false;
};

}  // namespace platform
