// Every record and result slot the host hands to the plug-in, of exactly the size the plug-in
// may rely on and followed by a pattern: the plug-in writes its own slots and no other byte.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/panel/Panel.h"
#include "tests/host/HostFixture.h"
#include "tests/host/PatternRecord.h"
#include "Olvenar/resources/resource.h"

namespace {

TEST(SceneDescriptorFill, WritesExactlyThePluginSlots) {
    host::PluginLibrary plugin;
    ASSERT_TRUE(plugin.load(host::defaultPluginPath())) << plugin.error();
    PatternRecord r(sizeof(SceneDescriptor), static_cast<uint32_t>(sizeof(SceneDescriptor)), 201);
    ASSERT_EQ(plugin.getInterfaceFunctions(1, r.record()), 0);
    EXPECT_EQ(r.strayWrite({
                  RECORD_FIELD(SceneDescriptor, extensionId), RECORD_FIELD(SceneDescriptor, onEvent),
                  RECORD_FIELD(SceneDescriptor, op3), RECORD_FIELD(SceneDescriptor, op4),
                  RECORD_FIELD(SceneDescriptor, op5), RECORD_FIELD(SceneDescriptor, op6),
                  RECORD_FIELD(SceneDescriptor, onViewRedraw), RECORD_FIELD(SceneDescriptor, op8),
                  RECORD_FIELD(SceneDescriptor, op9), RECORD_FIELD(SceneDescriptor, op10),
                  RECORD_FIELD(SceneDescriptor, queryView), RECORD_FIELD(SceneDescriptor, onNotice),
              }),
              "");
    const SceneDescriptor* d = r.as<SceneDescriptor>();
    EXPECT_NE(+d->onEvent, nullptr);
    EXPECT_NE(+d->onNotice, nullptr);
}

TEST(PluginInfoResult, GetDLLInfoWritesOneAddress) {
    host::PluginLibrary plugin;
    ASSERT_TRUE(plugin.load(host::defaultPluginPath())) << plugin.error();
    PatternRecord out(sizeof(PluginInfo*));
    ASSERT_EQ(plugin.getDLLInfo(out.as<PluginInfo*>()), 1);
    EXPECT_EQ(out.strayWrite({{0, sizeof(PluginInfo*)}}), "");
    EXPECT_EQ((*out.as<PluginInfo*>())->infoVersion, 1103);
}

// The result slots of the per-object callbacks: each case hands one slot over (any other
// pointer argument gets a slot of its own that the case does not look at).
TEST_F(LoadedPlugin, ObjectCallbacksWriteOnlyTheirResultSlots) {
    host::HostObject* object = makeObject(R"({"points": [[0, 0, 0], [1, 2, 3], [4, 5, 6]]})");
    ASSERT_NE(object, nullptr);
    void* o = object->pluginObject;
    const ObjectTypeDescriptor& d = host.objectType();
    int32_t otherCount = 0;
    uint8_t otherOut[16] = {0};
    struct Case {
        const char* name;
        size_t bytes;
        std::vector<ByteRange> written;
        std::function<void(void*)> call;
    };
    const Case cases[] = {
        {"countWireFrame vectorCount", 4, {{0, 4}},
         [&](void* slot) { d.countWireFrame(o, static_cast<int32_t*>(slot), &otherCount); }},
        {"countWireFrame edgeCount", 4, {{0, 4}},
         [&](void* slot) { d.countWireFrame(o, &otherCount, static_cast<int32_t*>(slot)); }},
        {"queryObjectValue", 4, {{0, 4}}, [&](void* slot) { d.queryObjectValue(o, 1, 2, 3, static_cast<int32_t*>(slot), 4); }},
        {"queryObjectPair first", 16, {}, [&](void* slot) { d.queryObjectPair(o, slot, otherOut); }},
        {"queryObjectPair second", 16, {}, [&](void* slot) { d.queryObjectPair(o, otherOut, slot); }},
        // Without a panel nothing at all is written; a panel fills at most the 76 bytes.
        {"describeField before a panel", sizeof(NumericFieldInfo), {},
         [&](void* slot) { d.describeField(o, 1001, static_cast<NumericFieldInfo*>(slot)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PatternRecord slot(c.bytes);
        c.call(slot.record());
        EXPECT_EQ(slot.strayWrite(c.written), "");
    }
    PatternRecord vectors(4), edges(4);
    d.countWireFrame(o, vectors.as<int32_t>(), edges.as<int32_t>());
    int32_t v = 0, e = 0;
    d.countWireFrame(o, &v, &e);
    EXPECT_EQ(*vectors.as<int32_t>(), v);
    EXPECT_EQ(*edges.as<int32_t>(), e);
    EXPECT_GT(v, 0);

    // With a panel, describeField writes the fields the panel fills into the 76-byte record and
    // no other byte: the first values for every id (extra2 only in its first four bytes), then a
    // numeric field's row; 1043 is no numeric field and keeps to the first values.
    static_assert(sizeof(NumericFieldInfo) == 76, "the host's record");
    host::Panel panel(host);
    ASSERT_NE(panel.panel(), nullptr);
    d.showObjectInPanel(o);
    const std::vector<ByteRange> firstValues = {
        RECORD_FIELD(NumericFieldInfo, header),  RECORD_FIELD(NumericFieldInfo, style),
        RECORD_FIELD(NumericFieldInfo, minimum), RECORD_FIELD(NumericFieldInfo, maximum),
        RECORD_FIELD(NumericFieldInfo, digits),  RECORD_FIELD(NumericFieldInfo, extra1),
        {offsetof(NumericFieldInfo, extra2), 4}};
    auto with = [&](std::vector<ByteRange> more) {
        more.insert(more.end(), firstValues.begin(), firstValues.end());
        return more;
    };
    struct FieldCase {
        int32_t id;
        int32_t answer;
        std::vector<ByteRange> written;
    };
    const FieldCase fieldCases[] = {
        {IDC_RADIUS_X, 1, with({RECORD_FIELD(NumericFieldInfo, value)})},
        {IDC_ROTATION, 1,
         with({RECORD_FIELD(NumericFieldInfo, value), RECORD_FIELD(NumericFieldInfo, extra2),
               RECORD_FIELD(NumericFieldInfo, extra3), RECORD_FIELD(NumericFieldInfo, extra4),
               RECORD_FIELD(NumericFieldInfo, extra5)})},
        {IDC_SHOW_POINTS, 0, firstValues},
    };
    for (const FieldCase& c : fieldCases) {
        SCOPED_TRACE("describeField " + std::to_string(c.id) + " with a panel");
        PatternRecord slot(sizeof(NumericFieldInfo));
        EXPECT_EQ(d.describeField(o, c.id, slot.as<NumericFieldInfo>()), c.answer);
        EXPECT_EQ(slot.strayWrite(c.written), "");
        EXPECT_EQ(slot.as<NumericFieldInfo>()->header, 100);
        // Each field the panel writes was written (the pattern is gone from all its bytes).
        for (const ByteRange& r : c.written)
            EXPECT_NE(std::memcmp(slot.data.data() + r.offset, slot.original.data() + r.offset, r.width), 0)
                << "field at " << r.offset;
    }
}

}  // namespace
