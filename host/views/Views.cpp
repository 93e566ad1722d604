#include "host/views/Views.h"

#include <algorithm>
#include <cstring>

#include "host/views/HostWindow.h"
#include "host/bspline/ObjectFromJson.h"
#include "host/views/SceneServices.h"
#include "host/views/WireFrame.h"

namespace host {
namespace {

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
    HostView* view = activeViews != nullptr ? activeViews->viewByWindow(window) : nullptr;
    if (view != nullptr) view->received.push_back({message, w, l});
    if (isMouseMessage(message)) return Views::kHostAnswer;
    return defaultWindowResult(window, message, w, l);
}

void copyTransform(const Transform& t, ObjectTransform& out) {
    for (int k = 0; k < 3; ++k) {
        out.scale[k] = t.scale[k];
        out.rotation[k] = t.rotation[k];
        out.translation[k] = t.translation[k];
    }
}

// ---- HostSceneServices --------------------------------------------------------------------
int32_t OLV_CALL getObjectTransform(int32_t objectId, ObjectTransform* out) {
    if (activeViews != nullptr) activeViews->transformVersions.push_back(out != nullptr ? out->version : 0);
    if (out == nullptr) return -1;
    ReferenceHost* host = ReferenceHost::active();
    const Transform* placement = nullptr;
    if (HostObject* object = host != nullptr ? host->find(objectId) : nullptr) placement = &object->transform;
    else if (ForeignObject* other = activeViews != nullptr ? activeViews->foreign(objectId) : nullptr)
        placement = &other->transform;
    if (placement == nullptr) return -1;  // unknown: nothing filled
    copyTransform(*placement, *out);
    if (activeViews != nullptr && activeViews->adjustTransform) activeViews->adjustTransform(*out);
    return 0;
}

int32_t OLV_CALL getObjectInfo(int32_t objectId, ObjectInfo* out) {
    if (out == nullptr) return -1;
    if (activeViews != nullptr) {
        ObjectInfoRequest request;
        request.objectId = objectId;
        request.address = out;
        const auto* bytes = reinterpret_cast<const uint8_t*>(out);
        request.bytes.assign(bytes, bytes + sizeof(ObjectInfo));
        activeViews->objectInfoRequests.push_back(std::move(request));
    }
    ReferenceHost* host = ReferenceHost::active();
    if (HostObject* object = host != nullptr ? host->find(objectId) : nullptr) {
        out->objectKind = ObjectKindPluginObject;
        out->pluginObject = object->pluginObject;
        out->typeDescriptor = &host->objectType();
    } else if (ForeignObject* other = activeViews != nullptr ? activeViews->foreign(objectId) : nullptr) {
        out->objectKind = other->objectKind;
        out->pluginObject = other->pluginObject;
        out->typeDescriptor = other->withTypeDescriptor ? &other->type : nullptr;
    } else {
        return -1;
    }
    if (activeViews != nullptr && activeViews->adjustObjectInfo) activeViews->adjustObjectInfo(*out);
    return 0;
}

int32_t OLV_CALL redrawViews(int32_t what) {
    if (activeViews == nullptr) return 0;
    Views* views = activeViews;
    views->redrawRequests.push_back(what);
    if (views->beforeRedraw) views->beforeRedraw(what);
    views->render();
    if (views->afterRedraw) views->afterRedraw(what);
    return 0;
}

int32_t OLV_CALL getViewInfo(int32_t viewIndex, ViewInfo* out) {
    if (activeViews == nullptr || out == nullptr || viewIndex < 0 || viewIndex >= Views::kCount) return -1;
    activeViews->viewInfoVersions.push_back(out->version);
    HostView& view = activeViews->view(viewIndex);
    if (view.infoResult != 0) return view.infoResult;
    activeViews->fillViewInfo(viewIndex, *out);
    if (view.adjustInfo) view.adjustInfo(*out);
    return 0;
}

// ---- the functions of a ViewInfo -----------------------------------------------------------
int32_t OLV_CALL drawLine(int32_t viewHandle, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    HostView* view = activeViews != nullptr ? activeViews->viewByHandle(viewHandle) : nullptr;
    if (view == nullptr) return -1;
    view->lines.push_back({x1, y1, x2, y2, colour});
    view->picture.line(x1, y1, x2, y2, colour);
    return 0;
}

int32_t OLV_CALL screenToWorld(int32_t viewHandle, int32_t x, int32_t y, Vec3Record* out) {
    HostView* view = activeViews != nullptr ? activeViews->viewByHandle(viewHandle) : nullptr;
    if (view == nullptr || out == nullptr) return -1;
    platform::Rect r = view->screenRect;
    platform::getWindowRect(view->window, &r);
    const Point3 world = view->mapping.toWorld(static_cast<double>(x) - r.left, static_cast<double>(y) - r.top);
    *out = {world[0], world[1], world[2]};
    return 0;
}

int32_t OLV_CALL worldToScreen(int32_t viewHandle, const Vec3Record* world, int32_t* pixelOut) {
    HostView* view = activeViews != nullptr ? activeViews->viewByHandle(viewHandle) : nullptr;
    if (view == nullptr || world == nullptr || pixelOut == nullptr) return -1;
    int32_t x = 0, y = 0;
    if (!roundedPixel(view->mapping, {world->x, world->y, world->z}, x, y)) return -1;
    pixelOut[0] = x;
    pixelOut[1] = y;
    return 0;
}

}  // namespace

