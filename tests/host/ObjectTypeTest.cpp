// The object-type descriptor and the per-object callbacks, spoken to as the host does.
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/plugin/ByteStreams.h"
#include "host/panel/Panel.h"
#include "host/scene/PovScene.h"
#include "host/scene/SceneFile.h"
#include "Olvenar/resources/resource.h"
#include "tests/host/HostFixture.h"

namespace {

// A scene file in the system's temporary folder under a name no other run of the tests shares.
std::string ownTemporaryFile(const char* name) {
    // TempDir() ends in a path separator, so the parts join into one path such as
    // name-123456.olvscene. The random number keeps test processes running side by side from
    // overwriting each other's scene file.
    return ::testing::TempDir() + name + "-" + std::to_string(std::random_device{}()) + ".olvscene";
}

// A byte range of the descriptor, filled in by FIELD from offsetof and sizeof so that the ranges
// follow the struct when pointer widths change.
struct Field {
    size_t offset, width;
};

// The fields the plug-in writes, with the widths of this build's pointers.
#define FIELD(name) Field{offsetof(ObjectTypeDescriptor, name), sizeof(ObjectTypeDescriptor{}.name)}

// Fills a descriptor with a known pattern, lets the plug-in fill its slots, and compares the bytes
// outside the listed fields with the copy taken before the call.
TEST(ObjectTypeDescriptorFill, WritesExactlyThePluginFields) {
    host::PluginLibrary plugin;
    ASSERT_TRUE(plugin.load(host::defaultPluginPath())) << plugin.error();
    // The 100 bytes past the descriptor belong to the record by its stated size, so a write beyond
    // the last known field shows up as a changed byte instead of corrupting the heap.
    std::vector<uint8_t> record(sizeof(ObjectTypeDescriptor) + 100);
    // The step of 7 makes neighbouring bytes differ (0x5A, 0x61, 0x68, ...) and, being odd, runs
    // through all 256 values before it repeats, so a stray fill with one constant cannot match the
    // pattern for long.
    for (size_t i = 0; i < record.size(); ++i) record[i] = static_cast<uint8_t>(0x5A + 7 * i);
    const uint32_t size = static_cast<uint32_t>(record.size());
    const int32_t version = 106;
    // The host's own two words, size at byte 0 and version at byte 4, go in before the copy is
    // taken. They therefore count as host bytes that the plug-in has to leave alone.
    std::memcpy(&record[0], &size, 4);
    std::memcpy(&record[4], &version, 4);
    const std::vector<uint8_t> before = record;
    ASSERT_EQ(plugin.getInterfaceFunctions(0, record.data()), 0);
    const auto* d = reinterpret_cast<const ObjectTypeDescriptor*>(record.data());

    // One flag per byte of the record. A marked byte is merely exempt from the comparison below;
    // marking it does not assert that its value changed.
    std::vector<bool> written(record.size(), false);
    auto mark = [&](size_t offset, size_t width) {
        for (size_t i = offset; i < offset + width; ++i) written[i] = true;
    };
    mark(8, 8);
    // Just the characters and the closing zero are exempt: 7 + 1 bytes here and 11 + 1 for the
    // template. Any bytes of the arrays after the zero must keep the pattern, so padding a name
    // with zeros would fail.
    mark(offsetof(ObjectTypeDescriptor, typeName), 8);       // "BSpline" and its zero
    mark(offsetof(ObjectTypeDescriptor, nameTemplate), 12);  // "BSpline%03d" and its zero
    const Field pluginFields[] = {
        FIELD(typeFlags),      FIELD(createObject),   FIELD(resetObject),      FIELD(readObject),
        FIELD(writeObject),    FIELD(storedSize),     FIELD(copyObject),       FIELD(deleteObject),
        FIELD(queryObjectValue), FIELD(countWireFrame), FIELD(buildWireFrame), FIELD(exportObject),
        FIELD(exportHookA),    FIELD(exportHookB),    FIELD(exportHookC),      FIELD(setObjectFlags),
        FIELD(queryObjectPair), FIELD(zero212),       FIELD(zero216),          FIELD(describeField),
        FIELD(applyField),     FIELD(bitmapId),       FIELD(zero232),          FIELD(createPanel),
        FIELD(destroyPanel),   FIELD(showObjectInPanel), FIELD(objectQuery),
    };
    for (const Field& f : pluginFields) mark(f.offset, f.width);
    // Runs over the whole record, the 100 extra bytes included, and stops at the first stray byte,
    // since one wide write would otherwise report many.
    for (size_t i = 0; i < record.size(); ++i) {
        if (written[i]) continue;
        ASSERT_EQ(record[i], before[i]) << "host byte " << i << " was written";
    }

    EXPECT_STREQ(d->typeName, "BSpline");
    EXPECT_STREQ(d->nameTemplate, "BSpline%03d");
    EXPECT_EQ(d->typeFlags, 543u);
    EXPECT_EQ(d->bitmapId, 130u);
    // The unary plus makes a temporary of the pointer, so the macro's reference parameter binds to
    // that copy and not to the member inside the record.
    EXPECT_EQ(+d->zero212, nullptr);
    EXPECT_EQ(+d->zero216, nullptr);
    EXPECT_EQ(+d->zero232, nullptr);
    // The casts let function pointers of different types share one array. Of the 27 fields marked
    // above, the five left out are not callbacks: typeFlags, bitmapId and the three zero fields.
    const void* callbacks[] = {
        reinterpret_cast<const void*>(d->createObject),  reinterpret_cast<const void*>(d->resetObject),
        reinterpret_cast<const void*>(d->readObject),    reinterpret_cast<const void*>(d->writeObject),
        reinterpret_cast<const void*>(d->storedSize),    reinterpret_cast<const void*>(d->copyObject),
        reinterpret_cast<const void*>(d->deleteObject),  reinterpret_cast<const void*>(d->queryObjectValue),
        reinterpret_cast<const void*>(d->countWireFrame), reinterpret_cast<const void*>(d->buildWireFrame),
        reinterpret_cast<const void*>(d->exportObject),  reinterpret_cast<const void*>(d->exportHookA),
        reinterpret_cast<const void*>(d->exportHookB),   reinterpret_cast<const void*>(d->exportHookC),
        reinterpret_cast<const void*>(d->setObjectFlags), reinterpret_cast<const void*>(d->queryObjectPair),
        reinterpret_cast<const void*>(d->describeField), reinterpret_cast<const void*>(d->applyField),
        reinterpret_cast<const void*>(d->createPanel),   reinterpret_cast<const void*>(d->destroyPanel),
        reinterpret_cast<const void*>(d->showObjectInPanel), reinterpret_cast<const void*>(d->objectQuery),
    };
    for (const void* callback : callbacks) EXPECT_NE(callback, nullptr);
}

using ObjectCallbacks = LoadedPlugin;

// The fixture makes a new host for each test, so the numbers filled into the template start at 001
// here whatever other tests created.
TEST_F(ObjectCallbacks, NewObjectsAreNamedFromTheTemplateWithDefaultsAndNoFlags) {
    host::HostObject* first = host.createObject();
    host::HostObject* second = host.createObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->name, "BSpline001");
    EXPECT_EQ(second->name, "BSpline002");
    // A stored form takes 45 bytes plus 24 per point, so 165 bytes means that a default object has
    // five points: 45 + 24 * 5.
    EXPECT_EQ(host.storedForm(*first).size(), 165u);
    EXPECT_TRUE(host.error().empty()) << host.error();
}

