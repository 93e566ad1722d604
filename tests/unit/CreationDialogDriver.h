// The BSpline Creation dialog worked as a user works it, for the unit tests of the dialog: run
// modally with a script acting inside its loop, and its controls read by id.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Olvenar/BSplineCreation.h"
#include "platform/Input.h"
#include "platform/Platform.h"

namespace creationtest {

// Runs the dialog modally with `script` acting inside its loop; the dialog object stays for
// the checks after the loop (its points live as long as it does).
inline void work(olvenar::BSplineCreation& dialog, std::function<void(platform::WindowHandle)> script) {
    bool ran = false;
    platform::input::whenNextModalLoopRuns([&](platform::WindowHandle window) {
        ran = true;
        script(window);
    });
    dialog.doModal();
    EXPECT_TRUE(ran);
}

inline std::string textOf(platform::WindowHandle dialog, int id) {
    return platform::getWindowText(platform::getDialogItem(dialog, id));
}

}  // namespace creationtest
