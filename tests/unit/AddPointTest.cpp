// Appending a control point by either rule, at every count below the one where both rules have
// all the points they read, and at that count.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Olvenar/OlvenarObject.h"
#include "tests/unit/TubeTestObject.h"

namespace {

using olvenar::AddPointRule;
using olvenar::Extrapolated;
using olvenar::Linear;
using olvenar::OlvenarObject;
using tubetest::Vec3;

// P(t) = (t², 2t, 3 − t²) at t = 0 ... 3: its second difference is constant, so the extrapolated
// rule continues it exactly, and its steps differ, so the linear rule's point shows which step it took.
const std::vector<Vec3> kPath = {{0, 0, 3}, {1, 2, 2}, {4, 4, -1}, {9, 6, -6}};

TEST(AddPoint, BothRulesAtTheSmallestCounts) {
    const struct {
        size_t count;  // the first `count` points of the path
        AddPointRule rule;
        Vec3 appended;
    } cases[] = {
        {0, Linear, {0, 0, 0}},
        {0, Extrapolated, {0, 0, 0}},
        {1, Linear, {0, 0, 3}},  // the one point again
        {1, Extrapolated, {0, 0, 3}},
        {2, Linear, {2, 4, 1}},  // P1 + (P1 − P0)
        {2, Extrapolated, {2, 4, 1}},  // two points: the linear rule
        {3, Linear, {7, 6, -4}},
        {3, Extrapolated, {9, 6, -6}},  // the first count with three points to read: P(3)
        {4, Linear, {14, 8, -11}},
        {4, Extrapolated, {16, 8, -13}},  // P(4)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.rule == Linear ? " points, Linear" : " points, Extrapolated"));
        tubetest::TubeValues values;
        values.points.assign(kPath.begin(), kPath.begin() + static_cast<std::ptrdiff_t>(c.count));
        OlvenarObject object(nullptr);
        object.setDefaults();
        tubetest::load(object, values);
        ASSERT_EQ(object.getPointCount(), static_cast<int32_t>(c.count));

        object.addPoint(c.rule);
        ASSERT_EQ(object.getPointCount(), static_cast<int32_t>(c.count) + 1);
        for (size_t i = 0; i < c.count; ++i) {
            const Vec3 kept = object.getPoint(static_cast<int32_t>(i));
            EXPECT_EQ(kept.x, kPath[i].x);
            EXPECT_EQ(kept.y, kPath[i].y);
            EXPECT_EQ(kept.z, kPath[i].z);
        }
        const Vec3 last = object.getPoint(static_cast<int32_t>(c.count));
        EXPECT_EQ(last.x, c.appended.x);
        EXPECT_EQ(last.y, c.appended.y);
        EXPECT_EQ(last.z, c.appended.z);
    }
}

}  // namespace