TEST_F(ObjectCallbacks, StoredSizeCallsNoStreamAndWriteObjectAfterItWritesAgain) {
    host::HostObject* object = makeObject(R"({"points": [[0,0,0],[1,2,3],[4,5,6]]})");
    ASSERT_NE(object, nullptr);
    // Three points give 45 + 72 = 117 bytes, the same number that writeObject has to produce
    // below. A change to the stored layout must keep both callbacks in step.
    EXPECT_EQ(host.objectType().storedSize(object->pluginObject), 45 + 24 * 3);
    host::MemoryStream stream;
    const int32_t result = host.objectType().writeObject(object->pluginObject, host::MemoryStream::transfer, &stream);
    EXPECT_EQ(stream.bytes.size(), 117u);
    // In order: the leading byte, the point count, three coordinates for each of three points, two
    // eight-byte values and six four-byte ones. In bytes that is 1 + 4 + 72 + 16 + 24 = 117.
    EXPECT_EQ(stream.calls, 1 + 1 + 9 + 2 + 6);  // one primitive call per field
    EXPECT_EQ(result, 4);                        // the host's answer to the last write4
}

TEST_F(ObjectCallbacks, ReadObjectPassesTheStoredFormAndItsResult) {
    host::HostObject* source = makeObject(R"({"radiusX": 3.25, "primitive": 2})");
    host::HostObject* target = host.createObject();
    const std::vector<uint8_t> form = host.storedForm(*source);
    // The target starts with default values, so equal forms afterwards show that what was read
    // replaced them. The 4 is the answer of the last stream call, handed through as in
    // writeObject.
    EXPECT_EQ(host.readStoredForm(*target, form), 4);
    EXPECT_EQ(host.storedForm(*target), form);
}

