/*
 * Drives the plug-in's property panel from the host side and keeps one ordered list of what
 * happened. Calls go out through the object type's function pointers, each tested for null first;
 * notices come back through the observer registrations made in the constructor. A recorded notice
 * first drains the platform's trace into the list, so lines written before it also stand before
 * it. Lines written while the views draw are dropped, and takeEvents hands the list over and
 * leaves it empty.
 */
#include "host/panel/Panel.h"

#include <charconv>

#include "host/views/HostWindow.h"
#include "platform/Input.h"

namespace host {
namespace {

Panel* activePanel = nullptr;
constexpr platform::Rect kHostWindowRect = {700, 30, 700 + Panel::kWidth, 30 + Panel::kHeight};

bool isMouseMessage(uint32_t message) { return message >= 0x0200 && message <= 0x020E; }

platform::LResult OLV_WINDOW_PROC_CALL hostPanelProcedure(platform::WindowHandle window, uint32_t message,
                                                          platform::WParam w, platform::LParam l) {
    // The handle must match because the active panel's is still null while createWindow runs, and
    // because an earlier panel's window shares this procedure.
    if (activePanel != nullptr && activePanel->hostWindow() == window && activePanel->hostWindowObserver() != nullptr)
        activePanel->hostWindowObserver()->messageReceived({message, w, l});
    if (isMouseMessage(message)) return Panel::kHostAnswer;
    return defaultWindowResult(window, message, w, l);
}

// The shortest text that reads back as the value.
std::string shortest(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308.
    // to_chars writes no terminating zero, so the string's end comes from end.ptr.
    char text[32];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

}  // namespace

Panel* Panel::active() { return activePanel; }

Panel::Panel(ReferenceHost& host, Views* hostViews) : owner(host), views(hostViews) {
    // Panels nest: the one active until now is remembered, and the destructor makes it active
    // again.
    previousActive = activePanel;
    activePanel = this;
    window = platform::createWindow("Properties", hostPanelProcedure, kHostWindowRect);
    owner.addCallObserver(this);
    if (views != nullptr) views->addObserver(this);
    createPanel();
    // Whatever the plug-in called or traced while making its panel is thrown away, so the record
    // starts empty.
    takeEvents();
}

Panel::~Panel() {
    // The observers stay registered until the plug-in's panel is gone, so notices it sends while
    // closing are still received.
    destroyPanel();
    owner.removeCallObserver(this);
    if (views != nullptr) views->removeObserver(this);
    platform::destroyWindow(window);
    if (activePanel == this) activePanel = previousActive;
}

void Panel::redrawAsked(int32_t what) {
    // Taken before the flag is set; the other way round, lines the plug-in wrote before asking for
    // the redraw would be dropped as drawing output.
    takeTrace();
    events.push_back({PanelEvent::Redraw, what, {}});
    inViewDrawing = true;
}

void Panel::redrawDone(int32_t) {
    // The drawing's lines are discarded before the flag drops, or the next takeTrace would record
    // them.
    if (platform::traceIsRecorded()) platform::takeTraceLines();
    inViewDrawing = false;
}

void Panel::hostCalled(const HostCall& call) {
    // Redraws are not taken from here: they are recorded through redrawAsked.
    if (call.function != "objectChanged") return;
    takeTrace();
    events.push_back({PanelEvent::Notify, call.a, {}});
}

bool Panel::createPanel() {
    const ObjectTypeDescriptor& d = owner.objectType();
    // A panel the host already holds is kept, so a second call makes no new one and still returns
    // true.
    if (pluginPanel == nullptr && window != nullptr && owner.hasObjectType() && d.createPanel != nullptr)
        pluginPanel = d.createPanel(window);
    return pluginPanel != nullptr;
}

int32_t Panel::destroyPanel() {
    const ObjectTypeDescriptor& d = owner.objectType();
    if (pluginPanel == nullptr || !owner.hasObjectType() || d.destroyPanel == nullptr) return 0;
    const int32_t result = d.destroyPanel(pluginPanel);
    pluginPanel = nullptr;
    // With the object forgotten, describe and apply pass null until show is called again.
    shownObject = nullptr;
    return result;
}

platform::WindowHandle Panel::panelWindow() const {
    return window != nullptr ? platform::findChildWindow(window, nullptr, nullptr) : nullptr;
}

platform::WindowHandle Panel::control(int id) const {
    platform::WindowHandle panelWin = panelWindow();
    return panelWin != nullptr ? platform::getDialogItem(panelWin, id) : nullptr;
}

int32_t Panel::show(HostObject* object) {
    // Remembered even when the plug-in has no showObjectInPanel, since describe and apply pass the
    // object on.
    shownObject = object;
    const ObjectTypeDescriptor& d = owner.objectType();
    if (!owner.hasObjectType() || d.showObjectInPanel == nullptr) return 0;
    return d.showObjectInPanel(object != nullptr ? object->pluginObject : nullptr);
}

int32_t Panel::describe(int32_t id, NumericFieldInfo* info) {
    const ObjectTypeDescriptor& d = owner.objectType();
    if (!owner.hasObjectType() || d.describeField == nullptr) return 0;
    return d.describeField(shownObject != nullptr ? shownObject->pluginObject : nullptr, id, info);
}

int32_t Panel::apply(int32_t id, double value) {
    const ObjectTypeDescriptor& d = owner.objectType();
    if (!owner.hasObjectType() || d.applyField == nullptr) return 0;
    owner.noteChange();
    return d.applyField(shownObject != nullptr ? shownObject->pluginObject : nullptr, id, value);
}

Panel::Entry Panel::enter(int32_t id, double value) {
    Entry entry;
    NumericFieldInfo info{};
    if (describe(id, &info) != 1) {
        entry.refusal = "control " + std::to_string(id) + " is not a numeric field of the panel";
        return entry;
    }
    // Written as a negated inside test so that NaN, which fails both comparisons, is refused. The
    // bounds themselves are allowed: with a range of 0..10, 10 is applied and 10.5 is refused.
    if (!(value >= info.minimum && value <= info.maximum)) {
        entry.refusal = shortest(value) + " is outside " + shortest(info.minimum) + ".." + shortest(info.maximum) +
                        ", the range of field " + std::to_string(id);
        return entry;
    }
    entry.accepted = true;
    entry.result = apply(id, value);
    if (views != nullptr) {
        views->redraw();
        if (platform::traceIsRecorded()) platform::takeTraceLines();  // the host's own drawing
    }
    return entry;
}

void Panel::click(int id) {
    platform::WindowHandle button = control(id);
    if (button != nullptr && platform::isWindowEnabled(button)) {
        platform::input::clickButton(button);
        return;
    }
    // Reached for a disabled button and also for an id without a control; the message then carries
    // a null button handle.
    platform::WindowHandle panelWin = panelWindow();
    if (panelWin == nullptr) return;
    platform::sendMessage(panelWin, platform::MsgCommand, platform::packCommand(id, platform::NotifyButtonClicked),
                          reinterpret_cast<platform::LParam>(button));
}

void Panel::selectListEntry(int id, int index) {
    if (platform::WindowHandle list = control(id)) platform::input::selectListItem(list, index);
}

void Panel::takeTrace() {
    if (!platform::traceIsRecorded()) return;
    // The lines are taken even while the views draw, which empties the platform's list without
    // recording them.
    for (std::string& line : platform::takeTraceLines())
        if (!inViewDrawing) events.push_back({PanelEvent::Trace, 0, std::move(line)});
}

std::vector<PanelEvent> Panel::takeEvents() {
    takeTrace();
    std::vector<PanelEvent> taken;
    taken.swap(events);
    return taken;
}

}  // namespace host
