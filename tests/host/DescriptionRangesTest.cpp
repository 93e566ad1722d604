// The command line's checks of an object description hold the same ranges as the panel's
// fields: every numeric field's range is what the plug-in's describeField gives, and the
// primitives allowed are the entries of the panel's list.
#include <memory>
#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/panel/Panel.h"
#include "platform/Platform.h"
#include "Olvenar/resources/resource.h"
#include "tests/host/HostFixture.h"

namespace {

// Holds the host's own range table up against a panel showing a fresh object, then drives
// checkValues with numbers at and just past each range's ends. The first two tests ask the plug-in
// through the panel; the last uses only the table and the checker.
class DescriptionRanges : public LoadedPlugin {};

TEST_F(DescriptionRanges, AreTheRangesThePanelsFieldsDescribe) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    host::Panel panel(host);
    ASSERT_NE(panel.panelWindow(), nullptr);
    panel.show(object);
    int described = 0;
    for (const host::ValueRange& range : host::descriptionRanges()) {
        // A range with field id 0 names no numeric field, so there is nothing to ask describe
        // about.
        if (range.fieldId == 0) continue;
        NumericFieldInfo info{};
        ASSERT_EQ(panel.describe(range.fieldId, &info), 1) << range.key;
        EXPECT_EQ(info.minimum, range.minimum) << range.key;
        EXPECT_EQ(info.maximum, range.maximum) << range.key;
        ++described;
    }
    // Without this count the loop would also pass if every entry had field id 0 and nothing had
    // been compared.
    EXPECT_EQ(described, 5);
}

TEST_F(DescriptionRanges, AllowEveryPrimitiveOfThePanelsListAndNoOther) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    host::Panel panel(host);
    panel.show(object);
    const auto entries = platform::sendMessage(panel.control(IDC_PRIMITIVE), platform::MsgComboGetCount, 0, 0);
    for (const host::ValueRange& range : host::descriptionRanges()) {
        if (std::string(range.key) != "primitive") continue;
        EXPECT_EQ(range.minimum, 0.0);
        // The stored primitive is an index from 0, so a list of five entries gives a maximum of 4.
        EXPECT_EQ(range.maximum, static_cast<double>(entries - 1));
    }
}

TEST_F(DescriptionRanges, RefuseEachValueJustOutsideAndTakeTheEnds) {
    for (const host::ValueRange& range : host::descriptionRanges()) {
        // For a range of 0 to 4 this tries 0, 4, -1 and 5: the first two must pass and the last
        // two must fail.
        for (const double value : {range.minimum, range.maximum, range.minimum - 1, range.maximum + 1}) {
            // Fresh defaults each time leave only the tested field able to fail, which relies on
            // the defaults being within their own ranges.
            host::BSplineValues values;
            const std::string key = range.key;
            if (key == "radiusX") values.radiusX = value;
            if (key == "radiusY") values.radiusY = value;
            // The cast drops fractions, so integer keys need whole-numbered ends: -0.5 would turn
            // into 0 and land back inside.
            if (key == "radialDivisions") values.radialDivisions = static_cast<int32_t>(value);
            if (key == "crossSectionRotation") values.crossSectionRotation = static_cast<int32_t>(value);
            if (key == "resolution") values.resolution = static_cast<int32_t>(value);
            if (key == "primitive") values.primitive = static_cast<int32_t>(value);
            if (key == "wireFrameMode") values.wireFrameMode = static_cast<int32_t>(value);
            if (key == "showControlPoints") values.showControlPoints = static_cast<int32_t>(value);
            std::string error;
            const bool inside = value >= range.minimum && value <= range.maximum;
            EXPECT_EQ(host::checkValues(values, error), inside) << key << " " << value;
            if (!inside) {
                EXPECT_NE(error.find(key), std::string::npos) << error;
            }
        }
    }
}

}  // namespace
