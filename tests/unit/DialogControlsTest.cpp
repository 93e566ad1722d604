// Every control a dialog class names is in the template the class is made from: an id that the
// resource script lost, or one of another dialog, fails here instead of leaving a control that
// silently does nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Olvenar/BSplineCreation.h"
#include "Olvenar/OlvenarObjectDialog.h"
#include "platform/Platform.h"

namespace {

using namespace platform;

intptr_t OLV_WINDOW_PROC_CALL plainDialog(WindowHandle, uint32_t message, WParam, LParam) {
    return message == MsgInitDialog ? 1 : 0;
}

LResult OLV_WINDOW_PROC_CALL hostProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return defaultWindowProc(window, message, w, l);
}

struct DialogClass {
    const char* name;
    int templateId;
    std::vector<int> controls;
};

TEST(DialogControls, EveryIdADialogClassNamesIsInItsTemplate) {
    const DialogClass classes[] = {
        {"OlvenarObjectDialog", olvenar::OlvenarObjectDialog::kTemplateId,
         {std::begin(olvenar::OlvenarObjectDialog::kControls), std::end(olvenar::OlvenarObjectDialog::kControls)}},
        {"BSplineCreation", olvenar::BSplineCreation::kTemplateId,
         {std::begin(olvenar::BSplineCreation::kControls), std::end(olvenar::BSplineCreation::kControls)}},
    };
    // The panel is a child dialog: it needs a window to live in.
    WindowHandle host = createWindow("host", hostProcedure, {40, 30, 640, 630});
    ASSERT_NE(host, nullptr);
    for (const DialogClass& c : classes) {
        SCOPED_TRACE(c.name);
        WindowHandle dialog = createDialog(c.templateId, host, plainDialog, 0);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(c.controls.empty());
        for (int id : c.controls) EXPECT_NE(getDialogItem(dialog, id), nullptr) << "control " << id;
        destroyWindow(dialog);
    }
    destroyWindow(host);
}

}  // namespace
