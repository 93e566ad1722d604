// The reference host's four views over the objects of a ReferenceHost, with the scene events
// it sends to the plug-in and the scene services behind them.
//
// Each view is a real window of the platform backend whose procedure is the host's own (its
// observers are told of every message that reaches it, so that one can tell what the plug-in
// passed on), a
// world↔pixel mapping (host/views/ViewMapping.h), a picture, and a `viewHandle` naming it towards
// the plug-in. Views of kind 0, 1, 2, 3 are x-y, x-z, y-z (y to the left) and perspective.
//
// Pixel convention: worldToScreen gives view pixels, (0, 0) at the view's top-left corner, the
// coordinates that the views' mouse messages carry and that drawLine takes. screenToWorld takes
// screen pixels, as the plug-in reads them from the window's rectangle: view pixel = screen
// pixel − the window's top-left corner on the screen. So screenToWorld of the window's corners
// is the world position of the view's corners.
//
// Each object's wire-frame is collected once while the host knows of no change to it (its
// change count and the object's transform), placed in the world as it comes, and each view's
// pixels of it are kept for the next redraw while they are small enough (keptPixelBytes).
//
// Events, in the order the real host sends them: 7 once the views exist (construction), 2 on
// selection (select), 4 on a redraw (redraw, after the views were drawn), 1 before an object is
// deleted (any deletion in the ReferenceHost, or deleteObject), 8 before the views go
// (destruction). One Views is active per process: the services reach the latest one.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MFCInterface.h"
#include "host/views/Raster.h"
#include "host/plugin/ReferenceHost.h"
#include "host/views/ViewMapping.h"
#include "host/views/WireFrame.h"
#include "platform/NonCopyable.h"
#include "platform/Platform.h"

namespace host {

struct ReceivedMessage {
    uint32_t message = 0;
    platform::WParam w = 0;
    platform::LParam l = 0;
};

// One drawLine call of the plug-in.
struct LineCall {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t colour = 0;
    bool operator==(const LineCall& o) const {
        return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2 && colour == o.colour;
    }
};

struct HostView {
    int32_t index = 0;
    int32_t kind = ViewKindXY;
    int32_t viewHandle = 0;
    int32_t viewState = 0;  // a drag cannot start while it is 1 or 2
    platform::WindowHandle window = nullptr;
    platform::Rect screenRect;
    ViewMapping mapping;
    Raster picture;
};

// Whoever watches the views (the panel, a test) is told what they do and what the plug-in asks
// of them; a hook may change a record after the host filled it, as another host might fill it.
class ViewsObserver {
public:
    virtual ~ViewsObserver() = default;
    // A redrawViews call of the plug-in, before the views are drawn and once they are.
    virtual void redrawAsked(int32_t /*what*/) {}
    virtual void redrawDone(int32_t /*what*/) {}
    // Each drawing of the views (render).
    virtual void rendered() {}
    // getObjectTransform: the version its caller set, and the record once the host filled it.
    virtual void transformAsked(int32_t /*version*/) {}
    virtual void transformFilled(ObjectTransform& /*record*/) {}
    // getObjectInfo: the record as its caller prepared it, and once the host filled it.
    virtual void objectInfoAsked(int32_t /*objectId*/, const ObjectInfo& /*prepared*/) {}
    virtual void objectInfoFilled(ObjectInfo& /*record*/) {}
    // getViewInfo of a view: the version its caller set; an answer other than 0 is given to the
    // plug-in instead, with the record left as it was.
    virtual int32_t viewInfoAsked(int32_t /*view*/, int32_t /*version*/) { return 0; }
    // The record of a view once the host filled it, for getViewInfo and for onViewRedraw.
    virtual void viewInfoFilled(int32_t /*view*/, ViewInfo& /*record*/) {}
    // A message that reached the host's own procedure of a view window.
    virtual void messageReceived(int32_t /*view*/, const ReceivedMessage& /*message*/) {}
    // A drawLine call of the plug-in in a view.
    virtual void lineDrawn(int32_t /*view*/, const LineCall& /*line*/) {}
};

// A scene object that is not one of the ReferenceHost's: what getObjectInfo says about it is up
// to the test (it may even name a plug-in object under another type name).
struct ForeignObject {
    int32_t id = 0;
    int32_t objectKind = ObjectKindPluginObject;
    ObjectTypeDescriptor type{};  // typeName is what the plug-in compares
    bool withTypeDescriptor = true;
    void* pluginObject = nullptr;
    Transform transform;
};

class Views : private platform::NonCopyable {
public:
    static constexpr int32_t kCount = SceneViewCount;
    static constexpr int32_t kWidth = 320, kHeight = 240;
    // What the host's procedure answers to a mouse message.
    static constexpr platform::LResult kHostAnswer = 0x4F56;

