// Headless windows: a table in memory, shared by every module of the process (this backend is
// one shared library), so that a host's window and a plug-in's subclassing meet as they do on
// Windows. Messages are delivered synchronously to the window's current procedure.
#include <cctype>
#include <map>
#include <string>

#include "platform/Platform.h"
#include "platform/Drawing.h"
#include "platform/WindowBackend.h"
#include "platform/headless/WindowTable.h"

namespace platform {
namespace headless {
namespace {

// Handles are opaque, non-null and never reused within the process; they grow with each
// window, so the table's order is the order of creation.
// The window table and the class list live as long as the process: a module's own static
// objects may still remove their classes as the program ends, after statics made later are gone.
std::map<WindowHandle, WindowRecord>& windows() {
    static auto* table = new std::map<WindowHandle, WindowRecord>;
    return *table;
}

struct WindowClass {
    std::string name;
    uint32_t style = 0;
    WindowProc procedure = nullptr;
};
std::vector<WindowClass>& registeredClasses() {
    static auto* classes = new std::vector<WindowClass>;
    return *classes;
}

WindowHandle newHandle() {
    static uintptr_t nextHandle = 0x10000;
    nextHandle += 0x10;
    return reinterpret_cast<WindowHandle>(nextHandle);
}

void destroyTree(WindowHandle window) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr || record->destroying) return;
    record->destroying = true;
    record->style &= ~StyleVisible;
    forgetFocus(window);
    // Like Win32: the window hears of it first, its children after it, and the last message,
    // MsgNcDestroy, reaches the children before the parent, while every handle is still valid.
    sendMessage(window, MsgDestroy, 0, 0);
    for (WindowHandle child : childrenOf(window)) destroyTree(child);
    sendMessage(window, MsgNcDestroy, 0, 0);
    windows().erase(window);
}

}  // namespace

WindowRecord* findWindow(WindowHandle window) {
    auto it = windows().find(window);
    return it == windows().end() ? nullptr : &it->second;
}

std::vector<WindowHandle> allWindows() {
    std::vector<WindowHandle> list;
    for (const auto& entry : windows()) list.push_back(entry.first);
    return list;
}

std::vector<WindowHandle> childrenOf(WindowHandle parent) {
    std::vector<WindowHandle> list;
    for (const auto& entry : windows())
        if (entry.second.parent == parent && parent != nullptr) list.push_back(entry.first);
    return list;
}

bool sameName(const std::string& a, const char* b) {
    if (b == nullptr) return false;
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && b[i] == '\0';
}

void notifyParent(WindowHandle control, uint32_t code) {
    const WindowRecord* record = findWindow(control);
    if (record == nullptr || record->parent == nullptr) return;
    sendMessage(record->parent, MsgCommand, packCommand(record->id, code), reinterpret_cast<LParam>(control));
}

// Frame sizes as the system draws them: a sizing border with a plain or dialog border is 4
// pixels, a sizing border alone or a dialog frame 3, a plain border 1; a title bar (both
// border bits) adds 19 pixels at the top.
int frameWidth(uint32_t style) {
    const bool thick = (style & StyleThickFrame) != 0;
    const bool dialogFrame = (style & StyleDialogFrame) != 0;
    const bool border = (style & StyleBorder) != 0;
    if (thick) return (dialogFrame || border) ? 4 : 3;
    if (dialogFrame) return 3;
    return border ? 1 : 0;
}

int captionHeight(uint32_t style) { return (style & StyleCaption) == StyleCaption ? 19 : 0; }

constexpr uint32_t kExClientEdge = 0x0200;  // a sunken edge of 2 pixels inside the frame

int clientLeft(const WindowRecord& record) {
    return frameWidth(record.style) + ((record.exStyle & kExClientEdge) != 0 ? 2 : 0);
}

int clientTop(const WindowRecord& record) { return clientLeft(record) + captionHeight(record.style); }

void updateClientArea(WindowRecord& record) {
    const int frame = clientLeft(record);
    int width = record.rect.right - record.rect.left - 2 * frame;
    int height = record.rect.bottom - record.rect.top - 2 * frame - captionHeight(record.style);
    width = width < 0 ? 0 : width;
    height = height < 0 ? 0 : height;
    if (width == record.clientWidth && height == record.clientHeight) return;
    if (record.pixels.empty()) {
        // Nothing was drawn yet: the pixels are made at the first drawing.
        record.clientWidth = width;
        record.clientHeight = height;
        return;
    }
    // What was shown stays where the area is kept, as the system keeps a resized window's bits.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < height && y < record.clientHeight; ++y)
        for (int x = 0; x < width && x < record.clientWidth; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                record.pixels[static_cast<size_t>(y) * static_cast<size_t>(record.clientWidth) + static_cast<size_t>(x)];
    record.pixels.swap(pixels);
    record.clientWidth = width;
    record.clientHeight = height;
}

bool isShowing(WindowHandle window) {
    for (const WindowRecord* r = findWindow(window); r != nullptr; r = findWindow(r->parent)) {
        if ((r->style & StyleVisible) == 0) return false;
        // An owned pop-up shows on its own; a child only inside its parent.
        if ((r->style & StyleChild) == 0) return true;
    }
    return false;
}

}  // namespace headless