// The Mesh primitive changes nothing in the stored form but the value of primitive: the
// default object's 165 bytes with 4 at offset 145, read back, copied and exported as a mesh2.
TEST_F(ObjectCallbacks, AMeshObjectsStoredFormHoldsPrimitiveFour) {
    std::vector<uint8_t> expected = host.storedForm(*makeObject("{}"));
    // Guards the fixed offset below: 145 is right for five points only, and each point more or
    // less moves it by 24.
    ASSERT_EQ(expected.size(), 165u);
    const int32_t mesh = 4;
    // The leading byte, the count and five points take 1 + 4 + 120 = 125 bytes, and primitive lies
    // 20 bytes further on, at 145.
    std::memcpy(&expected[145], &mesh, 4);
    host::HostObject* source = makeObject(R"({"primitive": 4})");
    EXPECT_EQ(host.storedForm(*source), expected);
    host::HostObject* loaded = host.createObject();
    EXPECT_EQ(host.readStoredForm(*loaded, expected), 4);
    EXPECT_EQ(host.storedForm(*loaded), expected);
    host::HostObject* copied = makeObject("{}");
    // The target is the first argument. Whole forms can be compared here because both objects have
    // default sampling values, which copying does not carry over.
    host.copyObject(*copied, *loaded);
    EXPECT_EQ(host.storedForm(*copied), expected);
    const std::string text = host::exportObject(host, *copied).text;
    // The first of its two halves: rings 0 ... 7 of the 16.
    EXPECT_EQ(text.find(" mesh2 {\n  vertex_vectors { 56,"), text.find('\n') + 1) << text.substr(0, 200);
}

// Points and primitive come from the source, while radialDivisions, resolution and
// crossSectionRotation stay the target's. The source sets those three to 12, 8 and 30, away from
// the target's 6, 3 and 0, so copying one of them by mistake would show.
TEST_F(ObjectCallbacks, CopyObjectKeepsTheTargetsSampling) {
    host::HostObject* source = makeObject(
        R"({"points": [[1,1,1],[2,2,2],[3,3,3],[4,4,4],[5,5,5],[6,6,6],[7,7,7],[8,8,8],[9,9,9]],
            "radialDivisions": 12, "resolution": 8, "crossSectionRotation": 30, "primitive": 1})");
    host::HostObject* target = makeObject("{}");
    host.copyObject(*target, *source);
    auto copied = host::currentValues(host, *target);
    ASSERT_TRUE(copied.has_value());
    EXPECT_EQ(copied->points.size(), 9u);
    // The target held five points before, so the ninth point's last coordinate shows that its
    // point list grew and was filled to the end.
    EXPECT_EQ(copied->points[8][2], 9.0);
    EXPECT_EQ(copied->primitive, 1);
    EXPECT_EQ(copied->radialDivisions, 6);
    EXPECT_EQ(copied->resolution, 3);
    EXPECT_EQ(copied->crossSectionRotation, 0);
}

