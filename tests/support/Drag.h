// A drag as a user makes it with the left button: the press, a move to each point of the path
// with the button held, and the release at the path's last point.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/Platform.h"

namespace testsupport {

struct PixelPoint {
    int32_t x = 0, y = 0;
};

// What the window answered to the press and to the release.
struct DragAnswers {
    platform::LResult press = 0, release = 0;
};

constexpr platform::WParam kLeftButtonHeld = 0x0001;  // the key state of a mouse message

// send(message, x, y, keys) delivers one mouse message to the window and answers its result.
template <class Send>
DragAnswers drag(Send&& send, PixelPoint from, std::initializer_list<PixelPoint> path) {
    DragAnswers answers;
    answers.press = send(platform::MsgLButtonDown, from.x, from.y, kLeftButtonHeld);
    PixelPoint at = from;
    for (const PixelPoint& p : path) {
        send(platform::MsgMouseMove, p.x, p.y, kLeftButtonHeld);
        at = p;
    }
    answers.release = send(platform::MsgLButtonUp, at.x, at.y, platform::WParam{0});
    return answers;
}

}  // namespace testsupport
