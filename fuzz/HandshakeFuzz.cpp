// libFuzzer target: the handshake with any records. GetInterfaceFunctions with any index and a record of any size, version and content;
// then the records that were accepted are used, with each host function present or missing.
// A record is never written beyond the size it declares, and the plug-in writes nothing into a
// record it refuses.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "MFCRecords.h"
#include "fuzz/InProcessPlugin.h"

namespace {

constexpr size_t kLargestRecord = 2048;
int32_t answer = 0;  // what the host functions answer in this input

void check(bool condition) {
    if (!condition) __builtin_trap();
}

int32_t OLV_CALL hostCallback(void*, int32_t, int32_t) { return answer; }
int32_t OLV_CALL fillObjectInfo(void*, ObjectInfo* info) {
    if (info != nullptr) info->objectKind = answer;
    return answer;
}
int32_t OLV_CALL objectChanged(void*, int32_t) { return answer; }
int32_t OLV_CALL getObjectTransform(int32_t, ObjectTransform*) { return answer; }
int32_t OLV_CALL getObjectInfo(int32_t, ObjectInfo*) { return answer; }  // fills nothing
int32_t OLV_CALL redrawViews(int32_t) { return answer; }
int32_t OLV_CALL getViewInfo(int32_t, ViewInfo*) { return answer; }  // fills nothing
void OLV_CALL ignoreText(void*, const char*) {}

// The scene extension keeps the address of the record it accepted for its life, as a real
// host's record lives as long as the host: the accepted record is this one, never freed.
uint8_t sceneRecord[kLargestRecord];

void useObjectType(FuzzedDataProvider& in, ObjectTypeDescriptor& d) {
    ObjectHostContext context{};
    if (in.ConsumeBool()) context.hostCallback = hostCallback;
    if (in.ConsumeBool()) context.fillObjectInfo = fillObjectInfo;
    if (in.ConsumeBool()) context.objectChanged = objectChanged;
    void* object = d.createObject(in.ConsumeBool() ? &context : nullptr);
    check(object != nullptr);
    d.resetObject(object);
    // Export asks the host for the object's information first; as a reference it stays short.
    d.setObjectFlags(object, 0, 8);
    d.exportObject(object, nullptr, nullptr, ignoreText);
    int32_t out = -1;
    d.queryObjectValue(object, in.ConsumeIntegral<int32_t>(), 0, 0, &out, 0);
    check(d.objectQuery(object, in.ConsumeIntegral<int32_t>()) == 0);
    NumericFieldInfo field{};
    check(d.describeField(object, in.ConsumeIntegral<int32_t>(), &field) == 0);
    check(d.applyField(object, in.ConsumeIntegral<int32_t>(), 1.0) == 0);
    d.deleteObject(object);
}

void useScene(FuzzedDataProvider& in, SceneDescriptor& d) {
    d.getObjectTransform = in.ConsumeBool() ? getObjectTransform : nullptr;
    d.getObjectInfo = in.ConsumeBool() ? getObjectInfo : nullptr;
    d.redrawViews = in.ConsumeBool() ? redrawViews : nullptr;
    d.getViewInfo = in.ConsumeBool() ? getViewInfo : nullptr;
    for (int i = 0; i < 4 && in.remaining_bytes() > 0; ++i)
        d.onEvent(in.ConsumeIntegral<int32_t>(), in.ConsumeIntegralInRange<int32_t>(-1, 9));
    int32_t out = 0;
    d.queryView(in.ConsumeIntegral<int32_t>(), &out);
    d.onNotice(in.ConsumeIntegralInRange<int32_t>(0, 3), in.ConsumeIntegral<int32_t>());
    // The views go before the host does.
    d.onEvent(0, SceneEventViewsGoing);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ObjectTypeDescriptor& started = fuzzing::objectType();  // the application runs
    (void)started;
    FuzzedDataProvider in(data, size);
    answer = in.ConsumeIntegral<int32_t>();
    // GetDLLInfo keeps every record it builds until the library goes: called once per process,
    // so that each input frees what it allocates and the leak check stays quiet and quick.
    static const bool answered = [] {
        PluginInfo* info = nullptr;
        check(GetDLLInfo(nullptr) == 1);
        check(GetDLLInfo(&info) == 1 && info != nullptr && info->extensionCount == 2);
        return true;
    }();
    (void)answered;

    for (int call = 0; call < 3 && in.remaining_bytes() > 0; ++call) {
        const int index = in.ConsumeBool() ? in.ConsumeIntegralInRange<int>(-1, 2) : in.ConsumeIntegral<int>();
        const uint32_t declared = in.ConsumeIntegralInRange<uint32_t>(0, kLargestRecord);
        int32_t version = in.ConsumeIntegral<int32_t>();
        if (in.ConsumeBool()) version = in.ConsumeIntegralInRange<int32_t>(0, 3) * 100 + in.ConsumeIntegralInRange<int32_t>(0, 99);
        const bool scene = index == 1;
        // The smallest record the plug-in may take is the record as this build lays it out (300
        // bytes where pointers are 4 bytes wide, more where they are wider). The object-type
        // record is exactly as long as it says (at least its size and version): a read or write
        // past its end is caught by the address sanitizer.
        const uint32_t minimum = scene ? sizeof(SceneDescriptor) : sizeof(ObjectTypeDescriptor);
        std::vector<uint8_t> own;
        uint8_t* record = sceneRecord;
        if (!scene) {
            own.resize(declared > 8 ? declared : 8);
            record = own.data();
        }
        const size_t length = scene ? kLargestRecord : own.size();
        const std::vector<uint8_t> fill = in.ConsumeBytes<uint8_t>(length);
        std::memset(record, 0, length);
        if (!fill.empty()) std::memcpy(record, fill.data(), fill.size());
        std::memcpy(record, &declared, 4);
        std::memcpy(record + 4, &version, 4);
        const std::vector<uint8_t> before(record, record + length);

        const bool handed = in.ConsumeIntegral<uint8_t>() != 0;
        const int result = GetInterfaceFunctions(index, handed ? record : nullptr);
        if (handed && (index == 0 || scene) && declared < minimum) check(result == ErrRecordSize);
        if (result == 0) {
            // Accepted: as long as the plug-in needs, and nothing written past its declared size.
            check(declared >= minimum);
            check(std::memcmp(record + declared, before.data() + declared, length - declared) == 0);
        }
        if (result != 0) {
            // A refused record is left as the host made it.
            check(std::memcmp(record, before.data(), length) == 0);
            continue;
        }
        if (index == 0) useObjectType(in, *reinterpret_cast<ObjectTypeDescriptor*>(record));
        else if (scene) useScene(in, *reinterpret_cast<SceneDescriptor*>(record));
    }
    return 0;
}
