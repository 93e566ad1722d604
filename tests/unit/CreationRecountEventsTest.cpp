// The events of the BSpline Creation dialog that recount, and what each reads first: the start
// list closing reads nothing (the stored texts count, and go back into the fields); the start
// list, the increment or the end losing the focus, and Preview, read the fields first. Other
// notifications leave the count as it was. The notifications are sent as the controls send
// them, so that no test depends on where the keyboard focus is.
#include "Olvenar/BSplineCreation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/unit/CreationDialogDriver.h"

namespace {

using olvenar::BSplineCreation;
using creationtest::textOf;
using creationtest::work;
using platform::WindowHandle;



// What control `id` tells its dialog: command `code` from that control.
void notify(WindowHandle dialog, int id, uint32_t code) {
    platform::sendMessage(dialog, platform::MsgCommand, platform::packCommand(id, code),
                          reinterpret_cast<platform::LParam>(platform::getDialogItem(dialog, id)));
}

TEST(CreationRecountEvents, EachEventReadsWhatItShouldAndRecounts) {
    const struct {
        const char* what;
        int id;
        uint32_t code;
        const char* label;      // afterwards; the defaults count 31, the typed ".5" 6
        const char* increment;  // the increment field afterwards
    } rows[] = {
        {"the start list closes", BSplineCreation::IdStartList, platform::NotifyComboCloseUp, "* PI = 31 points", ".1"},
        {"the start list loses the focus", BSplineCreation::IdStartList, platform::NotifyComboKillFocus,
         "* PI = 6 points", ".5"},
        {"the increment loses the focus", BSplineCreation::IdIncrement, platform::NotifyEditKillFocus,
         "* PI = 6 points", ".5"},
        {"the end loses the focus", BSplineCreation::IdEnd, platform::NotifyEditKillFocus, "* PI = 6 points", ".5"},
        {"Preview", BSplineCreation::IdPreview, platform::NotifyButtonClicked, "* PI = 6 points", ".5"},
        {"an amplitude loses the focus", BSplineCreation::IdAmplitudeX, platform::NotifyEditKillFocus,
         "* PI = Y points", ".5"},
        {"the increment changes", BSplineCreation::IdIncrement, platform::NotifyEditChange, "* PI = Y points", ".5"},
        {"the start list's selection changes", BSplineCreation::IdStartList, platform::NotifyComboSelChange,
         "* PI = Y points", ".5"},
    };
    for (const auto& row : rows) {
        BSplineCreation dialog;
        std::string label, increment;
        work(dialog, [&](WindowHandle d) {
            // The field's text changes without a word to the dialog.
            platform::setWindowText(platform::getDialogItem(d, BSplineCreation::IdIncrement), ".5");
            notify(d, row.id, row.code);
            label = textOf(d, BSplineCreation::IdCountLabel);
            increment = textOf(d, BSplineCreation::IdIncrement);
        });
        EXPECT_EQ(label, row.label) << row.what;
        EXPECT_EQ(increment, row.increment) << row.what;
    }
}

TEST(CreationRecountEvents, TheStartListLosingTheFocusTakesItsSelection) {
    BSplineCreation dialog;
    std::string label;
    work(dialog, [&](WindowHandle d) {
        // Selected from code: the list tells nobody, until it loses the focus.
        WindowHandle list = platform::getDialogItem(d, BSplineCreation::IdStartList);
        platform::sendMessage(list, platform::MsgComboSetCurSel, 0, 0);
        notify(d, BSplineCreation::IdStartList, platform::NotifyComboKillFocus);
        label = textOf(d, BSplineCreation::IdCountLabel);
    });
    EXPECT_EQ(label, "* PI = 62 points");
    EXPECT_EQ(dialog.startR, -3.141592653589793);
    EXPECT_EQ(dialog.previewCount, 62);
}

TEST(CreationRecountEvents, AStartListWithNothingSelectedKeepsTheLastStart) {
    BSplineCreation dialog;
    std::string first, cleared;
    work(dialog, [&](WindowHandle d) {
        WindowHandle list = platform::getDialogItem(d, BSplineCreation::IdStartList);
        platform::input::selectListItem(list, 0);  // "-PI"
        first = textOf(d, BSplineCreation::IdCountLabel);
        platform::input::selectListItem(list, -1);  // nothing
        cleared = textOf(d, BSplineCreation::IdCountLabel);
    });
    EXPECT_EQ(first, "* PI = 62 points");
    EXPECT_EQ(cleared, "* PI = 62 points");
    EXPECT_EQ(dialog.startR, -3.141592653589793);
}

}  // namespace
