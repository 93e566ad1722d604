// The reference host: does what the real host does, as far as the plug-in can tell. It loads
// a plug-in, runs the handshake with records it owns, and creates, stores, copies and deletes
// objects through the object-type descriptor.
//
// The host functions in the records take no context, so one ReferenceHost is active per
// process: the one that loaded a plug-in last.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MFCInterface.h"
#include "host/plugin/PluginLibrary.h"
#include "platform/NonCopyable.h"

namespace host {

// The placement of an object in the scene: scale, then rotation about x, y, z in degrees,
// then translation.
struct Transform {
    double scale[3] = {1.0, 1.0, 1.0};
    double rotation[3] = {0.0, 0.0, 0.0};
    double translation[3] = {0.0, 0.0, 0.0};
};

struct HostObject {
    int32_t id = 0;
    std::string name;
    Transform transform;
    void* pluginObject = nullptr;  // owned through the descriptor's deleteObject
};

// One call of a host function in ObjectHostContext, as recorded by the host.
struct HostCall {
    std::string function;  // "hostCallback", "fillObjectInfo" or "objectChanged"
    void* object = nullptr;
    int32_t a = 0, b = 0;
};

// Told of each host call as it arrives (the panel's record of what followed a click, a test's
// record of every call).
class HostCallObserver {
public:
    virtual void hostCalled(const HostCall& call) = 0;

protected:
    ~HostCallObserver() = default;
};

class ReferenceHost : private platform::NonCopyable {
public:
    ReferenceHost();
    ~ReferenceHost();

    // Loads the plug-in and runs the handshake: GetDLLInfo, then GetInterfaceFunctions for each
    // extension with a record of its kind. False with error() when the file does not load.
    bool load(const std::string& path);
    // Deletes every object and unloads the plug-in.
    void unload();
    const std::string& error() const { return lastError; }
    PluginLibrary& library() { return plugin; }

    // Handshake results.
    PluginInfo* info = nullptr;
    int infoResult = 0;
    std::vector<int> interfaceResults;  // one per extension entry

    ObjectTypeDescriptor& objectType() { return objectTypeRecord.descriptor; }
    SceneDescriptor& scene() { return sceneRecord.descriptor; }
    ObjectHostContext& objectContext() { return contextRecord; }
    bool hasObjectType() const { return objectTypeIndex >= 0 && objectTypeResult() == 0; }
    // The plug-in's scene extension accepted the SceneDescriptor (whose host services were
    // filled at load).
    bool hasScene() const;

    // Objects: created with createObject + resetObject and named from the type's template.
    HostObject* createObject();
    // createObject, then the given stored form through readObject.
    HostObject* createObjectFrom(const std::vector<uint8_t>& storedForm);
    HostObject* find(int32_t id);
    HostObject* findByPluginObject(const void* pluginObject);
    void deleteObject(int32_t id);
    std::vector<std::unique_ptr<HostObject>>& objects() { return sceneObjects; }
    // An id for a scene object that is not the plug-in's (ids are never reused).
    int32_t reserveObjectId() { return nextObjectId++; }
    // Called with the id before an object is deleted (the scene sends its event there).
    std::function<void(int32_t objectId)> beforeDelete;

    // The stored form through storedSize + writeObject; a size that disagrees is an error.
    std::vector<uint8_t> storedForm(const HostObject& object);
    // readObject over the bytes; the plug-in's result. A form that the plug-in refuses or that
    // it reads past its end is damaged: the object gets its previous form back and `damaged`
    // is set.
    int32_t readStoredForm(HostObject& object, const std::vector<uint8_t>& bytes, bool* damaged = nullptr);
    // The same, the bytes handed over rather than copied (a large form is then held once).
    int32_t readStoredForm(HostObject& object, std::vector<uint8_t>&& bytes, bool* damaged = nullptr);
    void copyObject(HostObject& target, const HostObject& source);

    // Grows whenever an object may have changed: at every call of the plug-in's objectChanged and
    // hostCallback, and at every creation, stored form, copy or deletion the host makes. What the views
    // drew from the objects holds while it stays the same.
    uint64_t changes() const { return changeCount; }
    void noteChange() { ++changeCount; }

    // Every ObjectHostContext call goes to the observers, in the order they were added. An
    // observer is removed before it goes.
    void addCallObserver(HostCallObserver* observer);
    void removeCallObserver(HostCallObserver* observer);
    void tellObservers(const HostCall& call);
    static ReferenceHost* active();

private:
    int objectTypeResult() const;
    // Event 1 through beforeDelete, then the type's deleteObject, then the scene forgets it.
    void deleteAt(size_t index);

    // Host records, larger than the minimum like a real host's; the host's own bytes patterned.
    struct ObjectTypeRecord {
        ObjectTypeDescriptor descriptor;
        uint8_t tail[212];
    } objectTypeRecord{};
    struct SceneRecord {
        SceneDescriptor descriptor;
        uint8_t tail[108];
    } sceneRecord{};
    ObjectHostContext contextRecord{};

    PluginLibrary plugin;
    std::string lastError;
    int objectTypeIndex = -1;
    int sceneIndex = -1;
    int32_t nextObjectId = 1;
    int32_t nextNameNumber = 1;
    uint64_t changeCount = 0;
    std::vector<std::unique_ptr<HostObject>> sceneObjects;  // stable addresses
    std::vector<HostCallObserver*> callObservers;
};

}  // namespace host
