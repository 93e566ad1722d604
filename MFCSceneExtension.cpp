#include "MFCSceneExtension.h"

#include <cassert>

namespace sceneCallbacks {

MFCSceneExtension* sceneExtension = nullptr;

// No exception may reach the host: an entry that throws answers `fallback` (what it answers
// with no scene extension) instead.
template <typename Result, typename Operation>
Result guarded(Result fallback, Operation operation) {
    if (sceneExtension == nullptr) return fallback;
    try {
        return operation(*sceneExtension);
    } catch (...) {
        return fallback;
    }
}

// ---- the SceneDescriptor entries: plain functions that forward through the slot ------------
int32_t OLV_CALL onEvent(int32_t objectId, int32_t eventCode) {
    return guarded<int32_t>(0, [&](MFCSceneExtension& e) { return e.onEvent(objectId, eventCode); });
}
int32_t OLV_CALL operation3(int32_t a, int32_t b, int32_t c) {
    return guarded<int32_t>(0, [&](MFCSceneExtension& e) { return e.operation3(a, b, c); });
}
int32_t OLV_CALL operation4(int32_t a) { return guarded<int32_t>(0, [&](MFCSceneExtension& e) { return e.operation4(a); }); }
int32_t OLV_CALL operation5(int32_t a, int32_t b, int32_t c) {
    return guarded<int32_t>(0, [&](MFCSceneExtension& e) { return e.operation5(a, b, c); });
}
int32_t OLV_CALL operation6(int32_t a, int32_t b, int32_t c) {
    return guarded<int32_t>(0, [&](MFCSceneExtension& e) { return e.operation6(a, b, c); });
}
int32_t OLV_CALL onViewRedraw(int32_t redrawCode, ViewInfo* view) {
    return guarded<int32_t>(0, [&](MFCSceneExtension& e) { return e.onViewRedraw(redrawCode, view); });
}
int32_t OLV_CALL operation8(int32_t a, int32_t b, int32_t c) {
    return guarded<int32_t>(0, [&](MFCSceneExtension& e) { return e.operation8(a, b, c); });
}
void OLV_CALL operation9(int32_t a, int32_t b) {
    guarded<int>(0, [&](MFCSceneExtension& e) {
        e.operation9(a, b);
        return 0;
    });
}
void OLV_CALL operation10(int32_t a) {
    guarded<int>(0, [&](MFCSceneExtension& e) {
        e.operation10(a);
        return 0;
    });
}
int32_t OLV_CALL queryView(int32_t viewHandle, int32_t* out) {
    return guarded<int32_t>(1, [&](MFCSceneExtension& e) { return e.queryView(viewHandle, out); });
}
int32_t OLV_CALL onNotice(int32_t type, int32_t value) {
    return guarded<int32_t>(0, [&](MFCSceneExtension& e) {
        if (type == 1) return e.operation12(value);
        if (type == 2) e.operation13(value);
        return 0;
    });
}

}  // namespace sceneCallbacks

using namespace sceneCallbacks;

MFCSceneExtension::MFCSceneExtension(const uint8_t* identifier) : MFCPluginExtension(ExtensionKindScene, 201, identifier) {
    hostRecord = nullptr;
}

MFCSceneExtension::~MFCSceneExtension() {
    if (sceneExtension == this) sceneExtension = nullptr;
}

int32_t MFCSceneExtension::onEvent(int32_t, int32_t) { return 0; }
int32_t MFCSceneExtension::operation3(int32_t, int32_t, int32_t) { return 0; }
int32_t MFCSceneExtension::operation4(int32_t) { return 0; }
int32_t MFCSceneExtension::operation5(int32_t, int32_t, int32_t) { return 0; }
int32_t MFCSceneExtension::operation6(int32_t, int32_t, int32_t) { return 0; }
int32_t MFCSceneExtension::onViewRedraw(int32_t, ViewInfo*) { return 0; }
int32_t MFCSceneExtension::operation8(int32_t, int32_t, int32_t) { return 0; }
void MFCSceneExtension::operation9(int32_t, int32_t) {}
void MFCSceneExtension::operation10(int32_t) {}
int32_t MFCSceneExtension::queryView(int32_t, int32_t*) { return 1; }
int32_t MFCSceneExtension::operation12(int32_t) { return 0; }
void MFCSceneExtension::operation13(int32_t) {}

MFCSceneExtension* MFCSceneExtension::current() { return sceneExtension; }

void MFCSceneExtension::installAsCurrent() {
    assert(sceneExtension == nullptr && "a second scene extension");
    sceneExtension = this;
}

void MFCSceneExtension::writeCallbacks(SceneDescriptor* d) {
    d->onEvent = sceneCallbacks::onEvent;
    d->op3 = sceneCallbacks::operation3;
    d->op4 = sceneCallbacks::operation4;
    d->op5 = sceneCallbacks::operation5;
    d->op6 = sceneCallbacks::operation6;
    d->onViewRedraw = sceneCallbacks::onViewRedraw;
    d->op8 = sceneCallbacks::operation8;
    d->op9 = sceneCallbacks::operation9;
    d->op10 = sceneCallbacks::operation10;
    d->queryView = sceneCallbacks::queryView;
    d->onNotice = sceneCallbacks::onNotice;
}