using headless::findWindow;
using headless::WindowRecord;

WindowHandle createWindow(const char* title, WindowProc procedure, const Rect& screenRect) {
    if (procedure == nullptr) return nullptr;
    WindowHandle handle = headless::newHandle();
    WindowRecord& record = headless::windows()[handle];
    record.text = title != nullptr ? title : "";
    record.procedure = procedure;
    record.style = StylePopup;
    record.rect = screenRect;
    headless::updateClientArea(record);
    return handle;
}

bool registerWindowClass(const char* className, uint32_t classStyle, WindowProc procedure) {
    if (className == nullptr || className[0] == '\0' || procedure == nullptr) return false;
    for (const headless::WindowClass& c : headless::registeredClasses())
        if (headless::sameName(c.name, className)) return true;
    headless::registeredClasses().push_back({className, classStyle, procedure});
    return true;
}

bool unregisterWindowClass(const char* className) {
    if (className == nullptr) return false;
    std::vector<headless::WindowClass>& classes = headless::registeredClasses();
    for (auto c = classes.begin(); c != classes.end(); ++c) {
        if (!headless::sameName(c->name, className)) continue;
        for (const auto& [handle, record] : headless::windows())
            if (headless::sameName(record.className, className)) return false;
        classes.erase(c);
        return true;
    }
    return false;
}

namespace {

WindowHandle makeWindow(uint32_t exStyle, const char* className, const char* windowName, uint32_t style,
                        const Rect& rect, WindowHandle parent, int id, WindowHandle& handle) {
    if (className == nullptr) return nullptr;
    WindowProc procedure = nullptr;
    uint32_t classStyle = 0;
    std::string name = className;
    for (const headless::WindowClass& c : headless::registeredClasses())
        if (headless::sameName(c.name, className)) {
            procedure = c.procedure;
            classStyle = c.style;
            name = c.name;
        }
    if (procedure == nullptr) procedure = headless::builtInClassProcedure(name);
    if (procedure == nullptr) return nullptr;
    if ((style & StyleChild) != 0 && !isWindow(parent)) return nullptr;
    if (parent != nullptr && !isWindow(parent)) return nullptr;

    handle = headless::newHandle();
    WindowRecord& record = headless::windows()[handle];
    record.className = name;
    record.classStyle = classStyle;
    record.text = windowName != nullptr ? windowName : "";
    record.procedure = procedure;
    record.style = style & ~StyleVisible;  // shown below, once it exists
    record.exStyle = exStyle;
    record.rect = rect;
    record.parent = parent;
    record.id = (style & StyleChild) != 0 ? id : 0;
    headless::updateClientArea(record);

    if (sendMessage(handle, MsgCreate, 0, 0) == -1) {
        destroyWindow(handle);
        return nullptr;
    }
    const WindowRecord* created = findWindow(handle);
    if (created == nullptr) return nullptr;
    sendMessage(handle, MsgSize, 0, packPoint(created->clientWidth, created->clientHeight));
    if ((style & StyleVisible) != 0) showWindow(handle, ShowNormal);
    return isWindow(handle) ? handle : nullptr;
}

}  // namespace

WindowHandle createWindowEx(uint32_t exStyle, const char* className, const char* windowName, uint32_t style,
                            const Rect& rect, WindowHandle parent, int id) {
    // As the system's: a window that cannot be made whole is not made, and nothing is thrown.
    WindowHandle handle = nullptr;
    try {
        return makeWindow(exStyle, className, windowName, style, rect, parent, id, handle);
    } catch (...) {
        if (handle != nullptr && isWindow(handle)) destroyWindow(handle);
        return nullptr;
    }
}

void destroyWindow(WindowHandle window) { headless::destroyTree(window); }

bool isWindow(WindowHandle window) {
    const WindowRecord* record = window != nullptr ? findWindow(window) : nullptr;
    return record != nullptr;
}

bool getWindowRect(WindowHandle window, Rect* out) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr || out == nullptr) return false;
    Rect r = record->rect;
    // A child's rectangle is kept in its parent's client coordinates; the answer is on screen.
    for (const WindowRecord* c = record; (c->style & StyleChild) != 0;) {
        const WindowRecord* p = findWindow(c->parent);
        if (p == nullptr) break;
        const int dx = p->rect.left + headless::clientLeft(*p);
        const int dy = p->rect.top + headless::clientTop(*p);
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
        c = p;
    }
    *out = r;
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

