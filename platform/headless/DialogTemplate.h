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
};

}  // namespace headless
}  // namespace platform
