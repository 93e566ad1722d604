// queryView and the hover test.
#include "tests/host/SceneFixture.h"

namespace {

using host::Point3;
using host::Views;

// ---- queryView and the hover test ----------------------------------------------------------

TEST_F(SceneViews, QueryViewAnswers3And18OnlyWhileHovering) {
    host::HostObject* object = selectedObject();
    const int32_t handle = views->view(0).viewHandle;
    // The answer slot, followed by a pattern: 18 goes into its 4 bytes, and only while hovering.
    auto query = [&](int32_t viewHandle, bool hover) {
        // Only a 4-byte slot is handed out, so a wider write lands in the pattern.
        PatternRecord out(4);
        EXPECT_EQ(host.scene().queryView(viewHandle, out.as<int32_t>()), hover ? QueryViewOverPoint : QueryViewNothing);
        if (hover) {
            EXPECT_EQ(*out.as<int32_t>(), QueryViewOverPointValue);
        }
        // While hovering the 4 answer bytes may change; otherwise even they must keep the pattern.
        EXPECT_EQ(out.strayWrite(hover ? std::vector<ByteRange>{{0, 4}} : std::vector<ByteRange>{}), "");
    };
    query(handle, false);
    move(0, pixelOf(0, *object, 0));
    query(handle, true);
    query(views->view(1).viewHandle, false);  // another view is not hovering
    query(0x7777, false);
    // Pixel (0, 0) is far from all three markers, so this move ends the hover.
    move(0, {0, 0});
    query(handle, false);
}

TEST_F(SceneViews, TheHoverSquareReaches5PixelsEachWay) {
    host::HostObject* object = selectedObject(R"({"points": [[0, 0, 0], [20, 20, 0]]})");
    const Pixel p = pixelOf(0, *object, 0);
    ASSERT_EQ(p.x, 160);
    ASSERT_EQ(p.y, 120);
    struct Case {
        int32_t dx, dy;
        bool over;
    };
    // The square is closed: 5 pixels off on both axes still hits, while 6 on either axis misses
    // even when the other is within reach.
    const Case cases[] = {{0, 0, true},  {-5, -5, true}, {5, 5, true},  {-5, 5, true},  {5, -5, true},
                          {-6, 0, false}, {6, 0, false}, {0, -6, false}, {0, 6, false}, {-6, -5, false},
                          {5, 6, false}};
    for (const Case& c : cases) {
        move(0, {p.x + c.dx, p.y + c.dy});
        EXPECT_EQ(hovering(0), c.over) << c.dx << ", " << c.dy;
    }
}

TEST_F(SceneViews, TheLowestIndexWinsWhereMarkersOverlap) {
    // At 4 pixels per unit the points land at x 160, 162 and 164, so a pointer on the third is
    // within 5 pixels of all of them.
    host::HostObject* object = selectedObject(R"({"points": [[0, 0, 0], [0.5, 0, 0], [1, 0, 0]]})");
    const Pixel third = pixelOf(0, *object, 2);
    move(0, third);
    const testsupport::DragAnswers answers = drag(0, third, {{third.x + 4, third.y}});
    ASSERT_EQ(answers.press, 0);
    const std::vector<Point3> after = points(*object);
    // 4 pixels are 1 unit: point 0 goes from 0 to 1 and the other two stay put.
    EXPECT_EQ(after[0], (Point3{1.0, 0.0, 0.0}));
    EXPECT_EQ(after[1], (Point3{0.5, 0.0, 0.0}));
    EXPECT_EQ(after[2], (Point3{1.0, 0.0, 0.0}));
}

}  // namespace
