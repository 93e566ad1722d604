// The control-point markers: where they are drawn, and for which redraws.
#include "tests/host/SceneFixture.h"

namespace {

using host::Point3;
using host::Views;

constexpr uint32_t kGreen = 0x00FF00;

// ---- markers -------------------------------------------------------------------------------

std::vector<host::LineCall> markerLines(int32_t x, int32_t y) {
    // The four sides run as one closed path, each starting where the last ended. For a point at
    // (100, 80) the first goes from (95, 75) to (95, 85). Callers compare whole lists, so the
    // order and the direction of the sides count too.
    return {{x - 5, y - 5, x - 5, y + 5, kGreen},
            {x - 5, y + 5, x + 5, y + 5, kGreen},
            {x + 5, y + 5, x + 5, y - 5, kGreen},
            {x + 5, y - 5, x - 5, y - 5, kGreen}};
}

TEST_F(SceneViews, MarkersAreFourGreenLinesPerPointInTheOrthographicViewsOnly) {
    host::HostObject* object = selectedObject();
    // Rotated and shifted before drawing, so the markers are checked under a transform that is not
    // the identity.
    object->transform.rotation[2] = 30.0;
    object->transform.translation[0] = 2.0;
    clearLines();
    views->render();
    for (int32_t i = 0; i < 3; ++i) {
        std::vector<host::LineCall> expected;
        for (int32_t j = 0; j < 3; ++j) {
            const Pixel p = pixelOf(i, *object, j);
            for (const host::LineCall& line : markerLines(p.x, p.y)) expected.push_back(line);
        }
        EXPECT_EQ(spy->view(i).lines, expected) << "view " << i;
        const Pixel p = pixelOf(i, *object, 0);
        // The recorded calls alone do not show that anything reached the picture. These two pixels
        // do: the middle of the first side, and the corner where the third side ends and the
        // fourth begins.
        EXPECT_EQ(views->view(i).picture.at(p.x - 5, p.y), kGreen);
        EXPECT_EQ(views->view(i).picture.at(p.x + 5, p.y - 5), kGreen);
    }
    EXPECT_TRUE(spy->view(3).lines.empty());
}

TEST_F(SceneViews, MarkersNeedATrackedObjectWithShowControlPoints) {
    struct Case {
        const char* json;
        bool select;
    };
    // Each case takes away one condition and keeps the other two: the flag is off, the object is
    // never selected, or it has no points.
    const Case cases[] = {
        {R"({"points": [[4, 4, 4], [-8, 6, -4]], "showControlPoints": 0})", true},
        {R"({"points": [[4, 4, 4], [-8, 6, -4]], "showControlPoints": 1})", false},
        {R"({"points": [], "showControlPoints": 1})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        host::HostObject* object = makeObject(c.json);
        if (c.select) views->select(object->id);
        clearLines();
        views->render();
        views->sendEvent(0, SceneEventRedraw);
        for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_TRUE(spy->view(i).lines.empty()) << i;
        // Deleted so that the next case starts with no tracked object. The second case selects
        // nothing and would otherwise still run with the first one's.
        views->deleteObject(object->id);
    }
}

// The host's record of the view being redrawn is only read: every byte the plug-in does not
// own carries a pattern and must keep it.
TEST_F(SceneViews, OnlyRedrawCode202DrawsMarkers) {
    selectedObject();
    auto redraw = [&](int32_t code, int32_t index) {
        PatternRecord record(sizeof(ViewInfo));
        ViewInfo* info = record.as<ViewInfo>();
        info->version = ViewInfoVersion;
        views->fillViewInfo(index, *info);
        // Sealed only after the host's own fill, so that strayWrite reports what changed during
        // the redraw call and not the filling.
        record.seal();
        clearLines();
        EXPECT_EQ(host.scene().onViewRedraw(code, info), 0);
        EXPECT_EQ(record.strayWrite(), "") << "code " << code << ", view " << index;
        return spy->view(index).lines.size();
    };
    // The codes next to the right one, 201 and 203, catch a range check in place of an equality.
    // The right code gives 12 lines: three points of four sides. The braced casts give the list a
    // single element type, which the loop needs to deduce it.
    for (int32_t code : {0, int32_t{ChangeCodeObjectChanged}, ViewRedrawPluginDrawing - 1, ViewRedrawPluginDrawing + 1,
                         int32_t{ViewRedrawPluginDrawing}})
        EXPECT_EQ(redraw(code, 0), code == ViewRedrawPluginDrawing ? 12u : 0u) << code;
    EXPECT_EQ(redraw(ViewRedrawPluginDrawing, 3), 0u) << "the perspective view";
}

TEST_F(SceneViews, RedrawEventAsksForARedrawAndDrawsTheMarkers) {
    host::HostObject* object = selectedObject();
    clearLines();
    spy->redrawRequests.clear();
    views->sendEvent(0, SceneEventRedraw);
    // Exactly one request, however many views there are.
    EXPECT_EQ(spy->redrawRequests, std::vector<int32_t>{ChangeCodeObjectChanged});
    // The redraw it asked for (code 202 per view), then its own pass over every view.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(spy->view(i).lines.size(), 2u * 12u) << i;
    EXPECT_TRUE(spy->view(3).lines.empty());

    setShowControlPoints(*object, false);
    // Cleared again after the flag changes, so that only requests made by the event itself can
    // fail the check.
    spy->redrawRequests.clear();
    views->sendEvent(0, SceneEventRedraw);
    EXPECT_TRUE(spy->redrawRequests.empty());
}

// The redraw event draws into every view that is not a perspective one, whatever its index.
TEST_F(SceneViews, RedrawEventDrawsIntoAFourthViewThatIsOrthographic) {
    selectedObject();
    // Only the kind changes, the index stays 3, so a plug-in that skipped the last view by its
    // number would fail here.
    views->view(3).kind = ViewKindXY;
    clearLines();
    views->sendEvent(0, SceneEventRedraw);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_EQ(spy->view(i).lines.size(), 2u * 12u) << i;
}

TEST_F(SceneViews, MarkersStayForTheLastBSplineAfterAForeignSelection) {
    host::HostObject* object = selectedObject();
    // Drawing and editing follow different objects from here on: the markers stay with the last
    // BSpline, while the views have nothing to edit. That is why the pointer can rest on a drawn
    // marker without hovering.
    views->select(views->addForeignObject("Sphere"));
    clearLines();
    views->render();
    EXPECT_EQ(spy->view(0).lines.size(), 12u);
    move(0, pixelOf(0, *object, 0));
    EXPECT_FALSE(hovering(0)) << "but no view edits it";
}

}  // namespace
