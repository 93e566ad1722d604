// Dialog templates as the headless backend reads them: the table that the build generates from
// each module's resource script. Sizes and places are in dialog units, as in the script.
#pragma once

#include <cstdint>

namespace platform {
namespace headless {

struct DialogItemTemplate {
    const char* className;
    const char* text;
    int id;
    uint32_t style;
    uint32_t exStyle;
    int x, y, cx, cy;
};

// One item of a dialog's initialisation data: a text added to the drop-down list `control`.
struct DialogInitTemplate {
    int control;
    const char* text;
};

struct DialogTemplate {
    int id;  // 0 ends the table
    uint32_t style;
    uint32_t exStyle;
    int x, y, cx, cy;
    const char* caption;
    int fontSize;  // points; 0 for the system font
    const char* fontName;
    const DialogItemTemplate* items;
    int itemCount;
    const DialogInitTemplate* initItems;  // added to the lists before the dialog initialises
    int initCount;
};

}  // namespace headless
}  // namespace platform

#include <functional>

#include "platform/Platform.h"

namespace platform {
namespace headless {

// The template `id` of a module's table, or null.
const DialogTemplate* findTemplate(const DialogTemplate* table, int id);
// Makes the dialog and its controls, sends MsgInitDialog and shows it when the template or a
// modal loop asks for it. Null when it cannot be made or the procedure destroyed it.
WindowHandle createDialogFromTemplate(const DialogTemplate& dialog, WindowHandle parent, DialogProc procedure,
                                      LParam initParam, bool modal);
// The modal loop of a dialog made for it: runs the waiting script, if any, and ends the dialog
// when the script leaves it open. Destroys the dialog and answers the end result.
intptr_t runModalLoop(WindowHandle dialog, WindowHandle parent);
// The script waiting for the next modal loop (taken away by the call), or an empty one.
std::function<void(WindowHandle)> takeModalScript();
// Dialog base units of a template font, in pixels per 4 horizontal and 8 vertical units.
void dialogBaseUnits(int fontSize, const char* fontName, int* baseX, int* baseY);
// The procedure of the dialog class (the system's dialog handling).
LResult OLV_WINDOW_PROC_CALL dialogClassProcedure(WindowHandle window, uint32_t message, WParam w, LParam l);

}  // namespace headless
}  // namespace platform
