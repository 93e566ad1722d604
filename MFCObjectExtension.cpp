#include "MFCObjectExtension.h"

#include "MFCPluginDialog.h"
#include "MFCPluginObject.h"

namespace objectTypeCallbacks {

// Null until createPanel succeeds and again after destroyPanel; the extension is handed this value
// when the host wants an object shown.
MFCPluginDialog* panel = nullptr;

// Valid only for addresses that createObject handed out: a void* must be cast back to the same
// type it was converted from.
MFCPluginObject* asObject(void* object) { return static_cast<MFCPluginObject*>(object); }

// No exception may reach the host: an operation that throws answers `fallback` instead.
template <typename Result, typename Operation>
Result guarded(Result fallback, Operation operation) {
    try {
        return operation();
    } catch (...) {
        // Nothing is rolled back: whatever the operation changed before throwing stays changed.
        return fallback;
    }
}
// For callbacks without a result, so the host gets no sign that the operation stopped early.
template <typename Operation>
void guardedVoid(Operation operation) {
    try {
        operation();
    } catch (...) {
    }
}

// ---- the descriptor callbacks --------------------------------------------------------------
void* OLV_CALL createObject(ObjectHostContext* hostContext) {
    MFCObjectExtension* extension = MFCObjectExtension::current();
    if (extension == nullptr) return nullptr;
    return guarded<void*>(nullptr, [&]() -> void* {
        // Held as MFCPluginObject* so that the conversion to void* starts from the type asObject
        // casts back to; a derived pointer could carry a different address.
        MFCPluginObject* object = extension->createObject(hostContext);
        return object;  // the host owns it until deleteObject
    });
}

void OLV_CALL resetObject(void* object) {
    guardedVoid([&] { asObject(object)->setDefaults(); });
}

int32_t OLV_CALL readObject(void* object, StreamFn fn, void* streamContext, int32_t readArg) {
    MFCPluginObject* target = asObject(object);
    // readData takes no arguments, so the object must be given its stream and readArg beforehand.
    target->enterStreamOperation(fn, streamContext, readArg);
    return guarded<int32_t>(ErrDamagedData, [&] { return target->readData(); });
}

int32_t OLV_CALL writeObject(void* object, StreamFn fn, void* streamContext) {
    MFCPluginObject* source = asObject(object);
    // The host supplies no readArg when writing, hence the 0. A throwing writeData also answers 0,
    // whereas a throwing read answers ErrDamagedData.
    source->enterStreamOperation(fn, streamContext, 0);
    return guarded<int32_t>(0, [&] { return source->writeData(); });
}

int32_t OLV_CALL storedSize(void* object) {
    return guarded<int32_t>(0, [&] { return asObject(object)->storedSize(); });
}

// Copying is the extension's job, not the object's; without a current extension the target keeps
// its contents.
void OLV_CALL copyObject(void* target, void* source) {
    MFCObjectExtension* extension = MFCObjectExtension::current();
    if (extension == nullptr) return;
    guardedVoid([&] { extension->copyObject(asObject(target), asObject(source)); });
}

void OLV_CALL deleteObject(void* object) {
    if (object == nullptr) return;
    MFCPluginObject* doomed = asObject(object);
    // No pointer to the object may outlive it: the next click or event would reach freed memory.
    guardedVoid([&] {
        // Clears the panel only if it shows this very object; another object on display stays. The
        // panel goes first because objectDeleting may rely on it having let go.
        if (panel != nullptr && panel->shownObject() == doomed) panel->setObject(nullptr);
        if (MFCObjectExtension* extension = MFCObjectExtension::current()) extension->objectDeleting(doomed);
    });
    // A guard of its own, so that an exception while the references are being dropped does not
    // keep the object from being deleted.
    guardedVoid([&] { delete doomed; });
}

void OLV_CALL queryObjectValue(void* object, int32_t a, int32_t b, int32_t c, int32_t* out, int32_t d) {
    guardedVoid([&] { asObject(object)->queryValue(a, b, c, out, d); });
}

void OLV_CALL countWireFrame(void* object, int32_t* vectorCount, int32_t* edgeCount) {
    guardedVoid([&] { asObject(object)->getWireFrameCounts(vectorCount, edgeCount); });
}

void OLV_CALL buildWireFrame(void* object, void* hostTarget, AddVectorFn addVector, AddEdgeFn addEdge) {
    guardedVoid([&] { asObject(object)->buildWireFrame(hostTarget, addVector, addEdge); });
}

int32_t OLV_CALL exportObject(void* object, void* textContext, const char* name, TextFn fn) {
    // The text sink is set on the class, not on one object, so each export callback sets it anew
    // before any exporting code runs.
    MFCPluginObject::enterTextOperation(fn, textContext);
    // A throwing export answers 1 here, unlike the 0 that exportHookB falls back to.
    return guarded<int32_t>(1, [&] { return asObject(object)->exportObject(name); });
}

void OLV_CALL exportHookA(void* object, void* textContext, TextFn fn) {
    MFCPluginObject::enterTextOperation(fn, textContext);
    guardedVoid([&] { asObject(object)->exportHookA(); });
}

int32_t OLV_CALL exportHookB(void* object, void* textContext, int32_t arg, TextFn fn) {
    MFCPluginObject::enterTextOperation(fn, textContext);
    return guarded<int32_t>(0, [&] { return asObject(object)->exportHookB(arg); });
}

void OLV_CALL exportHookC(void* object, void* textContext, TextFn fn) {
    MFCPluginObject::enterTextOperation(fn, textContext);
    guardedVoid([&] { asObject(object)->exportHookC(); });
}

void OLV_CALL setObjectFlags(void* object, uint32_t keepMask, uint32_t setBits) {
    MFCPluginObject* target = asObject(object);
    // The mask is applied before the new bits, so a bit in setBits ends up set whatever keepMask
    // says: flags 6, keepMask 4, setBits 1 gives (6 & 4) | 1 = 5.
    target->flags = (target->flags & keepMask) | setBits;
}

void OLV_CALL queryObjectPair(void* object, void* out1, void* out2) {
    guardedVoid([&] { asObject(object)->queryPair(out1, out2); });
}

int32_t OLV_CALL describeField(void* object, int32_t controlId, NumericFieldInfo* info) {
    MFCObjectExtension* extension = MFCObjectExtension::current();
    if (extension == nullptr) return 0;
    // Field numbers belong to the extension's panel, so it gets the object as an argument. The 0
    // answers both a missing extension and an exception.
    return guarded<int32_t>(0, [&] { return extension->describePanelField(asObject(object), controlId, info); });
}

int32_t OLV_CALL applyField(void* object, int32_t controlId, double value) {
    MFCObjectExtension* extension = MFCObjectExtension::current();
    if (extension == nullptr) return 0;
    return guarded<int32_t>(0, [&] { return extension->applyPanelField(asObject(object), controlId, value); });
}

void* OLV_CALL createPanel(HostWindowHandle parent) {
    if (panel != nullptr) return panel;  // one panel, whatever parent a later call names
    MFCObjectExtension* extension = MFCObjectExtension::current();
    if (extension == nullptr) return nullptr;
    // If creation throws, the slot stays null and the host's next call tries again.
    panel = guarded<MFCPluginDialog*>(nullptr, [&] { return extension->createPanel(parent); });
    return panel;
}

int32_t OLV_CALL destroyPanel(void* given) {
    if (given == nullptr) return 0;
    // Deletes whatever panel the host names, but the slot is emptied only when that panel is the
    // one it holds.
    auto* doomed = static_cast<MFCPluginDialog*>(given);
    // The slot must never hand a destroyed panel to a later callback.
    if (doomed == panel) panel = nullptr;
    guardedVoid([&] { delete doomed; });
    return 0;
}

int32_t OLV_CALL showObjectInPanel(void* object) {
    MFCObjectExtension* extension = MFCObjectExtension::current();
    // The panel may still be null here and is passed on as it is, so showInPanel has to cope with
    // that. Its result is not reported; the host gets 0 either way.
    if (extension != nullptr)
        guardedVoid([&] { extension->showInPanel(panel, asObject(object)); });
    return 0;
}

int32_t OLV_CALL objectQuery(void* object, int32_t value) {
    return guarded<int32_t>(0, [&] { return asObject(object)->objectQuery(value); });
}

}  // namespace objectTypeCallbacks

