/*
 * Describes one object type to the host, creates and copies its objects, and passes field calls on
 * to the object given, answering 0 when there is none.
 */
#include "tests/plugins/marker/MarkerType.h"

#include <new>

#include "MFCTextFormat.h"
#include "tests/plugins/marker/MarkerObject.h"

namespace marker {
namespace {
const uint8_t kIdentifier[8] = {0x4D, 0x61, 0x72, 0x6B, 0x65, 0x72, 0x00, 0x01};
}

MarkerType::MarkerType() : MFCObjectExtension(kIdentifier) { installAsCurrent(); }

int32_t MarkerType::fillDescriptor(ObjectTypeDescriptor* d) {
    mfc::formatText(d->typeName, sizeof d->typeName, "%s", "Marker");
    // Passed through "%s" as data, so that %03d reaches the descriptor unexpanded; used as the
    // format itself, it would read an argument that is not given.
    mfc::formatText(d->nameTemplate, sizeof d->nameTemplate, "%s", "Marker%03d");
    d->typeFlags = 0;
    writeCallbacks(d);
    d->bitmapId = 0;
    return 0;
}

int32_t MarkerType::applyPanelField(MFCPluginObject* object, int32_t controlId, double value) {
    return object != nullptr ? object->applyField(controlId, value) : 0;
}

int32_t MarkerType::describePanelField(MFCPluginObject* object, int32_t controlId, NumericFieldInfo* info) {
    return object != nullptr && object->describeField(controlId, info) ? 1 : 0;
}

MFCPluginObject* MarkerType::createObject(ObjectHostContext* hostContext) {
    // Answers null when memory runs out, instead of throwing.
    return new (std::nothrow) MarkerObject(hostContext);
}

void MarkerType::copyObject(MFCPluginObject* target, MFCPluginObject* source) {
    // The casts are unchecked: both objects must be non-null MarkerObjects.
    static_cast<MarkerObject*>(target)->copyFrom(*static_cast<MarkerObject*>(source));
}

}  // namespace marker
