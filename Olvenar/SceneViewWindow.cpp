#include "Olvenar/SceneViewWindow.h"

#include <cmath>
#include <limits>

#include "Olvenar/ObjectPlacement.h"
#include "Olvenar/OlvenarObject.h"
#include "Olvenar/OlvenarSceneXfc.h"

namespace olvenar {
namespace {

constexpr int64_t kHoverReach = 5;  // the hover square is 11 × 11 pixels, edges included
constexpr platform::WParam kLeftButtonHeld = 0x0001;  // key-state flag of a mouse message

}  // namespace

void SceneViewWindow::forgetObject() {
    objectId = 0;
    object = nullptr;
    clearEditing();
}

void SceneViewWindow::clearEditing() {
    overPoint = false;
    button = false;
    coorIndex = -1;
}

platform::LResult SceneViewWindow::windowProc(uint32_t message, platform::WParam w, platform::LParam l) {
    switch (message) {
        case platform::MsgMouseMove: return onMouseMove(w, l);
        case platform::MsgLButtonDown: return onLeftButtonDown(w, l);
        case platform::MsgLButtonUp: return onLeftButtonUp(w, l);
        case platform::MsgRButtonDown: return onRightButtonDown(w, l);
        default: return defaultProc(message, w, l);
    }
}

template <class Visit>
void SceneViewWindow::forEachOwnView(Visit visit) {
    if (owner == nullptr || handle() == nullptr) return;
    for (int32_t i = 0; i < OlvenarSceneXfc::kViewCount; ++i) {
        ViewInfo view = blankViewInfo();
        if (owner->getViewInfo(i, &view) != 0) continue;
        if (view.viewKind == ViewKindPerspective || view.hWnd != handle()) continue;
        visit(view);
    }
}

ObjectTransform SceneViewWindow::objectTransform() {
    ObjectTransform transform = blankObjectTransform();
    owner->getObjectTransform(objectId, &transform);
    return transform;
}

platform::LResult SceneViewWindow::onMouseMove(platform::WParam w, platform::LParam l) {
    // The mouse is not captured: a release outside the view never arrives. A move without the
    // left button ends the drag there, as the release would have, and moves nothing.
    if (button && (w & kLeftButtonHeld) == 0) {
        button = false;
        if (object != nullptr) object->notifyChanged(ChangeCodeObjectChanged);
    }
    if (objectId > 0) {
        forEachOwnView([&](const ViewInfo& view) {
            const int32_t mx = platform::pointX(l), my = platform::pointY(l);
            const ObjectTransform transform = objectTransform();
            if (button && coorIndex >= 0)
                dragStep(view, transform, mx, my);
            else
                hoverTest(view, transform, mx, my);
        });
    }
    return defaultProc(platform::MsgMouseMove, w, l);
}

void SceneViewWindow::hoverTest(const ViewInfo& view, const ObjectTransform& transform, int32_t mx, int32_t my) {
    overPoint = false;
    coorIndex = -1;
    cachedPointCount = object != nullptr ? object->getPointCount() : 0;
    const WorldPlacement place(transform);
    for (int32_t j = 0; j < cachedPointCount; ++j) {
        int32_t px = 0, py = 0;
        if (!viewPixel(view, place(object->getPoint(j)), px, py)) return;
        const int64_t dx = int64_t{mx} - px, dy = int64_t{my} - py;
        if (dx >= -kHoverReach && dx <= kHoverReach && dy >= -kHoverReach && dy <= kHoverReach) {
            overPoint = true;
            coorIndex = j;
            return;
        }
    }
}

namespace {
// extent / span as IEEE division gives it, without dividing by zero: a view whose corners map to
// one world point has no finite ratio.
double pixelsPerUnit(double extent, double span) {
    if (span != 0.0) return extent / span;
    if (extent == 0.0 || extent != extent) return std::numeric_limits<double>::quiet_NaN();
    return std::copysign(std::numeric_limits<double>::infinity(), extent);
}

// Pixels as world units; a ratio of zero gives a non-finite step without dividing by zero.
double worldStep(double pixels, double ratio) {
    return ratio != 0.0 ? pixels / ratio : std::numeric_limits<double>::infinity();
}
}  // namespace

// One mouse step of a drag moves the point's world position in the plane of the view; the
// point goes back into object coordinates by the inverse transform. A transform with a zero
// scale, or a ratio of zero, has no inverse: such a step writes nothing but still asks for the
// redraw, so that no non-finite value ever reaches the object.
void SceneViewWindow::dragStep(const ViewInfo& view, const ObjectTransform& transform, int32_t mx, int32_t my) {
    if (object != nullptr && coorIndex < object->getPointCount()) {
        Vec3 p = worldPosition(transform, object->getPoint(coorIndex));
        const double across = static_cast<double>(mx - initP.x);  // view x grows to the right
        const double up = static_cast<double>(initP.y - my);      // view y grows downwards
        bool moved = true;
        switch (view.viewKind) {
            case ViewKindXY:
                p.x += worldStep(across, xRatio);
                p.y += worldStep(up, yRatio);
                break;
            case ViewKindXZ:
                p.x += worldStep(across, xRatio);
                p.z += worldStep(up, yRatio);
                break;
            case ViewKindYZ:  // y runs to the left in this view
                p.y -= worldStep(across, xRatio);
                p.z += worldStep(up, yRatio);
                break;
            default: moved = false;
        }
        if (moved) {
            initP = {mx, my};
            const Vec3 q = objectPosition(transform, p);
            if (isFinite(q)) {
                object->setPoint(q.x, q.y, q.z, coorIndex);
                object->notifyChanged(ChangeCodeObjectChanged);
            }
        }
    }
    owner->redrawViews(ChangeCodeObjectChanged);
}

platform::LResult SceneViewWindow::onLeftButtonDown(platform::WParam w, platform::LParam l) {
    platform::debugOutput("Left button down\n");
    if (object == nullptr) {
        platform::debugOutput("Object is null\n");
        return defaultProc(platform::MsgLButtonDown, w, l);
    }
    if (coorIndex < 0) {
        platform::debugOutput("Moving index < 0\n");
        return defaultProc(platform::MsgLButtonDown, w, l);
    }
    // After a selection of another type the point last hovered is still remembered, but no
    // hover test runs any more: without this every press in the view would be lost to the host.
    if (objectId <= 0) return defaultProc(platform::MsgLButtonDown, w, l);
    forEachOwnView([&](const ViewInfo& view) {
        if (view.viewState == ViewStateNoDragA || view.viewState == ViewStateNoDragB) return;
        startDrag(view, platform::pointX(l), platform::pointY(l));
    });
    return 0;  // the press that may start a drag is the plug-in's alone
}

// The ratios come from the world positions of the window's corners (screen coordinates), so
// that they hold whatever part of the world the view shows.
void SceneViewWindow::startDrag(const ViewInfo& view, int32_t mx, int32_t my) {
    initP = {mx, my};
    button = true;
    platform::Rect r;
    if (!platform::getWindowRect(handle(), &r)) r = platform::Rect{};
    Vec3 a, b;
    if (!viewWorld(view, r.left, r.top, a) || !viewWorld(view, r.right, r.bottom, b)) {
        // Without the host's mapping the scale is unknown: ratios of 0 make every step of this
        // drag write nothing.
        if (view.viewKind >= ViewKindXY && view.viewKind <= ViewKindYZ) xRatio = yRatio = 0.0;
        return;
    }
    const double width = static_cast<double>(view.nWidth), height = static_cast<double>(view.nHeight);
    switch (view.viewKind) {
        case ViewKindXY:
            xRatio = pixelsPerUnit(width, std::fabs(a.x - b.x));
            yRatio = pixelsPerUnit(height, std::fabs(a.y - b.y));
            break;
        case ViewKindXZ:
            xRatio = pixelsPerUnit(width, std::fabs(a.x - b.x));
            yRatio = pixelsPerUnit(height, std::fabs(a.z - b.z));
            break;
        case ViewKindYZ:
            xRatio = pixelsPerUnit(width, std::fabs(a.y - b.y));
            yRatio = pixelsPerUnit(height, std::fabs(a.z - b.z));
            break;
        default: break;
    }
}

platform::LResult SceneViewWindow::onLeftButtonUp(platform::WParam w, platform::LParam l) {
    if (button) {
        button = false;
        if (object != nullptr) object->notifyChanged(ChangeCodeObjectChanged);
    }
    return defaultProc(platform::MsgLButtonUp, w, l);
}

platform::LResult SceneViewWindow::onRightButtonDown(platform::WParam w, platform::LParam l) {
    return defaultProc(platform::MsgRButtonDown, w, l);
}

}  // namespace olvenar
