// Headless windows: a table in memory, shared by every module of the process (this backend is
// one shared library), so that a host's window and a plug-in's subclassing meet as they do on
// Windows. Messages are delivered synchronously to the window's current procedure.
#include <map>
#include <string>

#include "platform/Platform.h"
#include "platform/WindowBackend.h"

namespace platform {
namespace {

struct WindowRecord {
    std::string title;
    WindowProc procedure = nullptr;
    Rect rect;
    bool destroying = false;
};

// Handles are opaque, non-null and never reused within the process.
std::map<WindowHandle, WindowRecord>& windows() {
    static std::map<WindowHandle, WindowRecord> table;
    return table;
}

WindowRecord* findWindow(WindowHandle window) {
    auto it = windows().find(window);
    return it == windows().end() ? nullptr : &it->second;
}

}  // namespace

WindowHandle createWindow(const char* title, WindowProc procedure, const Rect& screenRect) {
    if (procedure == nullptr) return nullptr;
    static uintptr_t nextHandle = 0x10000;
    nextHandle += 0x10;
    WindowHandle handle = reinterpret_cast<WindowHandle>(nextHandle);
    WindowRecord& record = windows()[handle];
    record.title = title != nullptr ? title : "";
    record.procedure = procedure;
    record.rect = screenRect;
    return handle;
}

void destroyWindow(WindowHandle window) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr || record->destroying) return;
    record->destroying = true;
    // Like Win32: the window's procedures hear of it last, while the handle is still valid.
    sendMessage(window, MsgDestroy, 0, 0);
    sendMessage(window, MsgNcDestroy, 0, 0);
    windows().erase(window);
}

bool isWindow(WindowHandle window) { return window != nullptr && findWindow(window) != nullptr; }

bool getWindowRect(WindowHandle window, Rect* out) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr || out == nullptr) return false;
    *out = record->rect;
    return true;
}

WindowProc getWindowProc(WindowHandle window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr ? record->procedure : nullptr;
}

WindowProc setWindowProc(WindowHandle window, WindowProc procedure) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr || procedure == nullptr) return nullptr;
    WindowProc previous = record->procedure;
    record->procedure = procedure;
    return previous;
}

LResult callWindowProc(WindowProc procedure, WindowHandle window, uint32_t message, WParam w, LParam l) {
    return procedure != nullptr ? procedure(window, message, w, l) : 0;
}

LResult sendMessage(WindowHandle window, uint32_t message, WParam w, LParam l) {
    // The procedure is read at each call: the receiver may subclass, hand back or destroy.
    WindowProc procedure = getWindowProc(window);
    return procedure != nullptr ? procedure(window, message, w, l) : 0;
}

namespace backend {
// The window code lives in the shared backend library, which outlives every plug-in.
void keepWindowCodeLoaded() {}
}  // namespace backend

}  // namespace platform
