// Where an object's points sit in the world under the host's transform, and back.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Olvenar/ObjectPlacement.h"

namespace {

using olvenar::Vec3;

// Follows points from object space to the world and back, through transforms that differ from the
// blank one only in scale, rotation (degrees) and translation. The forward path is pinned by one
// hand-worked case and by comparison with the separate point operations, and the inverse by round
// trips. The last tests cover the edges: a zero scale, which cannot be undone, and a view without
// host functions.
ObjectTransform transformOf(Vec3 scale, Vec3 rotation, Vec3 translation) {
    // Starting from the blank transform keeps its version and any other field valid; only the
    // three arrays are replaced.
    ObjectTransform t = olvenar::blankObjectTransform();
    const double s[3] = {scale.x, scale.y, scale.z}, r[3] = {rotation.x, rotation.y, rotation.z},
                 m[3] = {translation.x, translation.y, translation.z};
    for (int k = 0; k < 3; ++k) {
        t.scale[k] = s[k];
        t.rotation[k] = r[k];
        t.translation[k] = m[k];
    }
    return t;
}

TEST(ObjectPlacement, ScaleThenRotateThenTranslate) {
    // Scaled to (2, 0, 0), turned a quarter about z onto -y (x' = cos·x + sin·y,
    // y' = -sin·x + cos·y), moved by (1, 1, 1).
    const ObjectTransform t = transformOf({2, 1, 1}, {0, 0, 90}, {1, 1, 1});
    // The turn takes (2, 0, 0) to (0, -2, 0), and the move then gives (1, -1, 1). The tolerance is
    // needed because the cosine of 90 degrees does not come out as exactly zero.
    const Vec3 w = olvenar::worldPosition(t, {1, 0, 0});
    EXPECT_NEAR(w.x, 1.0, 1e-12);
    EXPECT_NEAR(w.y, -1.0, 1e-12);
    EXPECT_NEAR(w.z, 1.0, 1e-12);
}

// The placement built once for many points does exactly the shared point operations.
TEST(ObjectPlacement, PlacementForManyPointsMatchesThePointOperationsBitForBit) {
    // A fixed seed gives the same cases on every run of a build, so a failure can be repeated.
    std::mt19937 random(52);
    std::uniform_real_distribution<double> angle(-360, 360), offset(-100, 100), factor(-10, 10);
    for (int i = 0; i < 500; ++i) {
        const ObjectTransform t = transformOf({factor(random), factor(random), factor(random)},
                                              {angle(random), angle(random), angle(random)},
                                              {offset(random), offset(random), offset(random)});
        const Vec3 p{offset(random), offset(random), offset(random)};
        Vec3 expected = p;
        olvenar::scalePoint(expected, t.scale[0], t.scale[1], t.scale[2]);
        olvenar::rotateDegreesXYZ(expected, t.rotation[0], t.rotation[1], t.rotation[2]);
        olvenar::translatePoint(expected, t.translation[0], t.translation[1], t.translation[2]);
        const Vec3 placed = olvenar::WorldPlacement(t)(p);
        // Exact equality is intended: merging or reordering the arithmetic, even in a
        // mathematically equal way, could round differently and fail here.
        EXPECT_EQ(placed.x, expected.x);
        EXPECT_EQ(placed.y, expected.y);
        EXPECT_EQ(placed.z, expected.z);
    }
}

TEST(ObjectPlacement, TheInverseUndoesThePlacement) {
    std::mt19937 random(51);
    // Scales stay at 0.1 or more in size because undoing them magnifies rounding errors, by up to
    // ten times here. The y factor is negated below so that mirrored objects are covered too.
    std::uniform_real_distribution<double> angle(-360, 360), offset(-100, 100), factor(0.1, 10);
    for (int i = 0; i < 500; ++i) {
        const ObjectTransform t = transformOf({factor(random), -factor(random), factor(random)},
                                              {angle(random), angle(random), angle(random)},
                                              {offset(random), offset(random), offset(random)});
        const Vec3 p{offset(random), offset(random), offset(random)};
        const Vec3 back = olvenar::objectPosition(t, olvenar::worldPosition(t, p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
        EXPECT_NEAR(back.z, p.z, 1e-9);
    }
}

TEST(ObjectPlacement, AZeroScaleHasNoFiniteInverse) {
    for (int axis = 0; axis < 3; ++axis) {
        ObjectTransform t = transformOf({1, 1, 1}, {10, 20, 30}, {0, 0, 0});
        // One axis at a time, since a single flattened axis is enough to lose the original point.
        t.scale[axis] = 0.0;
        EXPECT_FALSE(olvenar::isFinite(olvenar::objectPosition(t, {1, 2, 3}))) << axis;
        // The origin is a case of its own: undoing the scale means zero over zero, a NaN, where
        // other points give an infinity. Both must count as not finite.
        EXPECT_FALSE(olvenar::isFinite(olvenar::objectPosition(t, {0, 0, 0}))) << axis;
    }
    // The counterpart with unit scale shows that the results above come from the zero, not from
    // the inverse itself.
    EXPECT_TRUE(olvenar::isFinite(olvenar::objectPosition(transformOf({1, 1, 1}, {}, {}), {1, 2, 3})));
}

TEST(ObjectPlacement, ViewCallsWithoutHostFunctionsAreSkipped) {
    const ViewInfo view = olvenar::blankViewInfo();
    EXPECT_EQ(view.version, 105);
    // Recognisable starting values: a skipped call must return false and leave its outputs as they
    // were, so callers may keep earlier values in them.
    int32_t x = 7, y = 8;
    EXPECT_FALSE(olvenar::viewPixel(view, {1, 2, 3}, x, y));
    EXPECT_EQ(x, 7);
    Vec3 world{4, 5, 6};
    EXPECT_FALSE(olvenar::viewWorld(view, 1, 2, world));
    EXPECT_EQ(world.x, 4);
    olvenar::viewDrawLine(view, 0, 0, 1, 1, 0);  // nothing to call, nothing happens
    EXPECT_EQ(olvenar::blankObjectTransform().version, 101);
}

}  // namespace