WindowHandle getParent(WindowHandle window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr ? record->parent : nullptr;
}

uint32_t getWindowStyle(WindowHandle window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr ? record->style : 0;
}

bool getClientRect(WindowHandle window, Rect* out) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr || out == nullptr) return false;
    *out = {0, 0, record->clientWidth, record->clientHeight};
    return true;
}

bool moveWindow(WindowHandle window, const Rect& rect) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return false;
    const int oldWidth = record->clientWidth, oldHeight = record->clientHeight;
    record->rect = rect;
    headless::updateClientArea(*record);
    const int width = record->clientWidth, height = record->clientHeight;
    // The parts that a larger size uncovers are to be painted; the rest keeps its pixels. A
    // window that wants a full repaint asks for it when it hears of its size, which comes only
    // when the size changed, as the system sends it.
    if (width > oldWidth) {
        const Rect right{oldWidth, 0, width, height};
        invalidateRect(window, &right, true);
    }
    if (height > oldHeight) {
        const Rect below{0, oldHeight, width, height};
        invalidateRect(window, &below, true);
    }
    if (width != oldWidth || height != oldHeight) sendMessage(window, MsgSize, 0, packPoint(width, height));
    return true;
}

bool showWindow(WindowHandle window, int command) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return false;
    const bool wasVisible = (record->style & StyleVisible) != 0;
    const bool show = command != ShowHide;
    if (show == wasVisible) return wasVisible;
    sendMessage(window, MsgShowWindow, show ? 1 : 0, 0);
    record = findWindow(window);
    if (record == nullptr) return wasVisible;
    if (show) {
        record->style |= StyleVisible;
        invalidateRect(window, nullptr, true);
    } else {
        record->style &= ~StyleVisible;
        headless::forgetFocus(window);
    }
    return wasVisible;
}

bool isWindowVisible(WindowHandle window) { return headless::isShowing(window); }

bool enableWindow(WindowHandle window, bool enable) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return false;
    if (enable) {
        record->style &= ~StyleDisabled;
    } else {
        record->style |= StyleDisabled;
        // A disabled window cannot keep the keyboard focus.
        if (getFocus() == window) setFocus(nullptr);
    }
    return true;
}

bool isWindowEnabled(WindowHandle window) {
    const WindowRecord* record = findWindow(window);
    return record != nullptr && (record->style & StyleDisabled) == 0;
}

bool setWindowText(WindowHandle window, const char* text) {
    if (!isWindow(window)) return false;
    return sendMessage(window, MsgSetText, 0, reinterpret_cast<LParam>(text != nullptr ? text : "")) != 0;
}

std::string getWindowText(WindowHandle window) {
    if (!isWindow(window)) return {};
    const LResult length = sendMessage(window, MsgGetTextLength, 0, 0);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const LResult copied = sendMessage(window, MsgGetText, static_cast<WParam>(text.size()), reinterpret_cast<LParam>(&text[0]));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

WindowHandle findChildWindow(WindowHandle parent, const char* className, const char* windowName) {
    for (WindowHandle child : headless::childrenOf(parent)) {
        const WindowRecord* record = findWindow(child);
        if (className != nullptr && !headless::sameName(record->className, className)) continue;
        if (windowName != nullptr && !headless::sameName(record->text, windowName)) continue;
        return child;
    }
    return nullptr;
}

WindowHandle getDialogItem(WindowHandle dialog, int id) {
    // Looked up in place: dialogs ask for their controls at every data exchange.
    if (dialog == nullptr) return nullptr;
    for (const auto& entry : headless::windows())
        if (entry.second.parent == dialog && entry.second.id == id) return entry.first;
    return nullptr;
}

int getDialogControlId(WindowHandle control) {
    const WindowRecord* record = findWindow(control);
    return record != nullptr ? record->id : 0;
}

LResult defaultWindowProc(WindowHandle window, uint32_t message, WParam w, LParam l) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return 0;
    switch (message) {
    case MsgSetText:
        record->text = l != 0 ? reinterpret_cast<const char*>(l) : "";
        return 1;
    case MsgGetTextLength:
        return static_cast<LResult>(record->text.size());
    case MsgGetText: {
        if (w == 0 || l == 0) return 0;
        char* buffer = reinterpret_cast<char*>(l);
        const size_t n = record->text.size() < w - 1 ? record->text.size() : w - 1;
        record->text.copy(buffer, n);
        buffer[n] = '\0';
        return static_cast<LResult>(n);
    }
    case MsgPaint: {
        PaintSession session;
        beginPaint(window, &session);
        endPaint(window, session);
        return 0;
    }
    case MsgClose:
        destroyWindow(window);
        return 0;
    default:
        return 0;
    }
}

namespace backend {
// The window code lives in the shared backend library, which outlives every plug-in.
void keepWindowCodeLoaded() {}
}  // namespace backend

}  // namespace platform
