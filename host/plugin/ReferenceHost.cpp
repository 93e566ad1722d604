/*
 * Runs a plug-in through its C interface and keeps the list of objects it creates. load() fills
 * host-owned records, hands them to the plug-in and notes each extension's result; the object
 * methods then call through the function slots the plug-in filled. Calls in the other direction
 * arrive at the record functions, which find the host through activeHost, count the change and
 * tell the observers. Objects must be deleted before the module is unloaded, because deleting them
 * runs the plug-in's code.
 */
#include "host/plugin/ReferenceHost.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/plugin/ByteStreams.h"
#include "host/views/SceneServices.h"

namespace host {
namespace {

// Set by load() and cleared by unload(); the callbacks do nothing but answer 0 while it is null.
ReferenceHost* activeHost = nullptr;

// Callers test activeHost first; it is used here without a check. The change is counted before the
// observers run, so they already see the new count.
void record(const HostCall& call) {
    // Only a question about the object leaves it as it was.
    if (call.function != "fillObjectInfo") activeHost->noteChange();
    activeHost->tellObservers(call);
}

int32_t OLV_CALL recordHostCallback(void* object, int32_t a, int32_t b) {
    if (activeHost != nullptr) record({"hostCallback", object, a, b});
    return 0;
}

int32_t OLV_CALL recordFillObjectInfo(void* object, ObjectInfo* info) {
    if (activeHost == nullptr) return 0;
    record({"fillObjectInfo", object, 0, 0});
    // The question is recorded even when it cannot be answered. For an object that is not in the
    // list, info stays untouched and the answer is 0.
    if (info == nullptr || activeHost->findByPluginObject(object) == nullptr) return 0;
    info->objectKind = ObjectKindPluginObject;
    info->pluginObject = object;
    info->typeDescriptor = &activeHost->objectType();
    return 1;
}

int32_t OLV_CALL recordObjectChanged(void* object, int32_t code) {
    if (activeHost != nullptr) record({"objectChanged", object, code, 0});
    return 0;
}

// The bytes of a record that are the host's own carry data of the host's, not zeros: a plug-in
// that writes or relies on them shows. The plug-in's slots start as zero (nothing filled).
void fillHostBytes(uint8_t* bytes, size_t count) {
    // The pattern depends on the index alone, so it can be computed again for comparison: bytes 0,
    // 1 and 2 are 0xB4, 0xB9 and 0xAE.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(0xB4 ^ (i * 13));
}

}  // namespace

ReferenceHost* ReferenceHost::active() { return activeHost; }

void ReferenceHost::addCallObserver(HostCallObserver* observer) { callObservers.push_back(observer); }

void ReferenceHost::removeCallObserver(HostCallObserver* observer) {
    // Removes every entry of this observer; one that was not added changes nothing.
    callObservers.erase(std::remove(callObservers.begin(), callObservers.end(), observer), callObservers.end());
}

void ReferenceHost::tellObservers(const HostCall& call) {
    // The list must not change while this loop runs: an observer that adds or removes one inside
    // hostCalled would invalidate the iteration.
    for (HostCallObserver* observer : callObservers) observer->hostCalled(call);
}

ReferenceHost::ReferenceHost() {
    fillHostBytes(contextRecord.host0, sizeof contextRecord.host0);
    fillHostBytes(contextRecord.host156, sizeof contextRecord.host156);
    contextRecord.hostCallback = recordHostCallback;
    contextRecord.fillObjectInfo = recordFillObjectInfo;
    contextRecord.objectChanged = recordObjectChanged;
}

ReferenceHost::~ReferenceHost() { unload(); }

bool ReferenceHost::load(const std::string& path) {
    // Objects of the previous plug-in have to go while its code is still loaded, and this happens
    // even if the new file then fails to load.
    unload();
    if (!plugin.load(path)) {
        lastError = plugin.error();
        return false;
    }
    // Set before the first call into the plug-in, so that callbacks made during the handshake
    // already reach this host.
    activeHost = this;
    info = nullptr;
    infoResult = plugin.getDLLInfo(&info);
    interfaceResults.clear();
    objectTypeIndex = sceneIndex = -1;
    const int count = info != nullptr ? info->extensionCount : 0;
    for (int i = 0; i < count; ++i) {
        const int kind = info->extensions[i].kind;
        // Stays the answer for an unknown kind and for a second extension of a kind already
        // served: object type, scene, object type yields two plug-in results and then
        // ErrNotSupported.
        int result = ErrNotSupported;
        if (kind == ExtensionKindObjectType && objectTypeIndex < 0) {
            // Zeroing comes first, as it covers the whole record and would wipe the patterned
            // bytes and the callbacks set below.
            std::memset(&objectTypeRecord, 0, sizeof objectTypeRecord);
            ObjectTypeDescriptor& d = objectTypeRecord.descriptor;
            fillHostBytes(d.host156, sizeof d.host156);
            fillHostBytes(d.host252, sizeof d.host252);
            fillHostBytes(d.host280, sizeof d.host280);
            fillHostBytes(objectTypeRecord.tail, sizeof objectTypeRecord.tail);
            // Counts the tail as well, so the plug-in is told a size larger than the descriptor
            // alone.
            objectTypeRecord.descriptor.size = sizeof objectTypeRecord;
            objectTypeRecord.descriptor.version = info->extensions[i].version;
            objectTypeRecord.descriptor.hostCallback = recordHostCallback;
            objectTypeRecord.descriptor.fillObjectInfo = recordFillObjectInfo;
            objectTypeRecord.descriptor.objectChanged = recordObjectChanged;
            result = plugin.getInterfaceFunctions(i, &objectTypeRecord.descriptor);
            // Noted even if the plug-in refused the record; hasObjectType() looks at the result
            // too.
            objectTypeIndex = i;
        } else if (kind == ExtensionKindScene && sceneIndex < 0) {
            std::memset(&sceneRecord, 0, sizeof sceneRecord);
            SceneDescriptor& d = sceneRecord.descriptor;
            fillHostBytes(d.host16, sizeof d.host16);
            fillHostBytes(d.host304, sizeof d.host304);
            fillHostBytes(d.host312, sizeof d.host312);
            fillHostBytes(d.host348, sizeof d.host348);
            fillHostBytes(d.host368, sizeof d.host368);
            fillHostBytes(reinterpret_cast<uint8_t*>(&d.host652), sizeof d.host652);
            fillHostBytes(d.host692, sizeof d.host692);
            fillHostBytes(sceneRecord.tail, sizeof sceneRecord.tail);
            sceneRecord.descriptor.size = sizeof sceneRecord;
            sceneRecord.descriptor.version = info->extensions[i].version;
            fillSceneServices(sceneRecord.descriptor);
            result = plugin.getInterfaceFunctions(i, &sceneRecord.descriptor);
            sceneIndex = i;
        }
        // One entry per extension, in order, so that objectTypeIndex and sceneIndex also index
        // this vector.
        interfaceResults.push_back(result);
    }
    // True means only that the file loaded and the handshake ran; whether the plug-in accepted a
    // record is asked through hasObjectType() and hasScene().
    return true;
}

// activeHost is cleared last, so callbacks made during the deletions are still recorded, and only
// if it is this host: another one may have loaded a plug-in since.
void ReferenceHost::unload() {
    // The last object first, each where it stands: no search, no shifting of the others.
    while (!sceneObjects.empty()) deleteAt(sceneObjects.size() - 1);
    plugin.unload();
    info = nullptr;
    objectTypeIndex = sceneIndex = -1;
    interfaceResults.clear();
    if (activeHost == this) activeHost = nullptr;
}

bool ReferenceHost::hasScene() const {
    return sceneIndex >= 0 && interfaceResults[static_cast<size_t>(sceneIndex)] == 0;
}

// Without an object-type extension the answer is ErrBadIndex, which hasObjectType() never gets to
// see because it tests the index first.
int ReferenceHost::objectTypeResult() const {
    return objectTypeIndex >= 0 ? interfaceResults[static_cast<size_t>(objectTypeIndex)] : ErrBadIndex;
}

HostObject* ReferenceHost::createObject() {
    if (!hasObjectType() || objectType().createObject == nullptr) return nullptr;
    void* created = objectType().createObject(&contextRecord);
    if (created == nullptr) return nullptr;
    noteChange();
    if (objectType().resetObject != nullptr) objectType().resetObject(created);
    auto object = std::make_unique<HostObject>();
    object->id = nextObjectId++;
    object->pluginObject = created;
    char name[64];
    // The template is the printf format and receives one int: "Item%d" gives Item1, then Item2.
    // The buffer cuts a name at 63 characters, and a failed creation uses up no number.
    std::snprintf(name, sizeof name, objectType().nameTemplate, nextNameNumber++);
    object->name = name;
    sceneObjects.push_back(std::move(object));
    // The pointer stays valid while the vector grows or shifts, because only the unique_ptrs move;
    // it ends with the object's deletion.
    return sceneObjects.back().get();
}

HostObject* ReferenceHost::createObjectFrom(const std::vector<uint8_t>& form) {
    HostObject* object = createObject();
    // A damaged form does not fail the creation: the object gets back the form it had before the
    // read and is still returned.
    if (object != nullptr) readStoredForm(*object, form);
    return object;
}

HostObject* ReferenceHost::find(int32_t id) {
    for (auto& object : sceneObjects)
        if (object->id == id) return object.get();
    return nullptr;
}

HostObject* ReferenceHost::findByPluginObject(const void* pluginObject) {
    for (auto& object : sceneObjects)
        if (object->pluginObject == pluginObject) return object.get();
    return nullptr;
}

void ReferenceHost::deleteObject(int32_t id) {
    auto it = std::find_if(sceneObjects.begin(), sceneObjects.end(),
                           [&](const std::unique_ptr<HostObject>& o) { return o->id == id; });
    // An unknown id is ignored.
    if (it != sceneObjects.end()) deleteAt(static_cast<size_t>(it - sceneObjects.begin()));
}

// The entry is erased last, so find() and findByPluginObject() still know the object during
// beforeDelete and during callbacks from the plug-in's deleteObject. Erasing also ends the
// HostObject behind the local reference.
void ReferenceHost::deleteAt(size_t index) {
    const HostObject& object = *sceneObjects[index];
    if (beforeDelete) beforeDelete(object.id);
    noteChange();
    if (objectType().deleteObject != nullptr) objectType().deleteObject(object.pluginObject);
    sceneObjects.erase(sceneObjects.begin() + static_cast<std::ptrdiff_t>(index));
}

std::vector<uint8_t> ReferenceHost::storedForm(const HostObject& object) {
    MemoryStream stream;
    const int32_t expected = objectType().storedSize(object.pluginObject);
    // Room for the size the plug-in gave, so that a large form is not grown by doubling.
    if (expected > 0) stream.bytes.reserve(static_cast<size_t>(expected));
    objectType().writeObject(object.pluginObject, MemoryStream::transfer, &stream);
    // A mismatch only sets lastError and the bytes written are returned all the same: 120
    // announced and 124 written gives 124 bytes. A negative size turns into a huge unsigned one
    // and so counts as a mismatch too.
    if (static_cast<size_t>(expected) != stream.bytes.size()) {
        lastError = "storedSize " + std::to_string(expected) + " but writeObject wrote " +
                    std::to_string(stream.bytes.size()) + " bytes";
    }
    // A member of a local is not moved implicitly; without std::move the whole form would be
    // copied.
    return std::move(stream.bytes);
}

namespace {
// Kept apart because a read past the end counts as damage even when the plug-in answers with a
// result that is not negative.
struct FormRead {
    int32_t result;
    bool damaged;
};
FormRead readForm(ObjectTypeDescriptor& type, void* pluginObject, std::vector<uint8_t>&& bytes) {
    MemoryStream stream;
    stream.bytes = std::move(bytes);
    stream.writing = false;
    const int32_t result = type.readObject(pluginObject, MemoryStream::transfer, &stream, 0);
    return {result, stream.overrun || result < 0};
}
}  // namespace

int32_t ReferenceHost::readStoredForm(HostObject& object, const std::vector<uint8_t>& bytes, bool* damaged) {
    // The explicit temporary selects the rvalue overload; passing bytes itself would call this
    // function again without end.
    return readStoredForm(object, std::vector<uint8_t>(bytes), damaged);
}

int32_t ReferenceHost::readStoredForm(HostObject& object, std::vector<uint8_t>&& bytes, bool* damaged) {
    // Taken before the read, which may leave the object half changed; these bytes are what a
    // damaged read is undone with.
    std::vector<uint8_t> previous = storedForm(object);
    noteChange();
    const FormRead read = readForm(objectType(), object.pluginObject, std::move(bytes));
    // The result of this second read is dropped, so the caller gets the plug-in's answer to the
    // form it passed in.
    if (read.damaged) readForm(objectType(), object.pluginObject, std::move(previous));
    if (damaged != nullptr) *damaged = read.damaged;
    return read.result;
}

// Only the plug-in's data is copied; the target keeps its id, name and transform.
void ReferenceHost::copyObject(HostObject& target, const HostObject& source) {
    noteChange();
    objectType().copyObject(target.pluginObject, source.pluginObject);
}

}  // namespace host
