// The two exports, the PluginInfo record and the checks on the host's records.
#include <cstring>
#include <vector>

#include "tests/host/HostFixture.h"
#include "tests/host/PatternRecord.h"

namespace {

// Checks the plug-in's two entry points: one hands out its information record, the other fills a
// host record chosen by index. The refusals come in a fixed order, null record, index, size, then
// version, and the cases combine two faults to show which is tested first. A refused record must
// keep its whole pattern, and an accepted one may change only within its own bytes. The fixture
// loads the plug-in anew for every test, and a failed load stops the test before its body runs.
class Handshake : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(plugin.load(host::defaultPluginPath())) << plugin.error(); }
    host::PluginLibrary plugin;
};

TEST_F(Handshake, NullRecordIsTestedBeforeTheIndex) {
    // Both indexes are wrong as well, so this answer can only come from a null test made ahead of
    // the index test.
    EXPECT_EQ(plugin.getInterfaceFunctions(5, nullptr), ErrNullRecord);
    EXPECT_EQ(plugin.getInterfaceFunctions(-1, nullptr), ErrNullRecord);
}

TEST_F(Handshake, IndexOutsideTheRegistryIsRejectedUntouched) {
    // Indexes 0 and 1 are the valid ones; 2 is the first past the end.
    for (int index : {-1, 2, 100}) {
        PatternRecord r(300, 300, 106);
        EXPECT_EQ(plugin.getInterfaceFunctions(index, r.record()), ErrBadIndex) << index;
        EXPECT_TRUE(r.untouched()) << index;
    }
}

// One call and its expected answer. The size is what the record claims in its header, which need
// not be the bytes really allocated.
struct RecordCase {
    int index;
    uint32_t size;
    int32_t version;
    int expected;
};

// The smallest records the plug-in accepts are the records as this build lays them out, so
// that every byte it writes lies inside them: 300 and 916 bytes where pointers are 4 bytes.
constexpr uint32_t kObjectMin = sizeof(ObjectTypeDescriptor);
constexpr uint32_t kSceneMin = sizeof(SceneDescriptor);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(kObjectMin == 300 && kSceneMin == 916, "the 32-bit host's minimum sizes");
#endif

TEST_F(Handshake, SizeIsTestedBeforeVersionAndRejectedRecordsStayUntouched) {
    // Index 0 accepts versions 100 to 199 at its edges, index 1 accepts 201 and 299 but not 101.
    // One byte short together with version 200 still answers ErrRecordSize, which fixes the order
    // of the tests. The negative version shows that the sign counts.
    const RecordCase cases[] = {
        {0, kObjectMin, 106, 0},          {0, kObjectMin - 1, 106, ErrRecordSize}, {0, kObjectMin, 199, 0},
        {0, kObjectMin, 100, 0},          {0, kObjectMin, 99, ErrVersion},     {0, kObjectMin, 200, ErrVersion},
        {0, kObjectMin, -150, ErrVersion}, {0, kObjectMin - 1, 200, ErrRecordSize}, {0, 0xFFFFFFFFu, 106, 0},
        {0, 299, 106, ErrRecordSize},
        {1, kSceneMin, 201, 0},          {1, kSceneMin - 1, 201, ErrRecordSize}, {1, kSceneMin, 101, ErrVersion},
        {1, kSceneMin, 299, 0},          {1, kObjectMin, 106, ErrRecordSize}, {1, 915, 201, ErrRecordSize},
    };
    for (const RecordCase& c : cases) {
        // The case claiming 0xFFFFFFFF bytes cannot be allocated at that size, so it gets 1024
        // real ones; the claim alone must not lead the plug-in to write further.
        const size_t bytes = c.size > 4096 ? 1024 : c.size;
        PatternRecord r(bytes, c.size, c.version);
        EXPECT_EQ(plugin.getInterfaceFunctions(c.index, r.record()), c.expected)
            << "index " << c.index << " size " << c.size << " version " << c.version;
        if (c.expected != 0) {
            EXPECT_TRUE(r.untouched()) << "a rejected record was written, size " << c.size;
        } else {
            const uint8_t objectId[8] = {0x61, 0x3E, 0x62, 0x40, 0x9C, 0x9A, 0x76, 0x1E};
            const uint8_t sceneId[8] = {0xF8, 0x3E, 0x5A, 0x40, 0x9C, 0x9A, 0x6E, 0x1C};
            // The eight bytes after size and version identify the kind of record, so they must
            // differ with the index.
            EXPECT_EQ(std::memcmp(r.data.data() + 8, c.index == 0 ? objectId : sceneId, 8), 0);
            // Nothing is written past the record's own size.
            for (size_t i = bytes; i < r.data.size(); ++i)
                ASSERT_EQ(r.data[i], r.original[i]) << "byte " << i << " past a record of " << bytes;
        }
    }
}

