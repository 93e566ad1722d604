// Headless dialogs: made from a template of the generated resource table, with the system's
// dialog handling in the dialog class's procedure, and a modal loop that has no user: the
// scripted driver acts inside it, and whatever is left open is cancelled.
#include <cstdlib>
#include <cstring>

#include "platform/Drawing.h"
#include "platform/headless/DialogTemplate.h"
#include "platform/headless/WindowTable.h"

namespace platform {
namespace headless {
namespace {

const char kDialogClass[] = "#32770";
constexpr Color kDialogFace = 0xF0F0F0;
constexpr uint32_t kDialogSetFont = 0x40;
constexpr uint32_t kExNoParentNotify = 0x0004;
constexpr uint32_t kExClientEdge = 0x0200;

// MulDiv: the product over the divisor, rounded half away from zero.
int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

Rect mapRect(const Rect& r, int baseX, int baseY) {
    return {mulDiv(r.left, baseX, 4), mulDiv(r.top, baseY, 8), mulDiv(r.right, baseX, 4), mulDiv(r.bottom, baseY, 8)};
}

bool isTabStop(WindowHandle control) {
    const uint32_t style = getWindowStyle(control);
    return (style & StyleTabStop) != 0 && (style & StyleVisible) != 0 && (style & StyleDisabled) == 0;
}

WindowHandle firstTabStop(WindowHandle dialog) {
    for (WindowHandle child : childrenOf(dialog))
        if (isTabStop(child)) return child;
    return nullptr;
}

}  // namespace

// The base units of 8-point "MS Sans Serif" are 7 x 13 pixels, as the system gives them for
// that font at 96 dots per inch; other sizes scale from it, and a template without a font
// uses the system font's 9 x 16.
void dialogBaseUnits(int fontSize, const char* fontName, int* baseX, int* baseY) {
    (void)fontName;
    if (fontSize <= 0) {
        *baseX = 9;
        *baseY = 16;
        return;
    }
    *baseX = mulDiv(7, fontSize, 8);
    *baseY = mulDiv(13, fontSize, 8);
}

const DialogTemplate* findTemplate(const DialogTemplate* table, int id) {
    for (const DialogTemplate* t = table; t != nullptr && t->id != 0; ++t)
        if (t->id == id) return t;
    return nullptr;
}

namespace {

WindowHandle buildDialog(const DialogTemplate& t, WindowHandle parent, DialogProc procedure, LParam initParam,
                         bool modal, WindowHandle& dialog) {
    if (procedure == nullptr) return nullptr;
    const bool child = (t.style & StyleChild) != 0;
    if (child && !isWindow(parent)) return nullptr;
    int baseX = 0, baseY = 0;
    dialogBaseUnits((t.style & kDialogSetFont) != 0 ? t.fontSize : 0, t.fontName, &baseX, &baseY);

    // The template's size is the client area's; the frame comes around it.
    const Rect units = mapRect({t.x, t.y, t.cx, t.cy}, baseX, baseY);
    const Rect client{units.left, units.top, units.left + units.right, units.top + units.bottom};
    const int frame = frameWidth(t.style);
    Rect rect{client.left, client.top, client.right + 2 * frame, client.bottom + 2 * frame + captionHeight(t.style)};
    if (!child && parent != nullptr) {
        // A pop-up's place counts from its owner's client area.
        Rect owner;
        getWindowRect(parent, &owner);
        const WindowRecord* o = findWindow(parent);
        const int dx = owner.left + clientLeft(*o), dy = owner.top + clientTop(*o);
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    }
    dialog = createWindowEx(t.exStyle, kDialogClass, t.caption, t.style & ~StyleVisible, rect, parent, 0);
    if (dialog == nullptr) return nullptr;
    WindowRecord* record = findWindow(dialog);
    record->dialog.reset(new DialogState);
    record->dialog->procedure = procedure;
    record->dialog->baseX = baseX;
    record->dialog->baseY = baseY;
    record->dialog->modal = modal;

    for (int i = 0; i < t.itemCount; ++i) {
        const DialogItemTemplate& item = t.items[i];
        // Place and size convert one by one, as the system makes dialog controls.
        const Rect units = mapRect({item.x, item.y, item.cx, item.cy}, baseX, baseY);
        Rect r{units.left, units.top, units.left + units.right, units.top + units.bottom};
        // A drop-down list's template height includes its list; closed, it is one line high.
        if (sameName(item.className, "ComboBox") && (item.style & 0x3) != 1) r.bottom = r.top + baseY + 8;
        // As the system makes dialog controls: they do not notify the dialog of their creation,
        // and an edit field's plain border becomes a sunken client edge.
        uint32_t style = item.style | StyleChild, exStyle = item.exStyle | kExNoParentNotify;
        if (sameName(item.className, "Edit") && (style & StyleBorder) != 0) {
            style &= ~StyleBorder;
            exStyle |= kExClientEdge;
        }
        WindowHandle control = createWindowEx(exStyle, item.className, item.text, style, r, dialog, item.id);
        if (control == nullptr) {
            destroyWindow(dialog);
            return nullptr;
        }
    }
    for (int i = 0; i < t.initCount; ++i)
        sendMessage(getDialogItem(dialog, t.initItems[i].control), MsgComboAddString, 0,
                    reinterpret_cast<LParam>(t.initItems[i].text));
    WindowHandle focus = firstTabStop(dialog);
    const LResult setDefaultFocus =
        sendMessage(dialog, MsgInitDialog, reinterpret_cast<WParam>(focus), initParam);
    if (!isWindow(dialog)) return nullptr;
    if (setDefaultFocus != 0) {
        focus = firstTabStop(dialog);
        if (focus != nullptr) setFocus(focus);
    }
    if ((t.style & StyleVisible) != 0 || modal) showWindow(dialog, ShowNormal);
    return isWindow(dialog) ? dialog : nullptr;
}

}  // namespace

WindowHandle createDialogFromTemplate(const DialogTemplate& t, WindowHandle parent, DialogProc procedure,
                                      LParam initParam, bool modal) {
    // As the system's: a dialog that cannot be made whole is not made, and nothing is thrown.
    WindowHandle dialog = nullptr;
    try {
        return buildDialog(t, parent, procedure, initParam, modal, dialog);
    } catch (...) {
        if (dialog != nullptr && isWindow(dialog)) destroyWindow(dialog);
        return nullptr;
    }
}

intptr_t runModalLoop(WindowHandle dialog, WindowHandle parent) {
    const bool disableParent = parent != nullptr && isWindowEnabled(parent);
    if (disableParent) enableWindow(parent, false);
    auto ended = [dialog] {
        const WindowRecord* record = findWindow(dialog);
        return record == nullptr || record->dialog == nullptr || record->dialog->ended;
    };
    processPendingPaints();
    std::function<void(WindowHandle)> script = takeModalScript();
    if (script && !ended()) script(dialog);
    if (!ended()) {
        // No user is left to close it: cancel, as its close box would.
        sendMessage(dialog, MsgCommand, packCommand(ResultCancel, NotifyButtonClicked),
                    reinterpret_cast<LParam>(getDialogItem(dialog, ResultCancel)));
    }
    if (!ended()) endDialog(dialog, ResultCancel);
    intptr_t result = 0;
    if (const WindowRecord* record = findWindow(dialog)) result = record->dialog->result;
    if (disableParent && isWindow(parent)) enableWindow(parent, true);
    destroyWindow(dialog);
    return result;
}

LResult OLV_WINDOW_PROC_CALL dialogClassProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr || record->dialog == nullptr) return defaultWindowProc(window, message, w, l);
    const DialogProc procedure = record->dialog->procedure;
    const intptr_t answer = procedure != nullptr ? procedure(window, message, w, l) : 0;
    switch (message) {
    case MsgInitDialog:
    case MsgCtlColorEdit:
    case MsgCtlColorListBox:
    case MsgCtlColorButton:
    case MsgCtlColorDialog:
    case MsgCtlColorStatic:
        return answer;
    default:
        break;
    }
    if (answer != 0 || !isWindow(window)) return answer;
    switch (message) {
    case MsgClose:
        sendMessage(window, MsgCommand, packCommand(ResultCancel, NotifyButtonClicked),
                    reinterpret_cast<LParam>(getDialogItem(window, ResultCancel)));
        return 0;
    case MsgEraseBackground: {
        SurfaceHandle surface = reinterpret_cast<SurfaceHandle>(w);
        Rect r;
        getClientRect(window, &r);
        fillSolidRect(surface, 0, 0, r.right, r.bottom, kDialogFace);
        return 1;
    }
    default:
        return defaultWindowProc(window, message, w, l);
    }
}

}  // namespace headless

bool endDialog(WindowHandle dialog, intptr_t result) {
    headless::WindowRecord* record = headless::findWindow(dialog);
    if (record == nullptr || record->dialog == nullptr) return false;
    if (!record->dialog->modal) {
        destroyWindow(dialog);
        return true;
    }
    record->dialog->ended = true;
    record->dialog->result = result;
    return true;
}

void clearDialogProcedure(WindowHandle dialog) {
    headless::WindowRecord* record = headless::findWindow(dialog);
    if (record != nullptr && record->dialog != nullptr) record->dialog->procedure = nullptr;
}

bool mapDialogRect(WindowHandle dialog, Rect* rect) {
    const headless::WindowRecord* record = headless::findWindow(dialog);
    if (record == nullptr || record->dialog == nullptr || rect == nullptr) return false;
    *rect = headless::mapRect(*rect, record->dialog->baseX, record->dialog->baseY);
    return true;
}

}  // namespace platform
