// Headless repaint requests: each window keeps the bounding box of what was asked to be
// repainted; the paint message comes from updateWindow or from processPendingPaints, once for
// any number of requests.
#include "platform/Platform.h"
#include "platform/headless/WindowTable.h"

namespace platform {
namespace headless {

void validateWindow(WindowHandle window) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return;
    record->updatePending = false;
    record->erasePending = false;
    record->update = Rect{};
}

}  // namespace headless

using headless::findWindow;
using headless::WindowRecord;

bool invalidateRect(WindowHandle window, const Rect* rect, bool erase) {
    WindowRecord* record = findWindow(window);
    if (record == nullptr) return false;
    Rect r = rect != nullptr ? *rect : Rect{0, 0, record->clientWidth, record->clientHeight};
    // Only the client area can be painted.
    if (r.left < 0) r.left = 0;
    if (r.top < 0) r.top = 0;
    if (r.right > record->clientWidth) r.right = record->clientWidth;
    if (r.bottom > record->clientHeight) r.bottom = record->clientHeight;
    if (r.left >= r.right || r.top >= r.bottom) return true;
    if (!record->updatePending) {
        record->update = r;
    } else {
        Rect& u = record->update;
        if (r.left < u.left) u.left = r.left;
        if (r.top < u.top) u.top = r.top;
        if (r.right > u.right) u.right = r.right;
        if (r.bottom > u.bottom) u.bottom = r.bottom;
    }
    record->updatePending = true;
    record->erasePending = record->erasePending || erase;
    return true;
}

bool updateWindow(WindowHandle window) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr) return false;
    if (record->updatePending && headless::isShowing(window)) sendMessage(window, MsgPaint, 0, 0);
    return true;
}

void processPendingPaints() {
    // A window whose paint handler never validates would be painted for ever; a message loop
    // would spin on it. Here each pass paints every waiting window once, and the passes stop
    // when none waits or after a few rounds.
    for (int pass = 0; pass < 8; ++pass) {
        bool painted = false;
        for (WindowHandle window : headless::allWindows()) {
            const WindowRecord* record = findWindow(window);
            if (record == nullptr || !record->updatePending || !headless::isShowing(window)) continue;
            sendMessage(window, MsgPaint, 0, 0);
            painted = true;
        }
        if (!painted) return;
    }
}

}  // namespace platform
