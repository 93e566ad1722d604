// Headless built-in controls: static texts, buttons and check boxes, edit fields and drop-down
// lists, with the control messages and the notifications their parents get from them.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/headless/DialogTemplate.h"
#include "platform/headless/WindowTable.h"

namespace platform {
namespace headless {
namespace {

// Each built-in control class has one window procedure here, and builtInClassProcedure picks it by
// class name. A procedure handles its control's own messages and, apart from some it answers
// itself, leaves the rest to defaultWindowProc. The state lives in the window's WindowRecord
// (check, combo, text), so the procedures keep nothing between calls. Changes of state come before
// the notification to the parent, because the parent's handler may query the control at once or
// even destroy it.
constexpr uint32_t kEditSetFocus = 0x0100;  // EN_SETFOCUS
constexpr uint32_t kEditUpdate = 0x0400;    // EN_UPDATE
constexpr uint32_t kComboSelEndCancel = 10; // CBN_SELENDCANCEL
constexpr uint32_t kComboSetFocus = 3;      // CBN_SETFOCUS
constexpr uint32_t kComboSort = 0x0100;     // CBS_SORT
constexpr uint32_t kComboTypeMask = 0x3;
constexpr uint32_t kComboDropDownList = 0x3;
constexpr LResult kComboError = ComboError;

// The low four bits of a button's style hold its kind, and the other bits are masked off. For
// kinds not listed, such as a plain push button, buttonProcedure ignores a set check and reports
// Unchecked.
bool isCheckable(uint32_t style) {
    switch (style & 0x0F) {
    case 0x2:  // check box
    case 0x3:  // automatic check box
    case 0x4:  // radio button
    case 0x5:  // three-state
    case 0x6:  // automatic three-state
    case 0x9:  // automatic radio button
        return true;
    default:
        return false;
    }
}
bool isAutomaticCheckBox(uint32_t style) { return (style & 0x0F) == 0x3 || (style & 0x0F) == 0x6; }

LResult OLV_WINDOW_PROC_CALL staticProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    if (message == MsgSetText) invalidateRect(window, nullptr, true);
    return defaultWindowProc(window, message, w, l);
}

LResult OLV_WINDOW_PROC_CALL buttonProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return 0;
    switch (message) {
    case MsgButtonGetCheck:
        return isCheckable(record->style) ? record->check : Unchecked;
    case MsgButtonSetCheck:
        // Setting the state it already has causes no repaint.
        if (isCheckable(record->style) && record->check != static_cast<int>(w)) {
            record->check = static_cast<int>(w);
            invalidateRect(window, nullptr, true);
        }
        return 0;
    case MsgButtonClick:
        // As a press and release of the left button on it: the button takes the focus, an
        // automatic check box toggles, and the parent hears of the click.
        setFocus(window);
        // The focus change can run the parent's handlers, which may destroy this button, so the
        // record found earlier must not be used after it.
        record = findWindow(window);
        if (record == nullptr) return 0;
        if (isAutomaticCheckBox(record->style)) {
            record->check = record->check == Checked ? Unchecked : Checked;
            invalidateRect(window, nullptr, true);
        }
        // Comes last: the parent's handler already reads the new check state, and the record is
        // not touched afterwards.
        notifyParent(window, NotifyButtonClicked);
        return 0;
    case MsgSetText:
        invalidateRect(window, nullptr, true);
        return defaultWindowProc(window, message, w, l);
    default:
        return defaultWindowProc(window, message, w, l);
    }
}

LResult OLV_WINDOW_PROC_CALL editProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    switch (message) {
    case MsgSetText: {
        // The text is stored before the parent hears of it, so a handler that reads the field gets
        // the new text.
        const LResult stored = defaultWindowProc(window, message, w, l);
        invalidateRect(window, nullptr, true);
        // A single-line edit field tells its parent of every change of its text.
        notifyParent(window, kEditUpdate);
        notifyParent(window, NotifyEditChange);
        return stored;
    }
    case MsgSetFocus:
        notifyParent(window, kEditSetFocus);
        return 0;
    case MsgKillFocus:
        notifyParent(window, NotifyEditKillFocus);
        return 0;
    default:
        return defaultWindowProc(window, message, w, l);
    }
}