TEST_F(Handshake, PluginInfoBytes) {
    PluginInfo* info = nullptr;
    ASSERT_EQ(plugin.getDLLInfo(&info), 1);
    ASSERT_NE(info, nullptr);
    const auto* bytes = reinterpret_cast<const uint8_t*>(info);
    EXPECT_EQ(info->infoVersion, 1103);
    EXPECT_STREQ(info->title, "Olvenar v. B1.0.4");
    // Only the first 25 characters are compared, the length of that sentence; the rest of the
    // description is free to change.
    EXPECT_EQ(std::strncmp(info->description, "Creates B-Spline objects.", 25), 0);
    EXPECT_NE(info->notice[0], 0);
    EXPECT_NE(info->contact[0], 0);
    EXPECT_NE(info->homePage[0], 0);
    // The unary plus passes a copy of the pointer, not a reference to the record's member.
    EXPECT_NE(+info->icon, nullptr);
    EXPECT_EQ(info->extensionCount, 2);
    EXPECT_EQ(info->extensions[0].kind, 1);
    EXPECT_EQ(info->extensions[0].version, 106);
    EXPECT_EQ(info->extensions[1].kind, 2);
    EXPECT_EQ(info->extensions[1].version, 201);
    const size_t reserved = offsetof(PluginInfo, reserved680);
    for (size_t i = reserved; i < reserved + 220; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
    // Text fields are zero after their terminator.
    const size_t titleEnd = std::strlen(info->title);
    for (size_t i = titleEnd; i < sizeof info->title; ++i) EXPECT_EQ(info->title[i], 0);
}

TEST_F(Handshake, TwoRecordsStayReadable) {
    PluginInfo* first = nullptr;
    PluginInfo* second = nullptr;
    ASSERT_EQ(plugin.getDLLInfo(&first), 1);
    ASSERT_EQ(plugin.getDLLInfo(&second), 1);
    // Each call must give a record of its own, so that a second request does not overwrite one the
    // host still reads.
    ASSERT_NE(first, second);
    EXPECT_STREQ(first->title, second->title);
    EXPECT_EQ(first->extensionCount, 2);
    EXPECT_EQ(second->extensions[1].version, 201);
}

TEST_F(Handshake, UnloadAndReloadStartsAFreshApplication) {
    PluginInfo* info = nullptr;
    ASSERT_EQ(plugin.getDLLInfo(&info), 1);
    plugin.unload();
    ASSERT_TRUE(plugin.load(host::defaultPluginPath())) << plugin.error();
    // The earlier pointer belongs to the unloaded module, so the record is fetched again before it
    // is read. A count of 2, not 4, shows that registration started over.
    ASSERT_EQ(plugin.getDLLInfo(&info), 1);
    EXPECT_EQ(info->extensionCount, 2);
}

TEST(PluginLoading, MissingOrForeignFilesFailClearly) {
    host::PluginLibrary plugin;
    // A failed load has to leave a readable reason and the library in its unloaded state.
    EXPECT_FALSE(plugin.load(host::programFolder() + "no-such-plugin.bin"));
    EXPECT_NE(plugin.error().find("no plug-in file"), std::string::npos) << plugin.error();
    EXPECT_FALSE(plugin.loaded());
}

TEST_F(LoadedPlugin, ReferenceHostHandshakeSucceeds) {
    ASSERT_EQ(host.interfaceResults.size(), 2u);
    EXPECT_EQ(host.interfaceResults[0], 0);
    EXPECT_EQ(host.interfaceResults[1], 0);
    EXPECT_STREQ(host.objectType().typeName, "BSpline");
}

}  // namespace
