// The plug-in's window over one of the host's views: it subclasses the view's window, so that
// it sees the view's mouse messages before the host does, and lets the user drag the selected
// object's control points in the three orthographic views.
#pragma once

#include <cstdint>

#include "MFCInterface.h"
#include "platform/Window.h"

namespace olvenar {

class OlvenarObject;
class OlvenarSceneXfc;

struct PixelPosition {
    int32_t x = 0, y = 0;
};

class SceneViewWindow : public platform::Window {
public:
    SceneViewWindow() = default;

    void setOwner(OlvenarSceneXfc* scene) { owner = scene; }
    void setViewHandle(int32_t handle) { viewHandle = handle; }
    void setObjectId(int32_t id) { objectId = id; }
    void setObject(OlvenarObject* edited) { object = edited; }
    // The edited object was deleted: no object, no hover, no drag.
    void forgetObject();
    // Another object is edited from now on: no hover, no point index, no drag.
    void clearEditing();

    // The four handled messages; each answers what the window's procedure returns.
    platform::LResult onMouseMove(platform::WParam w, platform::LParam l);
    platform::LResult onLeftButtonDown(platform::WParam w, platform::LParam l);
    platform::LResult onLeftButtonUp(platform::WParam w, platform::LParam l);
    platform::LResult onRightButtonDown(platform::WParam w, platform::LParam l);

    bool overPoint = false;         // the mouse is over a control point
    PixelPosition initP;            // mouse position at the last processed step (view pixels)
    double yRatio = 0.0;            // view pixels per world unit, vertical axis
    double xRatio = 0.0;            // view pixels per world unit, horizontal axis
    int32_t coorIndex = -1;         // point under the mouse or being dragged; -1 none
    bool button = false;            // a drag is in progress
    int32_t viewHandle = 0;         // the host's handle of the view (queryView)
    int32_t cachedPointCount = 0;   // points seen by the last hover test
    OlvenarObject* object = nullptr;  // not owned
    int32_t objectId = 0;           // editing only while > 0; -1 after a foreign selection
    OlvenarSceneXfc* owner = nullptr;

protected:
    platform::LResult windowProc(uint32_t message, platform::WParam w, platform::LParam l) override;

private:
    // The views whose window is this one (never a perspective view); each is processed.
    template <class Visit>
    void forEachOwnView(Visit visit);
    ObjectTransform objectTransform();
    void hoverTest(const ViewInfo& view, const ObjectTransform& transform, int32_t mx, int32_t my);
    void dragStep(const ViewInfo& view, const ObjectTransform& transform, int32_t mx, int32_t my);
    void startDrag(const ViewInfo& view, int32_t mx, int32_t my);
};

}  // namespace olvenar