    // Creates the four view windows, then sends event 7.
    explicit Views(ReferenceHost& host);
    // Sends event 8 (while the plug-in is loaded), then destroys the windows.
    ~Views();

    static Views* active();
    // The host's own procedure of every view window.
    static platform::WindowProc hostProcedure();

    ReferenceHost& host() { return owner; }
    HostView& view(int32_t index) { return views[static_cast<size_t>(index)]; }
    const HostView& view(int32_t index) const { return views[static_cast<size_t>(index)]; }
    HostView* viewByHandle(int32_t viewHandle);
    HostView* viewByWindow(platform::WindowHandle window);

    // ---- events: the plug-in's onEvent result, or 0 when no scene extension answers
    int32_t sendEvent(int32_t objectId, int32_t eventCode);
    void select(int32_t objectId);  // event 2; 0 selects nothing
    int32_t selected() const { return selectedId; }
    // Event 1, then the object goes (a plug-in object through the ReferenceHost).
    void deleteObject(int32_t objectId);
    // What redrawViews does: every view drawn afresh (wire-frames placed by their transforms),
    // each followed by onViewRedraw(ViewRedrawPluginDrawing, view) for the plug-in's markers.
    void render();
    // render, then event 4.
    void redraw();
    // The plug-in's queryView for a view; 0 when no scene extension answers.
    int32_t queryView(int32_t index, int32_t* out);

    // Sends a mouse message at view pixel (x, y) to the view's window; the window's answer.
    platform::LResult mouse(int32_t index, uint32_t message, int32_t x, int32_t y, platform::WParam keys = 0);

    // ---- mapping
    bool pixelOf(int32_t index, const Point3& world, int32_t& x, int32_t& y) const;
    // Where control point `point` of the object is drawn in the view; false when it has none.
    bool controlPointPixel(int32_t index, const HostObject& object, int32_t point, int32_t& x, int32_t& y);
    // One scale and centre for all views that show every object's wire-frame, as the host receives it.
    void fitToScene();
    // The record getViewInfo fills for the view (the caller's version is kept), before any
    // observer sees it.
    void fillViewInfo(int32_t index, ViewInfo& out) const;

    // ---- scene objects of other types
    int32_t addForeignObject(const std::string& typeName, int32_t objectKind = ObjectKindPluginObject);
    ForeignObject* foreign(int32_t id);

    // ---- who watches: told in the order they were added
    void addObserver(ViewsObserver* observer);
    void removeObserver(ViewsObserver* observer);
    // Each observer in turn.
    template <typename Tell>
    void tell(Tell&& what) {
        for (ViewsObserver* o : observers) what(*o);
    }

    // Told, while a large wire-frame comes in or the views are drawn, how much of the work is
    // done: from 0 to 1 (the wire-frames' counts give the whole ahead).
    std::function<void(double done)> progress;
    // The most the views keep of the wire-frames' pixels for the next redraw, all objects
    // together; beyond it each view works out the pixels anew as it draws the edges.
    uint64_t keptPixelBytes = uint64_t{128} << 20;

private:
    // An object's wire-frame as collected when the host last knew of a change, placed in the
    // world by the object's transform then.
    // The pixels of a wire-frame's vectors in one view, as that view's mapping put them.
    struct Projected {
        bool valid = false;
        ViewMapping mapping;
        std::vector<std::array<int32_t, 2>> pixels;
        std::vector<uint8_t> visible;  // in the perspective view only
    };
    struct Collected {
        int32_t objectId = 0;
        uint64_t changes = 0;
        Transform transform;
        WireFrame frame;
        WorldBounds bounds;  // of the frame's finite vectors
        // Kept for the next redraw while every object's together stay within keptPixelBytes.
        std::array<Projected, kCount> projected;
    };
    // The wire-frame of every object, collected again only after a change; in object order.
    std::vector<Collected*> collectAll();
    void drawWireFrame(HostView& view, Collected& collected, bool keepPixels, uint32_t colour);
    void objectGoing(int32_t objectId);
    void drawAxes(HostView& view);

    ReferenceHost& owner;
    std::array<HostView, kCount> views;
    std::vector<std::unique_ptr<ForeignObject>> foreignObjects;
    std::vector<ViewsObserver*> observers;
    std::vector<std::unique_ptr<Collected>> collected;
    int32_t selectedId = 0;
    bool rendering = false;
    Views* previousActive = nullptr;
};

}  // namespace host
