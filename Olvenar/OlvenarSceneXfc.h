// The scene extension: follows the host's selection and views. It tracks the selected "BSpline"
// object, hooks the host's four view windows for mouse editing, draws the tracked object's
// control-point markers and answers the host's per-view query.
#pragma once

#include "MFCSceneExtension.h"

class MFCPluginObject;

namespace olvenar {

extern const uint8_t kSceneIdentifier[8];

class OlvenarObject;
class SceneViewWindow;

class OlvenarSceneXfc : public MFCSceneExtension {
public:
    static constexpr int32_t kViewCount = SceneViewCount;

    OlvenarSceneXfc();
    // Hands every view window still hooked back to the host before the library goes.
    ~OlvenarSceneXfc() override;
    void initialise() override;

    int fillInterface(void* record) override;
    int32_t onEvent(int32_t objectId, int32_t eventCode) noexcept override;
    int32_t onViewRedraw(int32_t redrawCode, ViewInfo* view) noexcept override;
    int32_t queryView(int32_t viewHandle, int32_t* out) noexcept override;

    // Draws the tracked object's markers into `view`, or, when it is null, into the view with
    // that index (fetched from the host; never a perspective view).
    void drawControlPoints(ViewInfo* view, int32_t viewIndex);

    // The host's scene services. Each skips the call when the host left its entry empty; a
    // skipped getViewInfo answers ErrNoHostFunction, which counts as "not filled".
    int32_t getObjectTransform(int32_t objectId, ObjectTransform* out);
    int32_t getObjectInfo(int32_t objectId, ObjectInfo* out);
    void redrawViews(int32_t what);
    int32_t getViewInfo(int32_t viewIndex, ViewInfo* out);

    // The object is being deleted: it is tracked and edited no more. The host may delete an
    // object without announcing it (event 1), or announce it only afterwards.
    void forgetObject(const MFCPluginObject* object);

    // The instance the property panel reaches, or null.
    static OlvenarSceneXfc* instance();

    int32_t trackedObjectId = 0;          // host id of the tracked object; 0 none
    OlvenarObject* trackedObject = nullptr;  // not owned
    SceneViewWindow* viewWindows[kViewCount] = {};  // owned, by the host's view index

private:
    void objectDeleted(int32_t objectId);
    void selectionChanged(int32_t objectId);
    void redrawRequested();
    void viewsCreated();
    void viewsGoing();
    bool markersShown() const;
    void releaseViewWindow(int32_t index);
};

}  // namespace olvenar