TEST_F(ObjectCallbacks, FixedAnswersAndNullDeletion) {
    host::HostObject* object = host.createObject();
    const ObjectTypeDescriptor& d = host.objectType();
    // The callback gets the middle element. The nines on both sides reveal a write that is wider
    // than four bytes or starts too early.
    int32_t out[3] = {9, 9, 9};
    d.queryObjectValue(object->pluginObject, 1, 2, 3, &out[1], 4);
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 9);
    EXPECT_EQ(d.objectQuery(object->pluginObject, 5), 0);
    EXPECT_EQ(d.exportHookB(object->pluginObject, nullptr, 3, nullptr), 0);
    d.deleteObject(nullptr);  // no effect
}

// The panel callbacks answer 0 and write nothing while no panel exists, before the first one
// and after it is destroyed, and the panel's own answers while it exists: the same numeric
// field each time.
TEST_F(ObjectCallbacks, PanelCallbacksAnswerZeroBeforeAPanelAndAfterIt) {
    host::HostObject* object = host.createObject();
    const ObjectTypeDescriptor& d = host.objectType();
    const std::vector<uint8_t> before = host.storedForm(*object);
    // Called three times: before a panel exists, after destroyPanel while the host window still
    // stands, and after that window is gone.
    auto expectNoPanel = [&](const char* when) {
        SCOPED_TRACE(when);
        NumericFieldInfo info{};
        // 77 is a marker: a panel would put 100 here, so an unchanged 77 shows that describeField
        // left the header alone.
        info.header = 77;
        EXPECT_EQ(d.showObjectInPanel(object->pluginObject), 0);
        EXPECT_EQ(d.describeField(object->pluginObject, IDC_RADIUS_X, &info), 0);
        EXPECT_EQ(info.header, 77);
        // 2.5 differs from the default radius of 2.0, so a value applied despite the missing panel
        // would change the stored form compared below.
        EXPECT_EQ(d.applyField(object->pluginObject, IDC_RADIUS_X, 2.5), 0);
        EXPECT_EQ(d.destroyPanel(nullptr), 0);
        EXPECT_EQ(host.storedForm(*object), before);
    };
    expectNoPanel("before any panel");
    {
        // The inner braces end the panel's life, and with it the host window, before the last
        // expectNoPanel call.
        host::Panel panel(host);
        ASSERT_NE(panel.panel(), nullptr);
        EXPECT_EQ(d.showObjectInPanel(object->pluginObject), 0);
        NumericFieldInfo info{};
        info.header = 77;
        // describeField is what tells the two states apart, with 1 here against 0 without a panel;
        // showObjectInPanel answers 0 in both.
        EXPECT_EQ(d.describeField(object->pluginObject, IDC_RADIUS_X, &info), 1);
        EXPECT_EQ(info.header, 100);
        EXPECT_EQ(double{info.value}, 2.0);  // read by value: the record lies packed
        EXPECT_EQ(d.applyField(object->pluginObject, IDC_RADIUS_X, 2.5), ApplyFieldAnswer);
        // Setting 2.0 again undoes the 2.5, so the object matches the form taken at the start,
        // which the later expectNoPanel calls also compare with.
        EXPECT_EQ(d.applyField(object->pluginObject, IDC_RADIUS_X, 2.0), ApplyFieldAnswer);  // back to the default radius
        EXPECT_EQ(host.storedForm(*object), before);
        EXPECT_EQ(panel.destroyPanel(), 0);
        expectNoPanel("after destroyPanel");
    }
    expectNoPanel("after the host window went");
}

