// Checks a real dialog made from a template of the module's resources against its layout: each
// control's window class, text, style bits and position in pixels, which must be the template's
// dialog units converted for the dialog's font.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace win32test {

struct ControlLayout {
    int id;                 // -1 for a label or group box without an id
    const char* className;  // "Button", "Edit", "Static", "ComboBox"
    const char* text;       // null: not checked
    RECT units;             // left, top, width, height in dialog units; width/height 0: not checked
    DWORD styleBits;        // bits that must be set
};

inline std::string className(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

inline std::string windowText(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

inline std::vector<HWND> children(HWND dialog) {
    std::vector<HWND> found;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        found.push_back(child);
    return found;
}

// The control's rectangle in the dialog's client pixels.
inline RECT clientRectOf(HWND dialog, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Place and size converted each on its own, as the system makes a dialog's controls.
inline RECT unitsToPixels(HWND dialog, const RECT& units) {
    RECT place{units.left, units.top, units.left, units.top}, size{0, 0, units.right, units.bottom};
    MapDialogRect(dialog, &place);
    MapDialogRect(dialog, &size);
    return {place.left, place.top, place.left + size.right, place.top + size.bottom};
}

// The dialog's client area is width × height dialog units of the dialog's font.
inline void expectClientSize(HWND dialog, LONG width, LONG height) {
    RECT client;
    GetClientRect(dialog, &client);
    const RECT want = unitsToPixels(dialog, {0, 0, width, height});
    EXPECT_EQ(client.right, want.right);
    EXPECT_EQ(client.bottom, want.bottom);
}

// The control of the layout: by id, or for id -1 the one with that class and text at that
// place.
inline HWND findControl(HWND dialog, const ControlLayout& c) {
    if (c.id != -1) return GetDlgItem(dialog, c.id);
    const RECT want = unitsToPixels(dialog, c.units);
    for (HWND child : children(dialog)) {
        const RECT at = clientRectOf(dialog, child);
        if (className(child) == c.className && windowText(child) == c.text && at.left == want.left &&
            at.top == want.top)
            return child;
    }
    return nullptr;
}

inline void expectLayout(HWND dialog, const std::vector<ControlLayout>& layout) {
    for (const ControlLayout& c : layout) {
        SCOPED_TRACE(testing::Message() << "control " << c.id << " \"" << (c.text ? c.text : "") << "\"");
        HWND control = findControl(dialog, c);
        ASSERT_NE(control, nullptr);
        EXPECT_STRCASEEQ(className(control).c_str(), c.className);
        if (c.text != nullptr) {
            EXPECT_EQ(windowText(control), c.text);
        }
        const DWORD style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
        EXPECT_EQ(style & c.styleBits, c.styleBits);
        const RECT at = clientRectOf(dialog, control);
        const RECT want = unitsToPixels(dialog, c.units);
        EXPECT_EQ(at.left, want.left);
        EXPECT_EQ(at.top, want.top);
        if (c.units.right != 0) {
            EXPECT_EQ(at.right, want.right);
        }
        // A drop-down list's window is its closed part; its height is the list's, checked apart.
        if (c.units.bottom != 0 && lstrcmpiA(className(control).c_str(), "ComboBox") != 0) {
            EXPECT_EQ(at.bottom, want.bottom);
        }
    }
}

// The face name of the font the dialog uses for its controls.
inline std::string dialogFontFace(HWND dialog) {
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
    LOGFONTA description{};
    if (font == nullptr || GetObjectA(font, sizeof description, &description) == 0) return {};
    return description.lfFaceName;
}

}  // namespace win32test
