/*
 * Runs the host's views: it creates their windows, draws the scene's wire-frames into their
 * pictures and answers the plug-in's calls about objects and views. Those calls arrive through
 * plain function pointers, so they find their Views through activeViews, which the constructor
 * sets and the destructor restores. Drawing goes from collectAll, which caches placed frames,
 * through drawWireFrame, which caches their pixels per view, to the scene's own redraw callback,
 * whose lines come back through drawLine. Observers are told of the calls and messages along the
 * way.
 */
#include "host/views/Views.h"

#include <algorithm>
#include <cstring>

#include "host/views/HostWindow.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/views/SceneServices.h"
#include "host/views/WireDrawing.h"
#include "host/views/WireFrame.h"

namespace host {
namespace {

// Set while a Views exists. The functions below test it for null, since a plug-in may keep their
// pointers longer than the views live.
Views* activeViews = nullptr;

constexpr int32_t kFirstViewHandle = 0x5600;
constexpr int32_t kScreenLeft = 40, kScreenTop = 30, kScreenGap = 8;
constexpr uint32_t kBackground = 0x2A2420;
constexpr uint32_t kAxisColour = 0x5A5048;
constexpr uint32_t kWireColour = 0xC8C8C8;
constexpr uint32_t kSelectedWireColour = 0xFFFFFF;
const char* const kViewTitles[Views::kCount] = {"Top (x-y)", "Front (x-z)", "Side (y-z)", "Perspective"};

bool isMouseMessage(uint32_t message) { return message >= 0x0200 && message <= 0x020E; }

platform::LResult OLV_WINDOW_PROC_CALL hostViewProcedure(platform::WindowHandle window, uint32_t message,
                                                         platform::WParam w, platform::LParam l) {
    // A window that belongs to no view, or whose handle is not yet stored in its view, is answered
    // all the same but not reported.
    HostView* view = activeViews != nullptr ? activeViews->viewByWindow(window) : nullptr;
    if (view != nullptr) {
        const ReceivedMessage received{message, w, l};
        activeViews->tell([&](ViewsObserver& o) { o.messageReceived(view->index, received); });
    }
    // Mouse messages get a fixed answer, so a caller can tell that the message came through to the
    // host's procedure.
    if (isMouseMessage(message)) return Views::kHostAnswer;
    return defaultWindowResult(window, message, w, l);
}

// Writes the three arrays and nothing else, so the version the caller put in the record stays as
// it was.
void copyTransform(const Transform& t, ObjectTransform& out) {
    for (int k = 0; k < 3; ++k) {
        out.scale[k] = t.scale[k];
        out.rotation[k] = t.rotation[k];
        out.translation[k] = t.translation[k];
    }
}

// ---- HostSceneServices --------------------------------------------------------------------
int32_t OLV_CALL getObjectTransform(int32_t objectId, ObjectTransform* out) {
    if (activeViews != nullptr) {
        // Observers hear of the request even when it fails below; a null record is reported as
        // version 0.
        const int32_t version = out != nullptr ? out->version : 0;
        activeViews->tell([&](ViewsObserver& o) { o.transformAsked(version); });
    }
    if (out == nullptr) return -1;
    // The host's own objects are searched first, then the foreign ones. Both draw their ids from
    // the same host, so one lookup by id serves the two lists.
    ReferenceHost* host = ReferenceHost::active();
    const Transform* placement = nullptr;
    if (HostObject* object = host != nullptr ? host->find(objectId) : nullptr) placement = &object->transform;
    else if (ForeignObject* other = activeViews != nullptr ? activeViews->foreign(objectId) : nullptr)
        placement = &other->transform;
    if (placement == nullptr) return -1;  // unknown: nothing filled
    copyTransform(*placement, *out);
    if (activeViews != nullptr) activeViews->tell([&](ViewsObserver& o) { o.transformFilled(*out); });
    return 0;
}

int32_t OLV_CALL getObjectInfo(int32_t objectId, ObjectInfo* out) {
    if (out == nullptr) return -1;
    // Told before the lookup, so requests for unknown ids are seen as well; objectInfoFilled
    // follows on success alone.
    if (activeViews != nullptr) activeViews->tell([&](ViewsObserver& o) { o.objectInfoAsked(objectId, *out); });
    ReferenceHost* host = ReferenceHost::active();
    if (HostObject* object = host != nullptr ? host->find(objectId) : nullptr) {
        out->objectKind = ObjectKindPluginObject;
        out->pluginObject = object->pluginObject;
        out->typeDescriptor = &host->objectType();
    } else if (ForeignObject* other = activeViews != nullptr ? activeViews->foreign(objectId) : nullptr) {
        out->objectKind = other->objectKind;
        out->pluginObject = other->pluginObject;
        // A foreign object can be set to show no descriptor, so a caller has to expect null here
        // although the call succeeds.
        out->typeDescriptor = other->withTypeDescriptor ? &other->type : nullptr;
    } else {
        return -1;
    }
    if (activeViews != nullptr) activeViews->tell([&](ViewsObserver& o) { o.objectInfoFilled(*out); });
    return 0;
}

int32_t OLV_CALL redrawViews(int32_t what) {
    if (activeViews == nullptr) return 0;
    // Draws without sending the redraw event, unlike Views::redraw. When called from inside a
    // drawing, render returns at once, yet both observer calls are still made.
    Views* views = activeViews;
    views->tell([&](ViewsObserver& o) { o.redrawAsked(what); });
    views->render();
    views->tell([&](ViewsObserver& o) { o.redrawDone(what); });
    return 0;
}

int32_t OLV_CALL getViewInfo(int32_t viewIndex, ViewInfo* out) {
    if (activeViews == nullptr || out == nullptr || viewIndex < 0 || viewIndex >= Views::kCount) return -1;
    int32_t answer = 0;
    // Read before the record is filled, so observers judge the version the caller wrote.
    const int32_t version = out->version;
    // Every observer is asked, and the first non-zero answer wins. It is returned to the plug-in
    // in place of the view's data, which lets an observer make the call fail.
    activeViews->tell([&](ViewsObserver& o) {
        const int32_t given = o.viewInfoAsked(viewIndex, version);
        if (answer == 0) answer = given;
    });
    if (answer != 0) return answer;
    activeViews->fillViewInfo(viewIndex, *out);
    activeViews->tell([&](ViewsObserver& o) { o.viewInfoFilled(viewIndex, *out); });
    return 0;
}

// ---- the functions of a ViewInfo -----------------------------------------------------------
int32_t OLV_CALL drawLine(int32_t viewHandle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    HostView* view = activeViews != nullptr ? activeViews->viewByHandle(viewHandle) : nullptr;
    if (view == nullptr) return -1;
    const LineCall line{x1, y1, x2, y2, colour};
    // Observers get the coordinates as the plug-in passed them, before the picture clips them.
    activeViews->tell([&](ViewsObserver& o) { o.lineDrawn(view->index, line); });
    view->picture.line(x1, y1, x2, y2, colour);
    return 0;
}

int32_t OLV_CALL screenToWorld(int32_t viewHandle, int32_t x, int32_t y, Vec3Record* out) {
    HostView* view = activeViews != nullptr ? activeViews->viewByHandle(viewHandle) : nullptr;
    if (view == nullptr || out == nullptr) return -1;
    // The rectangle given at creation is the starting value, and the window's present one replaces
    // it when the call fills it in.
    platform::Rect r = view->screenRect;
    platform::getWindowRect(view->window, &r);
    // Takes screen pixels, so the window's corner comes off first: with the window at (40, 30),
    // screen (200, 150) is view pixel (160, 120).
    const Point3 world = view->mapping.toWorld(static_cast<double>(x) - r.left, static_cast<double>(y) - r.top);
    *out = {world[0], world[1], world[2]};
    return 0;
}

int32_t OLV_CALL worldToScreen(int32_t viewHandle, const Vec3Record* world, int32_t* pixelOut) {
    HostView* view = activeViews != nullptr ? activeViews->viewByHandle(viewHandle) : nullptr;
    if (view == nullptr || world == nullptr || pixelOut == nullptr) return -1;
    int32_t x = 0, y = 0;
    // The result counts from the view's own corner; no window position is added. Both values are
    // found before either is written, so a point behind the eye leaves pixelOut untouched.
    if (!roundedPixel(view->mapping, {world->x, world->y, world->z}, x, y)) return -1;
    pixelOut[0] = x;
    pixelOut[1] = y;
    return 0;
}

}  // namespace

// Sets these four pointers and leaves the descriptor's other fields to the caller.
void fillSceneServices(SceneDescriptor& descriptor) {
    descriptor.getObjectTransform = getObjectTransform;
    descriptor.getObjectInfo = getObjectInfo;
    descriptor.redrawViews = redrawViews;
    descriptor.getViewInfo = getViewInfo;
}

// ---- Views ---------------------------------------------------------------------------------
Views* Views::active() { return activeViews; }

platform::WindowProc Views::hostProcedure() { return hostViewProcedure; }

Views::Views(ReferenceHost& host) : owner(host) {
    previousActive = activeViews;
    // Must come before the windows are created and the event is sent, since both can lead back
    // into functions that look for activeViews.
    activeViews = this;
    for (int32_t i = 0; i < kCount; ++i) {
        HostView& v = views[static_cast<size_t>(i)];
        v.index = i;
        v.kind = i;
        // Handles are the index plus a fixed base, so 0 is not a valid handle and an index passed
        // by mistake finds no view.
        v.viewHandle = kFirstViewHandle + i;
        v.mapping.kind = i;
        v.mapping.width = kWidth;
        v.mapping.height = kHeight;
        v.picture.resize(kWidth, kHeight);
        v.picture.fill(kBackground);
        // Two views to a row: indices 0 and 1 on top, 2 and 3 below, with the gap between them.
        const int32_t left = kScreenLeft + (i % 2) * (kWidth + kScreenGap);
        const int32_t top = kScreenTop + (i / 2) * (kHeight + kScreenGap);
        v.screenRect = {left, top, left + kWidth, top + kHeight};
        v.window = platform::createWindow(kViewTitles[i], hostViewProcedure, v.screenRect);
    }
    // The hook holds this object's address, so the destructor has to clear it before the object
    // goes.
    owner.beforeDelete = [this](int32_t id) { objectGoing(id); };
    // Sent last, when every view has its window and picture, because the scene may ask for them
    // while handling it.
    sendEvent(0, SceneEventViewsCreated);
}

Views::~Views() {
    // Sent first, while the windows still exist and the services still answer.
    sendEvent(0, SceneEventViewsGoing);
    owner.beforeDelete = nullptr;
    for (HostView& v : views) {
        platform::destroyWindow(v.window);
        v.window = nullptr;
    }
    // Views may be nested: the inner one hands activity back to the outer. If another has become
    // active since, it is left in place.
    if (activeViews == this) activeViews = previousActive;
}

HostView* Views::viewByHandle(int32_t viewHandle) {
    for (HostView& v : views)
        if (v.viewHandle == viewHandle) return &v;
    return nullptr;
}

HostView* Views::viewByWindow(platform::WindowHandle window) {
    // Without this test a null handle would match a view whose window has already been destroyed.
    if (window == nullptr) return nullptr;
    for (HostView& v : views)
        if (v.window == window) return &v;
    return nullptr;
}

int32_t Views::sendEvent(int32_t objectId, int32_t eventCode) {
    // Returns 0 without a scene or handler, which a caller cannot tell from a handler that
    // answered 0.
    if (!owner.hasScene() || owner.scene().onEvent == nullptr) return 0;
    return owner.scene().onEvent(objectId, eventCode);
}

void Views::select(int32_t objectId) {
    // Stored before the event, so that a redraw asked for by the handler already shows the new
    // selection.
    selectedId = objectId;
    sendEvent(objectId, SceneEventSelection);
}

void Views::objectGoing(int32_t objectId) {
    // The event goes out while the object can still be looked up by its id; the selection is
    // dropped afterwards.
    sendEvent(objectId, SceneEventObjectDeleted);
    if (selectedId == objectId) selectedId = 0;
}

void Views::deleteObject(int32_t objectId) {
    auto it = std::find_if(foreignObjects.begin(), foreignObjects.end(),
                           [&](const std::unique_ptr<ForeignObject>& f) { return f->id == objectId; });
    if (it != foreignObjects.end()) {
        // The owner does not hold foreign objects, so its beforeDelete hook will not run for them
        // and the notice is given here.
        objectGoing(objectId);
        foreignObjects.erase(it);
        return;
    }
    owner.deleteObject(objectId);  // its beforeDelete sends event 1
}

int32_t Views::queryView(int32_t index, int32_t* out) {
    // With no scene or no such function the answer is 0 and out is not written.
    if (!owner.hasScene() || owner.scene().queryView == nullptr) return 0;
    return owner.scene().queryView(view(index).viewHandle, out);
}

platform::LResult Views::mouse(int32_t index, uint32_t message, int32_t x, int32_t y, platform::WParam keys) {
    // Sent through the window, not by a direct call to the host's procedure, so a procedure the
    // plug-in has put on the window takes part. The position is in view pixels.
    return platform::sendMessage(view(index).window, message, keys, platform::packPoint(x, y));
}

// Does not write the version: getViewInfo leaves the caller's, and render sets its own before
// calling.
void Views::fillViewInfo(int32_t index, ViewInfo& out) const {
    const HostView& v = views[static_cast<size_t>(index)];
    out.nWidth = v.mapping.width;
    out.nHeight = v.mapping.height;
    out.viewKind = v.kind;
    out.viewState = v.viewState;
    out.dViewX1 = v.mapping.centre[0];
    out.dViewY1 = v.mapping.centre[1];
    out.dViewZ1 = v.mapping.centre[2];
    out.hWnd = v.window;
    out.viewHandle = v.viewHandle;
    out.drawLine = drawLine;
    out.screenToWorld = screenToWorld;
    out.worldToScreen = worldToScreen;
}

bool Views::pixelOf(int32_t index, const Point3& world, int32_t& x, int32_t& y) const {
    return roundedPixel(views[static_cast<size_t>(index)].mapping, world, x, y);
}

bool Views::controlPointPixel(int32_t index, const HostObject& object, int32_t point, int32_t& x, int32_t& y) {
    const std::optional<BSplineValues> values = currentValues(owner, object);
    // False for an object without readable values, for an index out of range and for a point
    // behind the eye. The stored point is placed by the object's transform before it is projected.
    if (!values || point < 0 || static_cast<size_t>(point) >= values->points.size()) return false;
    return pixelOf(index, placePoint(object.transform, values->points[static_cast<size_t>(point)]), x, y);
}

void Views::fitToScene() {
    // What the host receives of every object: its wire-frame, placed in the world.
    WorldBounds bounds;
    // With no finite point collected, the bounds stay empty and the views keep their mapping.
    for (const Collected* c : collectAll()) bounds.add(c->bounds);
    std::vector<ViewMapping*> mappings;
    for (HostView& v : views) mappings.push_back(&v.mapping);
    fitViews(mappings, bounds);
}

void Views::addObserver(ViewsObserver* observer) { observers.push_back(observer); }

void Views::removeObserver(ViewsObserver* observer) {
    // Removes every entry of this observer, should it have been added twice; an unknown one
    // changes nothing.
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

int32_t Views::addForeignObject(const std::string& typeName, int32_t objectKind) {
    auto other = std::make_unique<ForeignObject>();
    other->id = owner.reserveObjectId();
    other->objectKind = objectKind;
    std::memset(&other->type, 0, sizeof other->type);
    // At most one byte less than the field is copied, and the zeroing above supplies the
    // terminator for a name that is cut.
    std::strncpy(other->type.typeName, typeName.c_str(), sizeof other->type.typeName - 1);
    foreignObjects.push_back(std::move(other));
    return foreignObjects.back()->id;
}

ForeignObject* Views::foreign(int32_t id) {
    for (auto& other : foreignObjects)
        if (other->id == id) return other.get();
    return nullptr;
}

void Views::drawAxes(HostView& view) {
    // Far enough to cross an orthographic view at ordinary scales; Raster::line cuts the rest. The
    // perspective branch shrinks it by 1e-5, so its axes run from -10 to 10.
    const double reach = 1e6;
    const Point3 axisEnds[3][2] = {{{-reach, 0, 0}, {reach, 0, 0}},
                                   {{0, -reach, 0}, {0, reach, 0}},
                                   {{0, 0, -reach}, {0, 0, reach}}};
    for (const auto& ends : axisEnds) {
        int32_t x1, y1, x2, y2;
        if (view.kind == ViewKindPerspective) {
            // A short stretch of each axis: far points of a perspective line may lie behind
            // the eye.
            const Point3 a{ends[0][0] * 1e-5, ends[0][1] * 1e-5, ends[0][2] * 1e-5};
            const Point3 b{ends[1][0] * 1e-5, ends[1][1] * 1e-5, ends[1][2] * 1e-5};
            if (!roundedPixel(view.mapping, a, x1, y1) || !roundedPixel(view.mapping, b, x2, y2)) continue;
        } else if (!roundedPixel(view.mapping, ends[0], x1, y1) || !roundedPixel(view.mapping, ends[1], x2, y2)) {
            continue;
        }
        view.picture.line(x1, y1, x2, y2, kAxisColour);
    }
}

// Returns one frame per host object, in the order of owner.objects(), which render relies on to
// pair them by index. The frames stay owned by this object, and the pointer to a deleted object's
// frame is no longer valid after the next call. Foreign objects have no frame here.
std::vector<Views::Collected*> Views::collectAll() {
    const uint64_t changes = owner.changes();
    std::vector<std::unique_ptr<Collected>> kept;
    std::vector<bool> current;
    // The whole ahead, for progress: the calls of the wire-frames still to collect.
    uint64_t due = 0, done = 0;
    for (const auto& object : owner.objects()) {
        const auto it = std::find_if(collected.begin(), collected.end(), [&](const std::unique_ptr<Collected>& c) {
            // Entries already moved to kept are null by now, hence the test.
            return c != nullptr && c->objectId == object->id;
        });
        // A frame is reused if the owner's change count and the transform's bits are both
        // unchanged. The count covers the whole host, so a change to one object collects all of
        // them again.
        const bool same = it != collected.end() && (*it)->changes == changes &&
                          std::memcmp(&(*it)->transform, &object->transform, sizeof(Transform)) == 0;
        kept.push_back(it != collected.end() ? std::move(*it) : std::make_unique<Collected>());
        current.push_back(same);
        if (!same && progress && owner.objectType().countWireFrame != nullptr) {
            int32_t vectors = 0, edges = 0;
            owner.objectType().countWireFrame(object->pluginObject, &vectors, &edges);
            // A negative count from the plug-in counts as 0 and does not wrap to a huge total.
            due += static_cast<uint64_t>(std::max(vectors, 0)) + static_cast<uint64_t>(std::max(edges, 0));
        }
    }
    collected.clear();  // the frames of objects gone
    for (size_t i = 0; i < kept.size(); ++i) {
        if (current[i]) continue;
        // Collected again into the storage the object's frame had, so that a drag step of a
        // large object does not ask the system for its memory afresh.
        const HostObject& object = *owner.objects()[i];
        Collected& c = *kept[i];
        c.objectId = object.id;
        c.changes = changes;
        c.transform = object.transform;
        // The pixels belong to the old vectors; their storage is kept for the next projection.
        for (Projected& p : c.projected) p.valid = false;
        CallsReceived received;
        // Collecting fills the first half of the progress: 100 of 200 calls gives 0.25. The cap
        // holds it at 0.5 if more calls arrive than were counted.
        if (progress && due > 0)
            received = [&](uint64_t calls) { progress(0.5 * std::min(1.0, static_cast<double>(done + calls) / due)); };
        const Placement placement(object.transform);
        collectWireFrame(owner, object, c.frame, received, &placement, &c.bounds);
        done += c.frame.vectors.size() + c.frame.edges.size();
    }
    collected = std::move(kept);
    std::vector<Collected*> frames;
    for (const auto& c : collected) frames.push_back(c.get());
    return frames;
}

namespace {

// Compares bits, not values: a NaN equals itself and does not force a projection at every redraw,
// while 0.0 and -0.0 count as different.
bool sameBits(const double* a, const double* b, size_t count) { return std::memcmp(a, b, count * sizeof(double)) == 0; }

bool sameMapping(const ViewMapping& a, const ViewMapping& b) {
    return a.kind == b.kind && a.width == b.width && a.height == b.height && sameBits(a.centre.data(), b.centre.data(), 3) &&
           sameBits(&a.pixelsPerUnit, &b.pixelsPerUnit, 1) && sameBits(a.eyeDirection.data(), b.eyeDirection.data(), 3) &&
           sameBits(&a.eyeDistance, &b.eyeDistance, 1);
}

// Each placed vector projected straight to its pixel; the orthographic views see every vector.
template <int32_t Kind>
void project(const ViewProjection& projection, const WireFrame& placed, std::vector<std::array<int32_t, 2>>& pixels,
             std::vector<uint8_t>& visible) {
    const size_t n = placed.vectors.size();
    for (size_t i = 0; i < n; ++i) {
        double px = 0.0, py = 0.0;
        const bool seen = projection.toPixelAs<Kind>(placed.vectors[i], px, py);
        if (Kind != ViewKindPerspective) {
            pixels[i] = {ViewProjection::roundedInt(px), ViewProjection::roundedInt(py)};
        } else {
            // An unseen vector keeps whatever pixel stood there before, so pixels may be read only
            // together with visible. The orthographic kinds do not touch visible, which may then
            // be empty.
            visible[i] = seen;
            if (seen) pixels[i] = {ViewProjection::roundedInt(px), ViewProjection::roundedInt(py)};
        }
    }
}

// Any kind outside the three orthographic ones counts, matching the default branches of the
// projection.
bool isPerspective(const ViewMapping& m) { return m.kind < ViewKindXY || m.kind > ViewKindYZ; }

}  // namespace

void Views::drawWireFrame(HostView& view, Collected& collected, bool keepPixels, uint32_t colour) {
    const WireFrame& placed = collected.frame;
    const size_t n = placed.vectors.size();
    // Draws from the vectors directly and stores no pixels, trading repeated projection for memory
    // in large scenes.
    if (!keepPixels) return drawEdgesThroughWindow(view.picture, placed.edges, view.mapping, placed.vectors, colour);
    Projected& p = collected.projected[static_cast<size_t>(view.index)];
    const bool perspective = isPerspective(view.mapping);
    // The cached pixels serve again while frame and mapping are unchanged, so a change of
    // selection redraws without projecting anew.
    if (!p.valid || !sameMapping(p.mapping, view.mapping)) {
        // Cleared until the work is complete, so that a resize that throws does not leave
        // half-made pixels marked valid.
        p.valid = false;
        p.pixels.resize(n);
        if (perspective) p.visible.resize(n);
        const ViewProjection projection(view.mapping);
        switch (view.mapping.kind) {
            case ViewKindXY: project<ViewKindXY>(projection, placed, p.pixels, p.visible); break;
            case ViewKindXZ: project<ViewKindXZ>(projection, placed, p.pixels, p.visible); break;
            case ViewKindYZ: project<ViewKindYZ>(projection, placed, p.pixels, p.visible); break;
            default: project<ViewKindPerspective>(projection, placed, p.pixels, p.visible); break;
        }
        p.mapping = view.mapping;
        p.valid = true;
    }
    drawListedEdges(view.picture, placed.edges, p.pixels, perspective ? &p.visible : nullptr, colour);
}

void Views::render() {
    if (rendering) return;  // a redraw asked for while drawing is the drawing in progress
    struct Guard {
        bool& flag;
        // Clears the flag on every way out, exceptions included; otherwise one failed drawing
        // would block all later ones.
        ~Guard() { flag = false; }
    } guard{rendering};
    rendering = true;
    tell([](ViewsObserver& o) { o.rendered(); });

    const std::vector<Collected*> frames = collectAll();
    uint64_t pixelBytes = 0;
    // Counts 8 bytes of pixel and 1 of visibility for each vector in each view: a million vectors
    // in four views come to 36,000,000 bytes. All objects share the one limit.
    for (const Collected* c : frames)
        pixelBytes += kCount * c->frame.vectors.size() * (sizeof(std::array<int32_t, 2>) + 1);
    const bool keepPixels = pixelBytes <= keptPixelBytes;
    // Pixels not kept go.
    if (!keepPixels)
        for (Collected* c : frames) c->projected = {};
    for (HostView& view : views) {
        view.picture.fill(kBackground);
        drawAxes(view);
        for (size_t i = 0; i < frames.size(); ++i) {
            // Pairs frames with objects by index, so the list of objects must stay the same until
            // the last view is drawn.
            const bool selected = owner.objects()[i]->id == selectedId;
            drawWireFrame(view, *frames[i], keepPixels, selected ? kSelectedWireColour : kWireColour);
        }
        // Called after the wire-frames, so the lines the plug-in draws lie on top of them.
        if (owner.hasScene() && owner.scene().onViewRedraw != nullptr) {
            ViewInfo info;
            // Zeroed first, so that fields fillViewInfo does not set reach the plug-in as zero.
            std::memset(&info, 0, sizeof info);
            info.version = ViewInfoVersion;
            fillViewInfo(view.index, info);
            tell([&](ViewsObserver& o) { o.viewInfoFilled(view.index, info); });
            owner.scene().onViewRedraw(ViewRedrawPluginDrawing, &info);
        }
        // The views fill the second half in equal steps: 0.625, 0.75, 0.875 and 1.
        if (progress) progress(0.5 + 0.125 * (view.index + 1));
    }
}

void Views::redraw() {
    render();
    // The event follows the finished drawing, so the pictures are up to date when the scene
    // handles it.
    sendEvent(0, SceneEventRedraw);
}

}  // namespace host
