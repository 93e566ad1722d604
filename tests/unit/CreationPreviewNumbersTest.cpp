// The BSpline Creation dialog's preview to the last bit: R is a running sum from the start value
// (R = R + increment after each point, not start + i × increment), each row reads its own three
// fields, and each row's SIN/COS button switches that row alone.
#include "Olvenar/BSplineCreation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Olvenar/PortableMath.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "tests/unit/CreationDialogDriver.h"

namespace {

using olvenar::BSplineCreation;
using olvenar::portableCos;
using olvenar::portableSin;
using creationtest::textOf;
using creationtest::work;
using platform::WindowHandle;

constexpr double kPi = 3.141592653589793;
const int kFunctionIds[3] = {BSplineCreation::IdFunctionX, BSplineCreation::IdFunctionY, BSplineCreation::IdFunctionZ};
const int kAmplitudeIds[3] = {BSplineCreation::IdAmplitudeX, BSplineCreation::IdAmplitudeY,
                              BSplineCreation::IdAmplitudeZ};
const int kFrequencyIds[3] = {BSplineCreation::IdFrequencyX, BSplineCreation::IdFrequencyY,
                              BSplineCreation::IdFrequencyZ};
const int kSlopeIds[3] = {BSplineCreation::IdSlopeX, BSplineCreation::IdSlopeY, BSplineCreation::IdSlopeZ};


// Texts put into the fields as they stand, with no notification; Preview then reads them.
void put(WindowHandle dialog, int id, const char* text) {
    platform::setWindowText(platform::getDialogItem(dialog, id), text);
}
// A click on a button as the button tells its dialog (a click through the focus could make the
// control that had it recount first, reading the fields typed into).
void clicked(WindowHandle dialog, int id) {
    platform::sendMessage(dialog, platform::MsgCommand, platform::packCommand(id, platform::NotifyButtonClicked),
                          reinterpret_cast<platform::LParam>(platform::getDialogItem(dialog, id)));
}
void preview(WindowHandle dialog) {
    platform::input::clickButton(platform::getDialogItem(dialog, BSplineCreation::IdPreview));
}

// R of each point: the running sum.
std::vector<double> runningR(double start, double increment, int count) {
    std::vector<double> r;
    double value = start;
    for (int i = 0; i < count; ++i, value += increment) r.push_back(value);
    return r;
}

TEST(CreationPreviewNumbers, RIsARunningSumFromTheStart) {
    const struct {
        int item;  // of the start list; -1: none selected
        double start;
        int32_t count;
    } cases[] = {{-1, 0.0, 31}, {0, -kPi, 62}, {1, -kPi / 2.0, 47}, {3, kPi / 2.0, 15}};
    for (const auto& c : cases) {
        BSplineCreation dialog;
        work(dialog, [&](WindowHandle d) {
            if (c.item >= 0)
                platform::sendMessage(platform::getDialogItem(d, BSplineCreation::IdStartList), platform::MsgComboSetCurSel,
                                      static_cast<platform::WParam>(c.item), 0);
            // value = 0 × sin(R) + 1 × R: each coordinate is R itself.
            for (int row = 0; row < 3; ++row) {
                put(d, kAmplitudeIds[row], "0");
                put(d, kSlopeIds[row], "1");
            }
            preview(d);
        });
        ASSERT_EQ(dialog.previewCount, c.count) << "item " << c.item;
        const std::vector<double> r = runningR(c.start, 0.1, c.count);
        bool differsFromAProduct = false;
        for (int i = 0; i < c.count; ++i) {
            const olvenar::Vec3& p = dialog.previewPoints[i];
            EXPECT_EQ(p.x, r[i]) << "item " << c.item << " point " << i;
            EXPECT_EQ(p.y, r[i]) << "item " << c.item << " point " << i;
            EXPECT_EQ(p.z, r[i]) << "item " << c.item << " point " << i;
            differsFromAProduct |= r[i] != c.start + i * 0.1;
        }
        EXPECT_TRUE(differsFromAProduct) << "item " << c.item << ": the case cannot tell the sum from the product";
    }
}

TEST(CreationPreviewNumbers, EachRowReadsItsOwnAmplitudeFrequencyAndSlope) {
    const struct {
        const char *amplitude, *frequency, *slope;
        double a, f, s;
        bool sine;
    } rows[3] = {
        {"2", "3", "-0.5", 2.0, 3.0, -0.5, true},
        {"-1.5", "0.25", "2", -1.5, 0.25, 2.0, false},
        {"0.75", "-2", "0.125", 0.75, -2.0, 0.125, true},
    };
    BSplineCreation dialog;
    work(dialog, [&](WindowHandle d) {
        platform::sendMessage(platform::getDialogItem(d, BSplineCreation::IdStartList), platform::MsgComboSetCurSel, 1,
                              0);
        // The button first: it writes the stored texts back into every field.
        clicked(d, kFunctionIds[1]);
        for (int row = 0; row < 3; ++row) {
            put(d, kAmplitudeIds[row], rows[row].amplitude);
            put(d, kFrequencyIds[row], rows[row].frequency);
            put(d, kSlopeIds[row], rows[row].slope);
        }
        put(d, BSplineCreation::IdIncrement, "0.07");
        put(d, BSplineCreation::IdEnd, "0.5");
        preview(d);
    });
    // From -π/2 to π/2 in steps of 0.07: ⌊π / 0.07⌋ = 44 points.
    ASSERT_EQ(dialog.previewCount, 44);
    const std::vector<double> r = runningR(-kPi / 2.0, 0.07, 44);
    for (int i = 0; i < 44; ++i) {
        const olvenar::Vec3& p = dialog.previewPoints[i];
        const double got[3] = {p.x, p.y, p.z};
        for (int row = 0; row < 3; ++row) {
            const auto& k = rows[row];
            const double wave = k.sine ? portableSin(r[i] * k.f) : portableCos(r[i] * k.f);
            EXPECT_EQ(got[row], k.a * wave + k.s * r[i]) << "row " << row << " point " << i;
        }
    }
}

TEST(CreationPreviewNumbers, EachFunctionButtonSwitchesItsOwnRow) {
    for (int switched = 0; switched < 3; ++switched) {
        BSplineCreation dialog;
        std::string captions[3], afterSecondClick, amplitude;
        bool sine[3] = {};
        work(dialog, [&](WindowHandle d) {
            // Typed but not read: the switch writes the stored text back.
            put(d, kAmplitudeIds[switched], "5");
            clicked(d, kFunctionIds[switched]);
            for (int row = 0; row < 3; ++row) {
                captions[row] = textOf(d, kFunctionIds[row]);
                sine[row] = dialog.useSine[row];
            }
            amplitude = textOf(d, kAmplitudeIds[switched]);
            preview(d);
            // A second click switches back; the preview made before keeps its points.
            clicked(d, kFunctionIds[switched]);
            afterSecondClick = textOf(d, kFunctionIds[switched]);
        });
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(captions[row], row == switched ? "COS" : "SIN") << "button of row " << switched;
            EXPECT_EQ(sine[row], row != switched) << "button of row " << switched;
        }
        EXPECT_EQ(amplitude, "1.0") << "row " << switched;
        EXPECT_EQ(afterSecondClick, "SIN") << "row " << switched;
        ASSERT_EQ(dialog.previewCount, 31);
        const std::vector<double> r = runningR(0.0, 0.1, 31);
        for (int i = 0; i < 31; ++i) {
            const olvenar::Vec3& p = dialog.previewPoints[i];
            const double got[3] = {p.x, p.y, p.z};
            for (int row = 0; row < 3; ++row)
                EXPECT_EQ(got[row], row == switched ? portableCos(r[i]) : portableSin(r[i]))
                    << "button of row " << switched << ", row " << row << ", point " << i;
        }
    }
}

}  // namespace
