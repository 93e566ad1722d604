// Puts a recorder between a platform::Window and the procedure that its default handling passes
// messages on to, so that a test sees which messages reach the default handling, and where
// they come among the messages of other windows that record into the same log.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/Window.h"

namespace probe {

struct Seen {
    std::string where;  // "default", or the name another recorder gave
    uint32_t message = 0;
    platform::WParam w = 0;
    platform::LParam l = 0;
};

inline std::vector<Seen>& seen() {
    static std::vector<Seen> log;
    return log;
}

inline std::map<platform::WindowHandle, platform::WindowProc>& passedOnTo() {
    static std::map<platform::WindowHandle, platform::WindowProc> table;
    return table;
}

inline platform::LResult OLV_WINDOW_PROC_CALL defaultRecorder(platform::WindowHandle window, uint32_t message,
                                                              platform::WParam w, platform::LParam l) {
    seen().push_back({"default", message, w, l});
    return platform::callWindowProc(passedOnTo()[window], window, message, w, l);
}

// The object lets go of its window, the recorder goes in under it, and the object takes the
// window over again: its default handling now runs through the recorder.
inline bool recordDefaultHandling(platform::Window& object) {
    platform::WindowHandle window = object.handle();
    if (window == nullptr || !object.unsubclassWindow()) return false;
    platform::WindowProc below = platform::setWindowProc(window, defaultRecorder);
    if (below == nullptr) return false;
    passedOnTo()[window] = below;
    return object.subclassWindow(window);
}

// The messages of one number in the log, by where they were seen.
inline std::vector<std::string> whereSeen(uint32_t message) {
    std::vector<std::string> out;
    for (const Seen& s : seen())
        if (s.message == message) out.push_back(s.where);
    return out;
}

}  // namespace probe
