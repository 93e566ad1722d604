// libFuzzer target: the module's whole life, once per input and many times per process. The
// module starts; GetDLLInfo is called any number of times, each time with a fresh record like
// the others and every one readable until the module goes; both extensions take records of any
// accepted version; objects are made, selected, exported and deleted, the panel made and
// destroyed, the views hooked and let go; then the module is unloaded, with the views still
// hooked or not and the panel still up or not. After the unload every host view's messages
// reach the host's own procedure, and no panel is left in the host's window.
// Any one allocation of the start or of a GetDLLInfo may fail: a module that did not start
// builds no information and unloads cleanly, a GetDLLInfo that failed answers 0, and one that
// answered 1 gave a whole record.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "MFCInterface.h"
#include "MFCPluginObject.h"
#include "fuzz/InProcessPlugin.h"
#include "platform/ModuleEntry.h"
#include "platform/Platform.h"
#include "tests/alloc/FailingAllocator.h"

namespace {

constexpr int kViews = 4, kLargestSteps = 16;
constexpr int32_t kFirstViewHandle = 700;

void check(bool condition) {
    if (!condition) __builtin_trap();
}

struct Host {
    platform::WindowHandle views[kViews] = {};
    platform::WindowHandle panelParent = nullptr;
    int hostMessages = 0;
    std::vector<std::pair<int32_t, void*>> objects;
    ObjectTypeDescriptor* type = nullptr;
} host;

platform::LResult OLV_WINDOW_PROC_CALL hostView(platform::WindowHandle, uint32_t message, platform::WParam,
                                                platform::LParam) {
    if (message == platform::MsgMouseMove) ++host.hostMessages;
    return 0;
}

int32_t OLV_CALL getObjectTransform(int32_t, ObjectTransform* out) {
    for (int i = 0; i < 3; ++i) out->scale[i] = 1.0;
    return 0;
}
int32_t OLV_CALL getObjectInfo(int32_t id, ObjectInfo* out) {
    for (const auto& object : host.objects)
        if (object.first == id) {
            out->objectKind = ObjectKindPluginObject;
            out->pluginObject = object.second;
            out->typeDescriptor = host.type;
            return 0;
        }
    return -1;
}
int32_t OLV_CALL redrawViews(int32_t) { return 0; }
int32_t OLV_CALL drawLine(int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t) { return 0; }
int32_t OLV_CALL worldToScreen(int32_t, const Vec3Record*, int32_t* pixel) {
    pixel[0] = pixel[1] = 100;
    return 0;
}
int32_t OLV_CALL getViewInfo(int32_t index, ViewInfo* out) {
    if (index < 0 || index >= kViews) return -1;
    out->nWidth = 200;
    out->nHeight = 200;
    out->viewKind = index;
    out->hWnd = host.views[index];
    out->viewHandle = kFirstViewHandle + index;
    out->drawLine = drawLine;
    out->worldToScreen = worldToScreen;
    return 0;
}
int32_t OLV_CALL fillObjectInfo(void*, ObjectInfo*) { return 0; }
void OLV_CALL ignoreText(void*, const char*) {}

// The records live as long as the host does, as a real host's records do.
alignas(8) uint8_t typeRecord[512];
SceneDescriptor sceneRecord;
ObjectHostContext context;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    if (host.views[0] == nullptr) {
        for (int i = 0; i < kViews; ++i)
            host.views[i] = platform::createWindow("view", hostView, {i * 210, 0, i * 210 + 200, 200});
        host.panelParent = platform::createWindow("Properties", hostView, {0, 300, 240, 780});
    }
    auto failing = [&in] { return in.ConsumeIntegralInRange<int>(0, 3) != 0 ? 0 : in.ConsumeIntegralInRange<int64_t>(1, 40); };
    allocation::arm(failing());
    const bool started = platform::moduleAttach();
    allocation::disarm();
    if (!started) {
        PluginInfo* info = nullptr;
        check(GetDLLInfo(&info) == 0 && info == nullptr);
        platform::moduleDetach(false);
        platform::takeTraceLines();
        return 0;
    }

