// Acting as the user, for tests and for the reference host's command line: each action sends
// the messages and notifications that the same action of a real user causes, synchronously,
// with no timing. The same calls work on both backends.
#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"

namespace platform {
namespace input {

// Focuses the control (the control that loses the focus notifies its parent), then replaces
// its text as typing would (EN_CHANGE to the parent).
void typeText(WindowHandle control, const std::string& text);
// A click on a push button or check box (an automatic check box toggles first): BN_CLICKED to
// the parent.
void clickButton(WindowHandle button);
// Opens a drop-down list, selects item `index` (-1: none) and closes it: CBN_SELCHANGE when the
// selection changes, then CBN_CLOSEUP, to the parent.
void selectListItem(WindowHandle list, int index);
// Moves the focus (the old focus window's control notifies its parent of the loss).
void moveFocus(WindowHandle window);
// A mouse message (MsgMouseMove, MsgLButtonDown, MsgLButtonUp) at client point (x, y) with the
// given key-state flags, then every pending paint (as the message loop would after it).
void mouse(WindowHandle window, uint32_t message, int x, int y, WParam keys);
// The next modal loop that starts runs `script` inside itself once, as soon as its dialog is
// shown, with the dialog's window; the loop then goes on until the dialog ends. When the script
// returns and the dialog is still open, the dialog is cancelled (as if the user closed it).
// Headless: a modal loop with no script has no user and is cancelled at once.
void whenNextModalLoopRuns(std::function<void(WindowHandle dialog)> script);

}  // namespace input
}  // namespace platform