// The first number is a mask of the flags to keep, the second the flags to add: flags = (flags &
// mask) | set. The flags are not read directly; the result of exportObject reveals them.
TEST_F(ObjectCallbacks, SetObjectFlagsMasksThenSets) {
    host::HostObject* object = host.createObject();
    const ObjectTypeDescriptor& d = host.objectType();
    std::string text;
    // The lambda captures nothing and so converts to a plain function pointer; the string reaches
    // it through the context argument. The text piles up over the calls and is not compared, just
    // the return value is.
    auto exportResult = [&] {
        return d.exportObject(object->pluginObject, &text, "X", [](void* c, const char* t) {
            *static_cast<std::string*>(c) += t;
        });
    };
    EXPECT_EQ(exportResult(), 1);  // flags 0: a merge block
    d.setObjectFlags(object->pluginObject, 0, 8);
    EXPECT_EQ(exportResult(), 0);  // exactly 8: a reference
    // A mask of all ones keeps each flag and a set value of 0 adds none, so the 8 from before must
    // survive.
    d.setObjectFlags(object->pluginObject, 0xFFFFFFFFu, 0);
    EXPECT_EQ(exportResult(), 0);  // unchanged
    d.setObjectFlags(object->pluginObject, 0, 0);
    EXPECT_EQ(exportResult(), 1);
    // The flags are 0 and the export has just answered 1, so the change to 0 comes from the hook.
    d.exportHookA(object->pluginObject, nullptr, nullptr);
    EXPECT_EQ(exportResult(), 0);
    // Hook A left the export answering 0. Flags of 1 bring the answer back to 1, without which the
    // effect of hook C could not be seen.
    d.setObjectFlags(object->pluginObject, 0, 1);
    d.exportHookC(object->pluginObject, nullptr, nullptr);
    EXPECT_EQ(exportResult(), 0);
    d.setObjectFlags(object->pluginObject, 0, 1);
    d.exportHookB(object->pluginObject, nullptr, 0, nullptr);
    EXPECT_EQ(exportResult(), 1);  // B leaves the flags alone
}

// Each damaged form is read into the same object, which must keep its stored form byte for byte. A
// reader therefore has to check the whole form before it changes the object.
TEST_F(ObjectCallbacks, DamagedStoredFormsThroughTheHostKeepTheObject) {
    host::HostObject* object = makeObject(R"({"radiusY": 7.5})");
    const std::vector<uint8_t> before = host.storedForm(*object);
    std::vector<std::pair<const char*, std::vector<uint8_t>>> damaged;
    {
        std::vector<uint8_t> f = before;
        const int32_t negative = -1;
        // The point count is the four bytes from offset 1, after the leading byte.
        std::memcpy(&f[1], &negative, 4);
        damaged.push_back({"negative count", f});
    }
    {
        std::vector<uint8_t> f = before;
        // The form holds five points, so a count of six asks for 24 bytes more than there are.
        const int32_t more = 6;
        std::memcpy(&f[1], &more, 4);
        damaged.push_back({"count larger than the data", f});
    }
    // The cuts leave nothing, just the leading byte, a count one byte short, a break inside the
    // second point (bytes 29 to 52), and a form that lacks only its last byte.
    for (size_t cut : {size_t(0), size_t(1), size_t(4), size_t(50), size_t(164)})
        damaged.push_back({"truncated", std::vector<uint8_t>(before.begin(), before.begin() + static_cast<long>(cut))});
    for (const auto& [what, form] : damaged) {
        // Starts false in each round, so a report left over from the form before cannot pass for
        // this one.
        bool wasDamaged = false;
        host.readStoredForm(*object, form, &wasDamaged);
        EXPECT_TRUE(wasDamaged) << what << " (" << form.size() << " bytes)";
        EXPECT_EQ(host.storedForm(*object), before) << what << " (" << form.size() << " bytes)";
    }
    // Starts true, so the call itself has to clear it. The intact form must still load after all
    // the damaged ones.
    bool wasDamaged = true;
    EXPECT_EQ(host.readStoredForm(*object, before, &wasDamaged), 4);
    EXPECT_FALSE(wasDamaged);
}

