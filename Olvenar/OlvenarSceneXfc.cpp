#include "Olvenar/OlvenarSceneXfc.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "MFCRecords.h"
#include "MFCTextFormat.h"
#include "Olvenar/ObjectPlacement.h"
#include "Olvenar/OlvenarObject.h"
#include "Olvenar/OlvenarObjectXfc.h"
#include "Olvenar/SceneViewWindow.h"
#include "platform/Platform.h"

namespace olvenar {

const uint8_t kSceneIdentifier[8] = {0xF8, 0x3E, 0x5A, 0x40, 0x9C, 0x9A, 0x6E, 0x1C};

namespace {

OlvenarSceneXfc* panelScene = nullptr;

constexpr uint32_t kMarkerColour = 0x00FF00;
constexpr int32_t kMarkerHalf = 5;
const char kTypeName[] = "BSpline";

void traceNumber(const char* format, int32_t value) {
    char line[32];
    mfc::formatText(line, sizeof line, format, static_cast<int>(value));
    platform::debugOutput(line);
}

// v + d without overflow: a point far outside the view still draws a (clipped) marker.
int32_t shifted(int32_t v, int32_t d) {
    const int64_t r = int64_t{v} + d;
    return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r);
}

// An object of this plug-in's own type: the descriptor carries this plug-in's object-type
// identifier (another plug-in's type of the same name is not ours to cast) and the type name,
// exact and case-sensitive, on the terminated text of the 32-byte field.
bool isOwnType(const ObjectTypeDescriptor* type) {
    return type != nullptr && std::memcmp(type->extensionId, kObjectTypeIdentifier, sizeof type->extensionId) == 0 &&
           std::strncmp(type->typeName, kTypeName, sizeof type->typeName) == 0;
}

}  // namespace

OlvenarSceneXfc::OlvenarSceneXfc() : MFCSceneExtension(kSceneIdentifier) {
    installAsCurrent();
    initialise();
}

OlvenarSceneXfc::~OlvenarSceneXfc() {
    // The host should have sent SceneEventViewsGoing; if not, no host window may keep a procedure that
    // leaves with this library.
    for (int32_t i = 0; i < kViewCount; ++i) releaseViewWindow(i);
    if (panelScene == this) panelScene = nullptr;
}

void OlvenarSceneXfc::initialise() {
    trackedObject = nullptr;
    panelScene = this;
}

OlvenarSceneXfc* OlvenarSceneXfc::instance() { return panelScene; }

int OlvenarSceneXfc::fillInterface(void* record) {
    int result = acceptDescriptor(record);
    if (result != 0) return result;
    writeCallbacks(static_cast<SceneDescriptor*>(record));
    return 0;
}

// ---- host services ------------------------------------------------------------------------
int32_t OlvenarSceneXfc::getObjectTransform(int32_t objectId, ObjectTransform* out) {
    SceneDescriptor* d = descriptor();
    if (d == nullptr || d->getObjectTransform == nullptr) return ErrNoHostFunction;
    return d->getObjectTransform(objectId, out);
}

int32_t OlvenarSceneXfc::getObjectInfo(int32_t objectId, ObjectInfo* out) {
    SceneDescriptor* d = descriptor();
    if (d == nullptr || d->getObjectInfo == nullptr) return ErrNoHostFunction;
    return d->getObjectInfo(objectId, out);
}

void OlvenarSceneXfc::redrawViews(int32_t what) {
    SceneDescriptor* d = descriptor();
    if (d != nullptr && d->redrawViews != nullptr) d->redrawViews(what);
}

int32_t OlvenarSceneXfc::getViewInfo(int32_t viewIndex, ViewInfo* out) {
    SceneDescriptor* d = descriptor();
    if (d == nullptr || d->getViewInfo == nullptr) return ErrNoHostFunction;
    return d->getViewInfo(viewIndex, out);
}

// ---- events -------------------------------------------------------------------------------
int32_t OlvenarSceneXfc::onEvent(int32_t objectId, int32_t eventCode) noexcept {
    traceNumber("Event code:%d\n", eventCode);
    try {
        switch (eventCode) {
            case SceneEventObjectDeleted: objectDeleted(objectId); break;
            case SceneEventSelection: selectionChanged(objectId); break;
            case SceneEventRedraw: redrawRequested(); break;
            case SceneEventViewsCreated: viewsCreated(); break;
            case SceneEventViewsGoing: viewsGoing(); break;
            default: break;
        }
    } catch (...) {
        // Nothing unwinds into the host; a failed allocation only skips the rest of the event.
    }
    return 0;
}

void OlvenarSceneXfc::objectDeleted(int32_t objectId) {
    platform::debugOutput("Deleting object\n");
    if (objectId != trackedObjectId) return;
    trackedObjectId = 0;
    trackedObject = nullptr;
    for (SceneViewWindow* window : viewWindows)
        if (window != nullptr) window->forgetObject();
}

void OlvenarSceneXfc::forgetObject(const MFCPluginObject* object) {
    if (object == nullptr) return;
    if (static_cast<const MFCPluginObject*>(trackedObject) == object) {
        trackedObjectId = 0;
        trackedObject = nullptr;
    }
    for (SceneViewWindow* window : viewWindows)
        if (window != nullptr && static_cast<const MFCPluginObject*>(window->object) == object) window->forgetObject();
}