void fillSceneServices(SceneDescriptor& descriptor) {
    descriptor.getObjectTransform = getObjectTransform;
    descriptor.getObjectInfo = getObjectInfo;
    descriptor.redrawViews = redrawViews;
    descriptor.getViewInfo = getViewInfo;
}

std::vector<ReceivedMessage> HostView::mouseMessages() const {
    std::vector<ReceivedMessage> mouse;
    for (const ReceivedMessage& m : received)
        if (isMouseMessage(m.message)) mouse.push_back(m);
    return mouse;
}

// ---- Views ---------------------------------------------------------------------------------
Views* Views::active() { return activeViews; }

platform::WindowProc Views::hostProcedure() { return hostViewProcedure; }

Views::Views(ReferenceHost& host) : owner(host) {
    previousActive = activeViews;
    activeViews = this;
    for (int32_t i = 0; i < kCount; ++i) {
        HostView& v = views[static_cast<size_t>(i)];
        v.index = i;
        v.kind = i;
        v.viewHandle = kFirstViewHandle + i;
        v.mapping.kind = i;
        v.mapping.width = kWidth;
        v.mapping.height = kHeight;
        v.picture.resize(kWidth, kHeight);
        v.picture.fill(kBackground);
        const int32_t left = kScreenLeft + (i % 2) * (kWidth + kScreenGap);
        const int32_t top = kScreenTop + (i / 2) * (kHeight + kScreenGap);
        v.screenRect = {left, top, left + kWidth, top + kHeight};
        v.window = platform::createWindow(kViewTitles[i], hostViewProcedure, v.screenRect);
    }
    owner.beforeDelete = [this](int32_t id) { objectGoing(id); };
    sendEvent(0, SceneEventViewsCreated);
}

Views::~Views() {
    sendEvent(0, SceneEventViewsGoing);
    owner.beforeDelete = nullptr;
    for (HostView& v : views) {
        platform::destroyWindow(v.window);
        v.window = nullptr;
    }
    if (activeViews == this) activeViews = previousActive;
}

HostView* Views::viewByHandle(int32_t viewHandle) {
    for (HostView& v : views)
        if (v.viewHandle == viewHandle) return &v;
    return nullptr;
}

HostView* Views::viewByWindow(platform::WindowHandle window) {
    if (window == nullptr) return nullptr;
    for (HostView& v : views)
        if (v.window == window) return &v;
    return nullptr;
}

int32_t Views::sendEvent(int32_t objectId, int32_t eventCode) {
    if (!owner.hasScene() || owner.scene().onEvent == nullptr) return 0;
    return owner.scene().onEvent(objectId, eventCode);
}

void Views::select(int32_t objectId) {
    selectedId = objectId;
    sendEvent(objectId, SceneEventSelection);
}

void Views::objectGoing(int32_t objectId) {
    sendEvent(objectId, SceneEventObjectDeleted);
    if (selectedId == objectId) selectedId = 0;
}