using namespace objectTypeCallbacks;

MFCObjectExtension::MFCObjectExtension(const uint8_t* identifier) : MFCExtensionOfKind(ObjectTypeExtensionVersion, identifier) {}

int MFCObjectExtension::fillInterface(void* record) {
    // A refused record returns its error code before fillDescriptor can write to it.
    int result = acceptDescriptor(record);
    if (result != 0) return result;
    fillDescriptor(static_cast<ObjectTypeDescriptor*>(record));
    return 0;
}

MFCPluginDialog* MFCObjectExtension::currentPanel() { return panel; }

void MFCObjectExtension::destroyCurrentPanel() { objectTypeCallbacks::destroyPanel(panel); }

// Leaves the identifier, names, type flags and bitmap id to fillDescriptor, and does not touch the
// host's own fields. The namespace qualifier is needed: inside this class a bare createObject or
// copyObject would name the virtual method.
void MFCObjectExtension::writeCallbacks(ObjectTypeDescriptor* d) {
    d->createObject = objectTypeCallbacks::createObject;
    d->resetObject = objectTypeCallbacks::resetObject;
    d->readObject = objectTypeCallbacks::readObject;
    d->writeObject = objectTypeCallbacks::writeObject;
    d->storedSize = objectTypeCallbacks::storedSize;
    d->copyObject = objectTypeCallbacks::copyObject;
    d->deleteObject = objectTypeCallbacks::deleteObject;
    d->queryObjectValue = objectTypeCallbacks::queryObjectValue;
    d->countWireFrame = objectTypeCallbacks::countWireFrame;
    d->buildWireFrame = objectTypeCallbacks::buildWireFrame;
    d->exportObject = objectTypeCallbacks::exportObject;
    d->exportHookA = objectTypeCallbacks::exportHookA;
    d->exportHookB = objectTypeCallbacks::exportHookB;
    d->exportHookC = objectTypeCallbacks::exportHookC;
    d->setObjectFlags = objectTypeCallbacks::setObjectFlags;
    d->queryObjectPair = objectTypeCallbacks::queryObjectPair;
    // Written explicitly, since the record is the host's memory and may hold other values.
    d->zero212 = nullptr;
    d->zero216 = nullptr;
    d->describeField = objectTypeCallbacks::describeField;
    d->applyField = objectTypeCallbacks::applyField;
    d->zero232 = nullptr;
    d->createPanel = objectTypeCallbacks::createPanel;
    d->destroyPanel = objectTypeCallbacks::destroyPanel;
    d->showObjectInPanel = objectTypeCallbacks::showObjectInPanel;
    d->objectQuery = objectTypeCallbacks::objectQuery;
}