void OlvenarSceneXfc::selectionChanged(int32_t objectId) {
    ObjectInfo info;
    mfc::prepareObjectInfo(info);
    traceNumber("%d\n", objectId);
    bool match = false, changed = false;
    if (objectId != 0) {
        getObjectInfo(objectId, &info);
        if (info.objectKind == ObjectKindPluginObject && isOwnType(info.typeDescriptor)) {
            // Hover and drag belonged to the previous object (a deleted one's windows were
            // cleared when it went).
            changed = trackedObjectId != 0 && trackedObjectId != objectId;
            trackedObject = static_cast<OlvenarObject*>(static_cast<MFCPluginObject*>(info.pluginObject));
            trackedObjectId = objectId;
            match = true;
        }
    }
    // Without a match the last "BSpline" object stays tracked (its markers stay), but no view
    // edits it.
    for (SceneViewWindow* window : viewWindows) {
        if (window == nullptr) continue;
        if (match) {
            if (changed) window->clearEditing();
            window->setObjectId(trackedObjectId);
            window->setObject(trackedObject);
        } else {
            window->setObjectId(-1);
            window->overPoint = false;
        }
    }
}

bool OlvenarSceneXfc::markersShown() const {
    return trackedObject != nullptr && trackedObject->getShowControlPoints() != 0;
}

void OlvenarSceneXfc::redrawRequested() {
    if (!markersShown()) return;
    redrawViews(ChangeCodeObjectChanged);
    for (int32_t i = 0; i < kViewCount; ++i) drawControlPoints(nullptr, i);
}

void OlvenarSceneXfc::viewsCreated() {
    ViewInfo view = blankViewInfo();
    for (int32_t i = 0; i < kViewCount; ++i) {
        // A window object whose host window has gone holds nothing: its slot is free again.
        if (viewWindows[i] != nullptr && viewWindows[i]->handle() == nullptr) releaseViewWindow(i);
        if (viewWindows[i] != nullptr) continue;
        if (getViewInfo(i, &view) != 0 || view.hWnd == nullptr) continue;
        // Owned here until it is hooked: a subclassing that fails, or runs out of memory, frees it.
        std::unique_ptr<SceneViewWindow> window(new (std::nothrow) SceneViewWindow());
        if (window == nullptr) continue;
        // A handle that names no live window fails here like any failed subclassing.
        if (!window->subclassWindow(view.hWnd)) continue;
        window->setOwner(this);
        window->setViewHandle(view.viewHandle);
        viewWindows[i] = window.release();
    }
}

void OlvenarSceneXfc::viewsGoing() {
    for (int32_t i = 0; i < kViewCount; ++i) {
        ViewInfo view = blankViewInfo();
        if (getViewInfo(i, &view) != 0 || view.hWnd == nullptr || viewWindows[i] == nullptr) continue;
        SceneViewWindow* window = viewWindows[i];
        if (window->handle() == nullptr || window->unsubclassWindow()) releaseViewWindow(i);
    }
}

void OlvenarSceneXfc::releaseViewWindow(int32_t index) {
    SceneViewWindow* window = viewWindows[index];
    if (window == nullptr) return;
    viewWindows[index] = nullptr;
    window->unsubclassWindow();
    delete window;
}

// ---- drawing and queries ------------------------------------------------------------------
int32_t OlvenarSceneXfc::onViewRedraw(int32_t redrawCode, ViewInfo* view) noexcept {
    if (view == nullptr || view->viewKind == ViewKindPerspective || redrawCode != ViewRedrawPluginDrawing) return 0;
    if (!markersShown()) return 0;
    try {
        drawControlPoints(view, 0);
    } catch (...) {
    }
    return 0;
}

void OlvenarSceneXfc::drawControlPoints(ViewInfo* view, int32_t viewIndex) {
    ViewInfo fetched;
    if (view == nullptr) {
        fetched = blankViewInfo();
        if (getViewInfo(viewIndex, &fetched) != 0 || fetched.viewKind == ViewKindPerspective) return;
        view = &fetched;
    }
    if (trackedObject == nullptr) return;
    const int32_t n = trackedObject->getPointCount();
    ObjectTransform transform = blankObjectTransform();
    getObjectTransform(trackedObjectId, &transform);
    std::vector<Vec3> points(static_cast<size_t>(n > 0 ? n : 0));
    for (int32_t i = 0; i < n; ++i) points[static_cast<size_t>(i)] = trackedObject->getPoint(i);
    const int32_t h = kMarkerHalf;
    const WorldPlacement place(transform);
    for (const Vec3& point : points) {
        int32_t x = 0, y = 0;
        if (!viewPixel(*view, place(point), x, y)) return;
        const int32_t left = shifted(x, -h), right = shifted(x, h), top = shifted(y, -h), bottom = shifted(y, h);
        viewDrawLine(*view, left, top, left, bottom, kMarkerColour);
        viewDrawLine(*view, left, bottom, right, bottom, kMarkerColour);
        viewDrawLine(*view, right, bottom, right, top, kMarkerColour);
        viewDrawLine(*view, right, top, left, top, kMarkerColour);
    }
}

int32_t OlvenarSceneXfc::queryView(int32_t viewHandle, int32_t* out) noexcept {
    int32_t result = QueryViewNothing;
    for (SceneViewWindow* window : viewWindows) {
        if (window == nullptr || window->viewHandle != viewHandle) continue;
        if (trackedObject != nullptr && window->overPoint) {
            if (out != nullptr) *out = QueryViewOverPointValue;
            result = QueryViewOverPoint;
        }
    }
    return result;
}

}  // namespace olvenar
