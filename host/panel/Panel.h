// The reference host's side of the property panel: a host window in which the plug-in makes its
// panel (createPanel), the object shown in it (showObjectInPanel), the five numeric fields run
// by the host (describeField, range check, applyField, redraw), the user's clicks delivered as
// command messages, and a record of what followed: the host calls the plug-in made and its
// trace lines, in order.
//
// One Panel is active per process (the host window's procedure reaches it). Destroying the
// Panel destroys the plug-in's panel (destroyPanel) and then the host window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MFCInterface.h"
#include "host/plugin/ReferenceHost.h"
#include "host/views/Views.h"
#include "platform/NonCopyable.h"
#include "platform/Platform.h"

namespace host {

struct PanelEvent {
    enum Kind { Notify, Redraw, Trace };
    Kind kind = Notify;
    int32_t code = 0;  // notifyChanged's or redrawViews's argument
    std::string text;  // a trace line, its line feed included when it had one
};

// Whoever watches the host window (a test) is told of every message that reaches its procedure.
class HostWindowObserver {
public:
    virtual ~HostWindowObserver() = default;
    virtual void messageReceived(const ReceivedMessage& message) = 0;
};

class Panel : private platform::NonCopyable, private HostCallObserver, private ViewsObserver {
public:
    static constexpr int32_t kWidth = 240, kHeight = 480;
    // What the host window's procedure answers to a mouse message.
    static constexpr platform::LResult kHostAnswer = 0x504E;

    // Makes the host window and asks the plug-in for its panel in it. `views`, when given,
    // are redrawn after a field is entered, and their redrawViews calls are recorded.
    explicit Panel(ReferenceHost& host, Views* views = nullptr);
    ~Panel();

    void* panel() const { return pluginPanel; }  // what createPanel returned
    // createPanel with the host window, when the host holds no panel; whether it has one then.
    bool createPanel();
    // destroyPanel with the host's panel; its result.
    int32_t destroyPanel();
    platform::WindowHandle hostWindow() const { return window; }
    // The panel's window inside the host window, and its controls.
    platform::WindowHandle panelWindow() const;
    platform::WindowHandle control(int id) const;

    // showObjectInPanel; null shows nothing.
    int32_t show(HostObject* object);
    HostObject* shown() const { return shownObject; }

    // The numeric-field protocol with the shown object.
    int32_t describe(int32_t id, NumericFieldInfo* info);
    int32_t apply(int32_t id, double value);  // unchecked, as a host that checks nothing
    // A value entered into field `id` as the host runs it: the field is described, a value
    // outside minimum..maximum is refused (`refusal` says why), an accepted one is applied and
    // the views are redrawn.
    struct Entry {
        bool accepted = false;
        int32_t result = 0;  // applyField's
        std::string refusal;
    };
    Entry enter(int32_t id, double value);

    // A click on control `id`: on an enabled button the user's click, on a disabled one the
    // command message alone (what a click would have sent).
    void click(int id);
    // The user picks entry `index` of the primitive list.
    void selectListEntry(int id, int index);

    // Host calls and trace lines since the last take, in the order they came.
    std::vector<PanelEvent> takeEvents();
    // The one observer of the host window's messages, or none (null).
    void watchHostWindow(HostWindowObserver* observer) { windowObserver = observer; }
    HostWindowObserver* hostWindowObserver() const { return windowObserver; }

    static Panel* active();

private:
    void takeTrace();
    // The views' redraws, in order with the plug-in's calls; their own drawing is the host's.
    void redrawAsked(int32_t what) override;
    void redrawDone(int32_t what) override;
    // The plug-in's change notices join the events.
    void hostCalled(const HostCall& call) override;

    ReferenceHost& owner;
    Views* views;
    platform::WindowHandle window = nullptr;
    void* pluginPanel = nullptr;
    HostObject* shownObject = nullptr;
    std::vector<PanelEvent> events;
    bool inViewDrawing = false;
    Panel* previousActive = nullptr;
    HostWindowObserver* windowObserver = nullptr;
};

}  // namespace host
