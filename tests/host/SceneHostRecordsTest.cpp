// Missing host functions, the bytes of the records left to the host, and unloading with hooked
// views.
#include "tests/host/SceneFixture.h"

namespace {

using host::Point3;
using host::Views;

// ---- missing host functions ----------------------------------------------------------------

TEST_F(SceneViews, MissingHostFunctionsAreSkipped) {
    // Takes away one host function per case and records what still works: `markers` is whether
    // view 0 gets any line, `hover` whether the point is found under the pointer, `moves` whether
    // a drag changes the points.
    struct Case {
        const char* name;
        std::function<void(host::ReferenceHost&, ViewsSpy&)> remove;
        bool markers, hover, moves;
    };
    // Builds a removal that edits the view records instead of the scene descriptor. The change
    // runs after the host has filled each record, and it is copied into the returned function
    // because that outlives this call.
    auto inEveryView = [](std::function<void(ViewInfo&)> change) {
        return [change](host::ReferenceHost&, ViewsSpy& v) {
            for (int32_t i = 0; i < Views::kCount; ++i) v.view(i).adjustInfo = change;
        };
    };
    // The outcomes build on one another: wherever hover is lost, dragging is lost too. Without
    // drawLine only the markers go, without screenToWorld only the drag, and without redrawViews
    // none of the three.
    const Case cases[] = {
        {"nothing", [](host::ReferenceHost&, ViewsSpy&) {}, true, true, true},
        {"getViewInfo", [](host::ReferenceHost& h, ViewsSpy&) { h.scene().getViewInfo = nullptr; }, true, false, false},
        {"getObjectTransform", [](host::ReferenceHost& h, ViewsSpy&) { h.scene().getObjectTransform = nullptr; }, true,
         false, false},
        {"getObjectInfo", [](host::ReferenceHost& h, ViewsSpy&) { h.scene().getObjectInfo = nullptr; }, false, false,
         false},
        {"redrawViews", [](host::ReferenceHost& h, ViewsSpy&) { h.scene().redrawViews = nullptr; }, true, true, true},
        {"drawLine", inEveryView([](ViewInfo& v) { v.drawLine = nullptr; }), false, true, true},
        {"worldToScreen", inEveryView([](ViewInfo& v) { v.worldToScreen = nullptr; }), false, false, false},
        {"screenToWorld", inEveryView([](ViewInfo& v) { v.screenToWorld = nullptr; }), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("without ") + c.name);
        // A copy of the whole descriptor, written back at the end of the round so that each case
        // lacks one function only.
        const SceneDescriptor saved = host.scene();
        host::HostObject* object = makeObject(kThreePoints);
        const std::vector<Point3> before = points(*object);
        // The pixel is worked out while all functions are still in place; several removals would
        // leave nothing to compute it with.
        const Pixel p = pixelOf(0, *object, 0);
        c.remove(host, *spy);
        views->select(object->id);
        // Lines drawn by the selection are dropped, so the marker check counts the drawing
        // requested here.
        clearLines();
        views->render();
        views->sendEvent(0, SceneEventRedraw);
        EXPECT_EQ(!spy->view(0).lines.empty(), c.markers);
        move(0, p);
        EXPECT_EQ(hovering(0), c.hover);
        drag(0, p, {{p.x + 10, p.y}});
        // Compares two truths: the points differ from before exactly when the case says that a
        // drag works.
        EXPECT_EQ(points(*object) != before, c.moves);
        for (const Point3& q : points(*object))
            for (double v : q) EXPECT_TRUE(std::isfinite(v));
        host.scene() = saved;
        for (int32_t i = 0; i < Views::kCount; ++i) spy->view(i).adjustInfo = nullptr;
        views->deleteObject(object->id);
    }
}

// ---- the records' other bytes ----------------------------------------------------------------

void fillPattern(uint8_t* bytes, size_t count, uint8_t seed) {
    // The factor 7 makes neighbouring bytes differ and the cast keeps the low 8 bits: seed 0x11
    // gives 0x11, 0x16, 0x1F.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(seed ^ (i * 7));
}

// A host may fill every byte the records leave to it: the plug-in reads only its fields, so
// markers, hover and drag come out exactly as with records whose other bytes are zero.
TEST_F(SceneViews, TheBytesTheRecordsLeaveToTheHostChangeNothing) {
    // All that is compared between the two runs: the lines drawn in each view, the hover answer
    // and the points after the drag.
    struct Outcome {
        std::vector<std::vector<host::LineCall>> lines;
        bool hover = false;
        std::vector<Point3> points;
    };
    // Does the same work in both runs on a new object, and takes the adjusting functions off again
    // at the end, so the two differ in the filler bytes alone.
    auto run = [&](bool patterned) {
        if (patterned) {
            // Each unused stretch gets its own seed, so no two of them hold the same pattern.
            for (int32_t i = 0; i < Views::kCount; ++i)
                spy->view(i).adjustInfo = [](ViewInfo& v) {
                    fillPattern(v.unused4, sizeof v.unused4, 0x11);
                    fillPattern(v.unused52, sizeof v.unused52, 0x22);
                    fillPattern(v.unused84, sizeof v.unused84, 0x33);
                    fillPattern(v.unused100, sizeof v.unused100, 0x44);
                    fillPattern(v.unused128, sizeof v.unused128, 0x55);
                };
            spy->adjustTransform = [](ObjectTransform& t) { fillPattern(t.unused76, sizeof t.unused76, 0x66); };
            spy->adjustObjectInfo = [](ObjectInfo& info) {
                fillPattern(info.unused12, sizeof info.unused12, 0x77);
                fillPattern(info.unused172, sizeof info.unused172, 0x88);
                fillPattern(info.unused276, sizeof info.unused276, 0x99);
                fillPattern(info.unused1068, sizeof info.unused1068, 0xAA);
            };
        }
        Outcome outcome;
        host::HostObject* object = selectedObject();
        // A rotation and a shift make the result depend on the transform record, so a byte read
        // from the wrong place there could show in the lines or the points.
        object->transform.rotation[2] = 30.0;
        object->transform.translation[0] = 2.0;
        clearLines();
        views->redraw();
        for (int32_t i = 0; i < Views::kCount; ++i) outcome.lines.push_back(spy->view(i).lines);
        const Pixel p = pixelOf(0, *object, 1);
        move(0, p);
        outcome.hover = hovering(0);
        drag(0, p, {{p.x + 8, p.y - 4}});
        outcome.points = points(*object);
        views->deleteObject(object->id);
        for (int32_t i = 0; i < Views::kCount; ++i) spy->view(i).adjustInfo = nullptr;
        spy->adjustTransform = nullptr;
        spy->adjustObjectInfo = nullptr;
        return outcome;
    };
    const Outcome plain = run(false), patterned = run(true);
    // Pins the count to 36 lines, so that the comparisons that follow cannot succeed on two empty
    // lists.
    EXPECT_EQ(plain.lines[0].size(), 3u * 12u);  // the redraw, the one the redraw event asks for, its own pass
    EXPECT_TRUE(plain.hover);
    for (int32_t i = 0; i < Views::kCount; ++i) EXPECT_EQ(patterned.lines[i], plain.lines[i]) << "view " << i;
    EXPECT_EQ(patterned.hover, plain.hover);
    EXPECT_EQ(patterned.points, plain.points);
}

// The record an object keeps from createObject stays the host's: the object calls the host
// functions in it and writes no byte of it.
TEST_F(SceneViews, TheObjectsHostContextIsOnlyRead) {
    // The context is larger than the record by a patterned guard stretch, so a write just past its
    // end is noticed as well.
    PatternRecord context(sizeof(ObjectHostContext));
    ObjectHostContext* c = context.as<ObjectHostContext>();
    c->hostCallback = host.objectContext().hostCallback;
    c->fillObjectInfo = host.objectContext().fillObjectInfo;
    c->objectChanged = host.objectContext().objectChanged;
    // Takes the three callbacks just stored as part of the expected bytes. Without this,
    // strayWrite would report them as written by the plug-in.
    context.seal();

    // Created through the type's own function and not with makeObject, because it has to receive
    // the patterned record as its context.
    host::HostObject guarded;
    guarded.pluginObject = host.objectType().createObject(c);
    ASSERT_NE(guarded.pluginObject, nullptr);
    host.objectType().resetObject(guarded.pluginObject);
    host::HostObject* model = makeObject(kThreePoints);
    // Copies the model's points over by way of the stored form, so the guarded object has control
    // points to hover and drag.
    host.readStoredForm(guarded, host.storedForm(*model));
    // Forgets the calls made while setting up; the list compared below covers the export, the
    // selection and the drag.
    hostCalls.calls.clear();

    std::string text;
    // The first pointer is handed back to the callback with every piece of text, which is how the
    // pieces end up in `text`.
    host.objectType().exportObject(guarded.pluginObject, &text, "Guarded", [](void* t, const char* piece) {
        *static_cast<std::string*>(t) += piece;
    });
    // Selected as a scene object of this plug-in's type, and one point dragged.
    const int32_t id = views->addForeignObject("BSpline");
    host::ForeignObject* other = views->foreign(id);
    // The scene entry borrows the guarded plug-in object, and copying the 8 bytes of the extension
    // id makes it count as one of this plug-in's type.
    other->pluginObject = guarded.pluginObject;
    std::memcpy(other->type.extensionId, host.objectType().extensionId, 8);
    views->select(id);
    const auto values = host::currentValues(host, guarded);
    ASSERT_TRUE(values.has_value());
    Pixel p;
    // The points come from the guarded object but the transform from the scene entry, since that
    // entry is what the views show.
    ASSERT_TRUE(views->pixelOf(0, host::placePoint(other->transform, values->points[0]), p.x, p.y));
    move(0, p);
    ASSERT_TRUE(hovering(0));
    drag(0, p, {{p.x + 8, p.y}});

    std::vector<std::string> called;
    // Filters by object, because the model lives in the same host and its calls would land in the
    // same list.
    for (const host::HostCall& call : hostCalls.calls)
        if (call.object == guarded.pluginObject) called.push_back(call.function);
    // The two change notices are those of a one-step drag: one for the step and one for the
    // release.
    EXPECT_EQ(called, (std::vector<std::string>{"fillObjectInfo", "objectChanged", "objectChanged"}));
    // With no ranges passed, not a single byte may differ, neither in the record with its
    // callbacks nor in the guard.
    EXPECT_EQ(context.strayWrite(), "");
    views->deleteObject(id);
    // The test created this object itself, so it deletes it too, after the scene entry that
    // borrowed it and while the context still exists.
    host.objectType().deleteObject(guarded.pluginObject);
}

// ---- unloading -----------------------------------------------------------------------------

TEST_F(SceneViews, UnloadingWithHookedViewsGivesTheHostItsProceduresBack) {
    host::HostObject* object = selectedObject();
    // Leaves a point hovered, so the plug-in is unloaded in the middle of use and not from an idle
    // state.
    move(0, pixelOf(0, *object, 0));
    for (int32_t i = 0; i < Views::kCount; ++i) ASSERT_TRUE(hooked(i));
    host.unload();  // no views-going event
    for (int32_t i = 0; i < Views::kCount; ++i) {
        // Unloading itself must restore the procedures; a window still hooked would send its
        // messages to a plug-in that is gone.
        EXPECT_EQ(platform::getWindowProc(views->view(i).window), Views::hostProcedure()) << i;
        spy->view(i).received.clear();
        // A press after unloading reaches the host exactly once, which shows that the restored
        // procedure is also the one that gets called.
        EXPECT_EQ(views->mouse(i, platform::MsgLButtonDown, 3, 4), Views::kHostAnswer);
        EXPECT_EQ(hostSaw(i, platform::MsgLButtonDown), 1u);
    }
}

}  // namespace