    std::vector<PluginInfo*> infos;
    const int asks = in.ConsumeIntegralInRange<int>(1, 6);
    for (int i = 0; i < asks || infos.empty(); ++i) {
        PluginInfo* info = nullptr;
        allocation::arm(i < asks ? failing() : 0);
        const int answer = GetDLLInfo(&info);
        allocation::disarm();
        if (answer == 0) continue;
        check(answer == 1 && info != nullptr && info->extensionCount == 2);
        for (PluginInfo* earlier : infos)
            check(earlier != info && std::memcmp(earlier, info, PLUGIN_INFO_BYTES(2)) == 0);
        infos.push_back(info);
        if (in.ConsumeBool()) check(GetDLLInfo(nullptr) == 1);
    }

    std::memset(typeRecord, 0, sizeof typeRecord);
    host.type = reinterpret_cast<ObjectTypeDescriptor*>(typeRecord);
    host.type->size = in.ConsumeIntegralInRange<uint32_t>(sizeof(ObjectTypeDescriptor), sizeof typeRecord);
    host.type->version = in.ConsumeIntegralInRange<int32_t>(100, 199);
    check(GetInterfaceFunctions(fuzzing::extensionIndex(infos[0], 1), host.type) == 0);
    std::memset(&sceneRecord, 0, sizeof sceneRecord);
    sceneRecord.size = sizeof sceneRecord;
    sceneRecord.version = in.ConsumeIntegralInRange<int32_t>(200, 299);
    sceneRecord.getObjectTransform = getObjectTransform;
    sceneRecord.getObjectInfo = getObjectInfo;
    sceneRecord.redrawViews = redrawViews;
    sceneRecord.getViewInfo = getViewInfo;
    check(GetInterfaceFunctions(fuzzing::extensionIndex(infos[0], 2), &sceneRecord) == 0);
    context = ObjectHostContext{};
    context.fillObjectInfo = fillObjectInfo;

    ObjectTypeDescriptor& d = *host.type;
    void* panel = nullptr;
    int32_t nextId = 1;
    for (int step = 0; step < kLargestSteps && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange<int>(0, 7)) {
            case 0:
                if (host.objects.size() < 3) {
                    void* object = d.createObject(&context);
                    check(object != nullptr);
                    d.resetObject(object);
                    host.objects.emplace_back(nextId++, object);
                }
                break;
            case 1:
                if (!host.objects.empty()) {
                    sceneRecord.onEvent(host.objects.back().first, 1);
                    if (panel != nullptr) d.showObjectInPanel(nullptr);
                    d.deleteObject(host.objects.back().second);
                    host.objects.pop_back();
                }
                break;
            case 2:
                sceneRecord.onEvent(host.objects.empty() ? 0 : host.objects.front().first, 2);
                break;
            case 3: sceneRecord.onEvent(0, SceneEventViewsCreated); break;
            case 4: sceneRecord.onEvent(0, SceneEventViewsGoing); break;
            case 5:
                // The panel is made once and stays until the host destroys it.
                if (panel == nullptr) panel = d.createPanel(host.panelParent);
                else check(d.createPanel(host.panelParent) == panel);
                if (!host.objects.empty()) d.showObjectInPanel(host.objects.front().second);
                break;
            case 6:
                check(d.destroyPanel(panel) == 0);
                panel = nullptr;
                break;
            case 7:
                if (!host.objects.empty()) {
                    d.setObjectFlags(host.objects.front().second, 0, ObjectFlagReference);
                    check(d.exportObject(host.objects.front().second, nullptr, "m", ignoreText) == 0);
                }
                break;
        }
    }

    // A host deletes its objects before it unloads; it may or may not have destroyed the panel
    // and let the views go.
    if (panel != nullptr && in.ConsumeBool()) d.destroyPanel(panel);
    while (!host.objects.empty()) {
        sceneRecord.onEvent(host.objects.back().first, 1);
        d.deleteObject(host.objects.back().second);
        host.objects.pop_back();
    }
    if (in.ConsumeBool()) sceneRecord.onEvent(0, SceneEventViewsGoing);
    // The records stay readable up to the unload.
    for (PluginInfo* info : infos) check(info->infoVersion == PluginInfoVersion);
    platform::moduleDetach(false);

    check(platform::findChildWindow(host.panelParent, nullptr, nullptr) == nullptr);
    const int before = host.hostMessages;
    for (platform::WindowHandle view : host.views) platform::sendMessage(view, platform::MsgMouseMove, 0, 0);
    check(host.hostMessages == before + kViews);
    platform::takeTraceLines();
    return 0;
}
