#include "MFCSceneExtension.h"

#include <cassert>

namespace sceneCallbacks {

MFCSceneExtension* sceneExtension = nullptr;

// ---- the SceneDescriptor entries: plain functions that forward through the slot ------------
int32_t OLV_CALL onEvent(int32_t objectId, int32_t eventCode) {
    return sceneExtension != nullptr ? sceneExtension->onEvent(objectId, eventCode) : 0;
}
int32_t OLV_CALL operation3(int32_t a, int32_t b, int32_t c) {
    return sceneExtension != nullptr ? sceneExtension->operation3(a, b, c) : 0;
}
int32_t OLV_CALL operation4(int32_t a) { return sceneExtension != nullptr ? sceneExtension->operation4(a) : 0; }
int32_t OLV_CALL operation5(int32_t a, int32_t b, int32_t c) {
    return sceneExtension != nullptr ? sceneExtension->operation5(a, b, c) : 0;
}
int32_t OLV_CALL operation6(int32_t a, int32_t b, int32_t c) {
    return sceneExtension != nullptr ? sceneExtension->operation6(a, b, c) : 0;
}
int32_t OLV_CALL onViewRedraw(int32_t redrawCode, ViewInfo* view) {
    return sceneExtension != nullptr ? sceneExtension->onViewRedraw(redrawCode, view) : 0;
}
int32_t OLV_CALL operation8(int32_t a, int32_t b, int32_t c) {
    return sceneExtension != nullptr ? sceneExtension->operation8(a, b, c) : 0;
}
void OLV_CALL operation9(int32_t a, int32_t b) {
    if (sceneExtension != nullptr) sceneExtension->operation9(a, b);
}
void OLV_CALL operation10(int32_t a) {
    if (sceneExtension != nullptr) sceneExtension->operation10(a);
}
int32_t OLV_CALL queryView(int32_t viewHandle, int32_t* out) {
    return sceneExtension != nullptr ? sceneExtension->queryView(viewHandle, out) : 1;
}
int32_t OLV_CALL onNotice(int32_t type, int32_t value) {
    if (sceneExtension == nullptr) return 0;
    if (type == 1) return sceneExtension->operation12(value);
    if (type == 2) sceneExtension->operation13(value);
    return 0;
}

}  // namespace sceneCallbacks

using namespace sceneCallbacks;

MFCSceneExtension::MFCSceneExtension(const uint8_t* identifier) : MFCPluginExtension(2, 201, identifier) {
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