// The text shown by a drop-down list: its selected item.
void showSelection(WindowRecord& record) {
    const ComboState& c = record.combo;
    // Only the drop-down list type mirrors its selection in the window text, which becomes empty
    // when nothing is selected. The other types keep the text they have.
    if ((record.style & kComboTypeMask) == kComboDropDownList)
        record.text = c.selection >= 0 ? c.items[static_cast<size_t>(c.selection)] : std::string();
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // std::tolower is undefined for negative values, which a plain char above 127 may have,
        // hence the casts.
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

LResult OLV_WINDOW_PROC_CALL comboProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return 0;
    // This reference lives only as long as the window, so code that runs after a notification has
    // to look the record up again.
    ComboState& c = record->combo;
    // Going through intptr_t keeps the sign: an index of -1 sent as a WParam comes back as -1 and
    // fails the range check. Messages that carry no index ignore both values.
    const int index = static_cast<int>(static_cast<intptr_t>(w));
    const bool valid = index >= 0 && static_cast<size_t>(index) < c.items.size();
    switch (message) {
    case MsgComboAddString: {
        // A null text is added as an empty item.
        const std::string item = l != 0 ? reinterpret_cast<const char*>(l) : "";
        size_t at = c.items.size();
        if ((record->style & kComboSort) != 0)
            at = static_cast<size_t>(std::upper_bound(c.items.begin(), c.items.end(), item, lessIgnoringCase) -
                                     c.items.begin());
        c.items.insert(c.items.begin() + static_cast<std::ptrdiff_t>(at), item);
        // Keeps the same item selected when one is inserted at or before it. With "A", "C" and
        // selection 1, adding "B" at 1 moves the selection to 2, still "C". A cleared selection is
        // negative and stays as it is.
        if (c.selection >= static_cast<int>(at)) ++c.selection;
        return static_cast<LResult>(at);
    }
    case MsgComboGetCount:
        return static_cast<LResult>(c.items.size());
    case MsgComboGetCurSel:
        return c.selection;
    case MsgComboSetCurSel:
        // An index outside the list (-1 among them) clears the selection and answers an error.
        c.selection = valid ? index : ComboError;
        showSelection(*record);
        invalidateRect(window, nullptr, true);
        return valid ? index : kComboError;
    case MsgComboGetLbTextLen:
        return valid ? static_cast<LResult>(c.items[static_cast<size_t>(index)].size()) : kComboError;
    case MsgComboGetLbText: {
        if (!valid || l == 0) return kComboError;
        const std::string& item = c.items[static_cast<size_t>(index)];
        // The caller's buffer must hold the item's length plus one, as no size is passed. "Red"
        // writes four bytes and returns 3, the same length that MsgComboGetLbTextLen gives.
        std::memcpy(reinterpret_cast<char*>(l), item.c_str(), item.size() + 1);
        return static_cast<LResult>(item.size());
    }
    case MsgComboResetContent:
        c.items.clear();
        c.selection = ComboError;
        showSelection(*record);
        invalidateRect(window, nullptr, true);
        return 0;
    case MsgComboShowDropDown: {
        const bool open = w != 0;
        // Asking for the state the list is already in does nothing, so closing a closed list sends
        // no second NotifyComboCloseUp.
        if (open == c.dropped) return 1;
        c.dropped = open;
        if (!open) notifyParent(window, NotifyComboCloseUp);
        return 1;
    }
    case MsgSetFocus:
        notifyParent(window, kComboSetFocus);
        return 0;
    case MsgKillFocus:
        // Losing the focus ends any choice in the list (closing it when open) first.
        notifyParent(window, kComboSelEndCancel);
        // The parent may have destroyed the control or closed the list while handling the previous
        // notification, so both are checked afresh.
        if (findWindow(window) != nullptr && findWindow(window)->combo.dropped) {
            // Cleared before the parent is told, so a handler that asks to close the list finds it
            // closed and causes no repeated notification.
            findWindow(window)->combo.dropped = false;
            notifyParent(window, NotifyComboCloseUp);
        }
        notifyParent(window, NotifyComboKillFocus);
        return 0;
    default:
        return defaultWindowProc(window, message, w, l);
    }
}

}  // namespace

// Gives null for a name that is not built in. "#32770" is the class buildDialog makes its dialogs
// with.
WindowProc builtInClassProcedure(const std::string& className) {
    if (sameName(className, "Static")) return staticProcedure;
    if (sameName(className, "Button")) return buttonProcedure;
    if (sameName(className, "Edit")) return editProcedure;
    if (sameName(className, "ComboBox")) return comboProcedure;
    if (sameName(className, "#32770")) return dialogClassProcedure;
    return nullptr;
}

}  // namespace headless
}  // namespace platform