void Views::deleteObject(int32_t objectId) {
    auto it = std::find_if(foreignObjects.begin(), foreignObjects.end(),
                           [&](const std::unique_ptr<ForeignObject>& f) { return f->id == objectId; });
    if (it != foreignObjects.end()) {
        objectGoing(objectId);
        foreignObjects.erase(it);
        return;
    }
    owner.deleteObject(objectId);  // its beforeDelete sends event 1
}

int32_t Views::queryView(int32_t index, int32_t* out) {
    if (!owner.hasScene() || owner.scene().queryView == nullptr) return 0;
    return owner.scene().queryView(view(index).viewHandle, out);
}

platform::LResult Views::mouse(int32_t index, uint32_t message, int32_t x, int32_t y, platform::WParam keys) {
    return platform::sendMessage(view(index).window, message, keys, platform::packPoint(x, y));
}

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
    if (!values || point < 0 || static_cast<size_t>(point) >= values->points.size()) return false;
    return pixelOf(index, placePoint(object.transform, values->points[static_cast<size_t>(point)]), x, y);
}

void Views::fitToScene() {
    std::vector<Point3> points;
    for (const auto& object : owner.objects()) {
        if (const std::optional<BSplineValues> values = currentValues(owner, *object))
            for (const auto& p : values->points) points.push_back(placePoint(object->transform, p));
        for (const auto& v : collectWireFrame(owner, *object).vectors)
            points.push_back(placePoint(object->transform, v));
    }
    std::vector<ViewMapping*> mappings;
    for (HostView& v : views) mappings.push_back(&v.mapping);
    fitViews(mappings, points);
}

int32_t Views::addForeignObject(const std::string& typeName, int32_t objectKind) {
    auto other = std::make_unique<ForeignObject>();
    other->id = owner.reserveObjectId();
    other->objectKind = objectKind;
    std::memset(&other->type, 0, sizeof other->type);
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

void Views::render() {
    if (rendering) return;  // a redraw asked for while drawing is the drawing in progress
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{rendering};
    rendering = true;
    ++renderCount;

    struct Placed {
        std::vector<Point3> vectors;
        std::vector<std::array<int32_t, 2>> edges;
        uint32_t colour;
    };
    std::vector<Placed> placed;
    for (const auto& object : owner.objects()) {
        WireFrame frame = collectWireFrame(owner, *object);
        Placed p;
        for (const auto& v : frame.vectors) p.vectors.push_back(placePoint(object->transform, v));
        p.edges = std::move(frame.edges);
        p.colour = object->id == selectedId ? kSelectedWireColour : kWireColour;
        placed.push_back(std::move(p));
    }
    for (HostView& view : views) {
        view.picture.fill(kBackground);
        drawAxes(view);
        for (const Placed& p : placed) {
            std::vector<std::array<int32_t, 2>> pixels(p.vectors.size());
            std::vector<bool> visible(p.vectors.size());
            for (size_t i = 0; i < p.vectors.size(); ++i)
                visible[i] = roundedPixel(view.mapping, p.vectors[i], pixels[i][0], pixels[i][1]);
            for (const auto& e : p.edges) {
                if (e[0] < 0 || e[1] < 0 || static_cast<size_t>(e[0]) >= pixels.size() ||
                    static_cast<size_t>(e[1]) >= pixels.size())
                    continue;
                const size_t a = static_cast<size_t>(e[0]), b = static_cast<size_t>(e[1]);
                if (visible[a] && visible[b])
                    view.picture.line(pixels[a][0], pixels[a][1], pixels[b][0], pixels[b][1], p.colour);
            }
        }
        if (owner.hasScene() && owner.scene().onViewRedraw != nullptr) {
            ViewInfo info;
            std::memset(&info, 0, sizeof info);
            info.version = ViewInfoVersion;
            fillViewInfo(view.index, info);
            if (view.adjustInfo) view.adjustInfo(info);
            owner.scene().onViewRedraw(ViewRedrawPluginDrawing, &info);
        }
    }
}

void Views::redraw() {
    render();
    sendEvent(0, SceneEventRedraw);
}

}  // namespace host
