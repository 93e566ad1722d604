// The reference host with a second plug-in on the same framework (tests/plugins/marker/): one
// object type of its own, "Marker", no scene extension and no panel. What the host does with
// any plug-in it must do with this one.
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/panel/Panel.h"
#include "host/plugin/ReferenceHost.h"
#include "host/scene/PovScene.h"
#include "host/scene/SceneFile.h"
#include "host/scene/TextTarget.h"
#include "host/views/Views.h"
#include "host/views/WireFrame.h"

namespace {

constexpr int32_t kSizeField = 2001;
// Version 1, then the size as a little-endian double: 1.0 (the default) and 2.5.
const std::vector<uint8_t> kDefaultForm = {1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
// Nine bytes, one for the version and eight for the double. 2.5 is 0x4004000000000000, so the zero
// bytes come first and 04 40 last.
const std::vector<uint8_t> kSize25Form = {1, 0, 0, 0, 0, 0, 0, 0x04, 0x40};

class SecondPlugin : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the host
    // without checking the load again.
    void SetUp() override { ASSERT_TRUE(host.load(OLVENAR_MARKER_PLUGIN)) << host.error(); }

    // GoogleTest builds a new fixture for each test, so each starts with a host that has no
    // objects, and the first one created is Marker001.
    host::ReferenceHost host;
};

TEST_F(SecondPlugin, TheHandshakeFindsItsOneObjectTypeAndNoScene) {
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(host.info, nullptr);
    EXPECT_EQ(host.info->extensionCount, 1);
    EXPECT_EQ(host.interfaceResults, std::vector<int>{0});
    EXPECT_TRUE(host.hasObjectType());
    EXPECT_FALSE(host.hasScene());
    EXPECT_STREQ(host.objectType().typeName, "Marker");
}

TEST_F(SecondPlugin, ObjectsCarryTheirOwnStoredForm) {
    host::HostObject* a = host.createObject();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Marker001");
    EXPECT_EQ(host.storedForm(*a), kDefaultForm);
    host::HostObject* b = host.createObjectFrom(kSize25Form);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(host.storedForm(*b), kSize25Form);
    // The target comes first: a takes over b's size of 2.5 and no longer has the default form.
    host.copyObject(*a, *b);
    EXPECT_EQ(host.storedForm(*a), kSize25Form);
    // One form stops inside the double, the other is complete but has version 2. The second holds
    // 1.0, so a size taken from it before the refusal would show against the 2.5 that the object
    // must keep.
    const std::vector<std::vector<uint8_t>> damagedForms = {{1, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}};
    for (const std::vector<uint8_t>& damaged : damagedForms) {
        // Reset for each form, so that one refusal cannot stand in for the next.
        bool refused = false;
        host.readStoredForm(*a, damaged, &refused);
        EXPECT_TRUE(refused);
        EXPECT_EQ(host.storedForm(*a), kSize25Form);
    }
}

TEST_F(SecondPlugin, TheSceneFileKeepsItsObjects) {
    host::HostObject* object = host.createObjectFrom(kSize25Form);
    ASSERT_NE(object, nullptr);
    // Not part of the plug-in's stored form, so the file has to carry the transform beside it.
    object->transform.translation[2] = 4.0;
    // The random number keeps test runs that share the temporary directory from using the same
    // file.
    const std::string file = "olvenar-marker-" + std::to_string(std::random_device{}()) + ".olvscene";
    const std::filesystem::path path = std::filesystem::temp_directory_path() / file;
    std::string error;
    ASSERT_TRUE(host::saveScene(host, path.string(), error)) << error;
    host::ReferenceHost other;
    ASSERT_TRUE(other.load(OLVENAR_MARKER_PLUGIN)) << other.error();
    // The result is kept rather than asserted at once, so that the file is removed before a failed
    // load ends the test.
    const bool loaded = host::loadScene(other, path.string(), error);
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(other.objects().size(), 1u);
    EXPECT_EQ(other.objects()[0]->name, "Marker001");
    EXPECT_EQ(other.objects()[0]->transform.translation[2], 4.0);
    EXPECT_EQ(other.storedForm(*other.objects()[0]), kSize25Form);
}

TEST_F(SecondPlugin, TheViewsFitTheCrossItDraws) {
    host::HostObject* object = host.createObjectFrom(kSize25Form);
    ASSERT_NE(object, nullptr);
    const host::WireFrame frame = host::collectWireFrame(host, *object);
    // Three edges with two ends each: the arms share no vertex at the centre.
    ASSERT_EQ(frame.vectors.size(), 6u);
    ASSERT_EQ(frame.edges.size(), 3u);
    host::Views views(host);
    views.fitToScene();
    views.render();
    for (int32_t view = 0; view < host::Views::kCount; ++view) {
        for (const auto& end : frame.vectors) {
            // Both start outside the picture, so a pixelOf that returned true without setting them
            // would fail the lower bounds.
            int32_t x = -1, y = -1;
            ASSERT_TRUE(views.pixelOf(view, {end[0], end[1], end[2]}, x, y)) << view;
            EXPECT_GE(x, 0) << view;
            EXPECT_LT(x, host::Views::kWidth) << view;
            EXPECT_GE(y, 0) << view;
            EXPECT_LT(y, host::Views::kHeight) << view;
        }
    }
}

TEST_F(SecondPlugin, ItsNumericFieldIsRunWithoutAPanel) {
    host::HostObject* object = host.createObject();
    ASSERT_NE(object, nullptr);
    host::Panel panel(host);
    EXPECT_EQ(panel.panel(), nullptr);
    panel.show(object);
    // A refused entry must leave the object alone; 2.5 is then entered in the same field and has
    // to arrive in the stored form.
    EXPECT_FALSE(panel.enter(kSizeField, 500.0).accepted);
    const host::Panel::Entry entry = panel.enter(kSizeField, 2.5);
    EXPECT_TRUE(entry.accepted) << entry.refusal;
    EXPECT_EQ(entry.result, ApplyFieldAnswer);
    EXPECT_EQ(host.storedForm(*object), kSize25Form);
}

TEST_F(SecondPlugin, TheSceneHoldsItsTextInEveryContainer) {
    host::HostObject* object = host.createObjectFrom(kSize25Form);
    ASSERT_NE(object, nullptr);
    // Size 2.5 puts the ends of each arm at -2.5 and 2.5 on its axis, with a radius of 0.25.
    // Numbers are compared as text, so the four decimals matter.
    const std::string arms = "  cylinder { <-2.5000, 0, 0>, <2.5000, 0, 0>, 0.2500 }\n"
                             "  cylinder { <0, -2.5000, 0>, <0, 2.5000, 0>, 0.2500 }\n"
                             "  cylinder { <0, 0, -2.5000>, <0, 0, 2.5000>, 0.2500 }\n";
    // Mesh2 expects the same header as Union, and the arms stay cylinders in all three cases.
    const struct {
        host::Container container;
        const char* header;
    } cases[] = {{host::Container::Merge, "merge {  // Marker001\n"},
                 {host::Container::Union, "union {  // Marker001\n"},
                 {host::Container::Mesh2, "union {  // Marker001\n"}};
    for (const auto& c : cases) {
        host::StringTarget scene;
        host::writeScene(host, scene, c.container);
        // Searched as one string, so header, arms and texture must follow each other with nothing
        // between them, while the rest of the scene text is left open.
        EXPECT_NE(scene.text().find(c.header + arms + "  texture {"), std::string::npos) << scene.text();
    }
}

}  // namespace