// The scene file of three objects, with the second form's point count raised by one: its
// form then ends one point early and the third object's bytes follow it in the file.
TEST_F(ObjectCallbacks, ASceneFormThatReadsPastItsEndIsReportedNotLoaded) {
    host::HostObject* a = makeObject(R"({"points": [[1,2,3]]})");
    host::HostObject* b = makeObject(R"({"points": [[4,5,6],[7,8,9]]})");
    host::HostObject* c = makeObject(R"({"radiusX": 0.5})");
    a->name = "first";
    b->name = "second";
    c->name = "third";
    const std::vector<uint8_t> formA = host.storedForm(*a);
    const std::string path = ownTemporaryFile("scenefile-damaged");
    std::string error;
    ASSERT_TRUE(host::saveScene(host, path, error)) << error;
    std::vector<uint8_t> file;
    {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        // An int, not a char, so that the byte 0xFF stays distinct from EOF and does not end the
        // reading early.
        int ch;
        while ((ch = std::fgetc(f)) != EOF) file.push_back(static_cast<uint8_t>(ch));
        std::fclose(f);
    }
    // The transform's 72 bytes are nine eight-byte numbers, three each for scale, rotation and
    // translation.
    const size_t objectBytes = 4 + 5 + 72 + 4;  // name length, "first", transform, form length
    // The 16 bytes come before the first object, and the final 1 is for "second", one letter
    // longer than "first". With formA at 45 + 24 = 69 bytes this gives 16 + 85 + 69 + 85 + 1 =
    // 256, so the count lies at 257.
    const size_t secondForm = 16 + objectBytes + formA.size() + objectBytes + 1;
    const size_t countAt = secondForm + 1;
    int32_t count = 0;
    std::memcpy(&count, &file[countAt], 4);
    // Checks the offset arithmetic before anything is overwritten: if the file layout changes, the
    // test stops here instead of damaging some other field.
    ASSERT_EQ(count, 2);
    // The form's stored length stays at 45 + 48 = 93 bytes while three points need 117. The
    // missing 24 are there in the file as the third object's bytes, so a reader that ignores the
    // form's length would take them without noticing.
    count = 3;
    std::memcpy(&file[countAt], &count, 4);
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }

    // A second host starts without objects, so the count checked below comes from the load alone.
    host::ReferenceHost other;
    ASSERT_TRUE(other.load(host::defaultPluginPath())) << other.error();
    // Loading stops at the damaged object: neither "second" nor the intact "third" after it is
    // added, and the error names the object at fault.
    EXPECT_FALSE(host::loadScene(other, path, error));
    EXPECT_NE(error.find("\"second\" is damaged"), std::string::npos) << error;
    ASSERT_EQ(other.objects().size(), 1u);  // the object before the damage stays
    EXPECT_EQ(other.objects()[0]->name, "first");
    EXPECT_EQ(other.storedForm(*other.objects()[0]), formA);
    std::remove(path.c_str());
}

}  // namespace

namespace {

TEST_F(ObjectCallbacks, SceneFileKeepsNamesTransformsAndStoredForms) {
    host::HostObject* a = makeObject(R"({"points": [[1,2,3],[4,5,6]], "primitive": 3})");
    host::HostObject* b = makeObject(R"({"radiusX": 0.5})");
    a->name = "Pipe one";
    // One value of each kind of transform, each at a different index, so that mixed-up parts or
    // axes would show after loading.
    a->transform.scale[1] = 2.5;
    a->transform.rotation[2] = 45;
    b->transform.translation[0] = -7;
    // Taken before saving, so the loaded objects are compared with the state that went into the
    // file: 45 + 48 = 93 bytes and 165 bytes.
    const std::vector<uint8_t> formA = host.storedForm(*a), formB = host.storedForm(*b);
    const std::string path = ownTemporaryFile("scenefile");
    std::string error;
    ASSERT_TRUE(host::saveScene(host, path, error)) << error;

    host::ReferenceHost other;
    ASSERT_TRUE(other.load(host::defaultPluginPath())) << other.error();
    ASSERT_TRUE(host::loadScene(other, path, error)) << error;
    ASSERT_EQ(other.objects().size(), 2u);
    EXPECT_EQ(other.objects()[0]->name, "Pipe one");
    EXPECT_EQ(other.objects()[0]->transform.scale[1], 2.5);
    EXPECT_EQ(other.objects()[0]->transform.rotation[2], 45.0);
    EXPECT_EQ(other.objects()[1]->transform.translation[0], -7.0);
    EXPECT_EQ(other.storedForm(*other.objects()[0]), formA);
    EXPECT_EQ(other.storedForm(*other.objects()[1]), formB);

    // Opening with "wb" empties the scene file first, so what remains is just this text, which
    // loadScene has to refuse.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("not a scene", f);
    std::fclose(f);
    EXPECT_FALSE(host::loadScene(other, path, error));
    std::remove(path.c_str());
}

}  // namespace
