// The POV-Ray export and the wire-frame through the descriptor, and the host's complete scene.
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "host/scene/PovScene.h"
#include "host/views/WireFrame.h"
#include "tests/host/HostFixture.h"

namespace {

// Exports objects through the host and takes the resulting text apart, first for single objects
// and then for the whole scene that sceneText puts together. Flags set through the descriptor
// decide whether an object comes out as a plain block, a declaration or a reference, and the scene
// tests check that the host completes these into balanced scene text. The wire-frame serves both
// as a subject of its own and as the source of points for checking the camera's bounds.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    // getline drops the newline, and a newline at the very end of the text adds no empty last
    // line.
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Braces of the scene language outside comments: every block the scene opens is closed.
bool bracesBalance(const std::string& scene) {
    long depth = 0;
    for (size_t i = 0; i < scene.size(); ++i) {
        // Object names are written into comments, so braces there must not count. The scan jumps
        // to the newline, which the loop's increment then steps over; a comment with no newline
        // after it ends the scan.
        if (scene.compare(i, 2, "//") == 0) {
            i = scene.find('\n', i);
            if (i == std::string::npos) break;
            continue;
        }
        if (scene[i] == '{') ++depth;
        // The depth drops only at a closing brace, and falling below zero fails at once, so "}{"
        // is refused although its totals match.
        if (scene[i] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

using ExportHost = LoadedPlugin;

TEST_F(ExportHost, ExportCallbackWritesTheObjectInPieces) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    // Cleared so that calls made while the object was created do not count below.
    hostCalls.calls.clear();
    const host::ExportedText exported = host::exportObject(host, *object);
    EXPECT_EQ(exported.result, 1);
    const std::vector<std::string> text = lines(exported.text);
    // One header, 180 lines of shape and one trailer. The last line is the trailer, not a closing
    // brace: the block is left open for the host to finish.
    ASSERT_EQ(text.size(), 182u);
    EXPECT_EQ(text[0], "merge {  // BSpline001");
    EXPECT_EQ(text[1], "triangle { <14.8675, -0.1823, -1.9873>, <13.5325, 0.9269, -0.9936>, <14.8035, -0.2704, -1.9749>}");
    EXPECT_EQ(text[181], "// object OlvenarObject exported");
    // The host was asked about the object before anything was written.
    ASSERT_EQ(hostCalls.calls.size(), 1u);
    EXPECT_EQ(hostCalls.calls[0].function, "fillObjectInfo");
    EXPECT_EQ(hostCalls.calls[0].object, object->pluginObject);

    host::TextCount count;
    host.objectType().exportObject(object->pluginObject, &count, "BSpline001", host::countText);
    // That is 542 pieces: one each for header and trailer, and 540 for the 180 lines between,
    // three to a line.
    EXPECT_EQ(count.pieces, 2u + 15u * 6u * 6u);
    EXPECT_EQ(count.bytes, exported.text.size());
}

TEST_F(ExportHost, EveryObserverIsToldOfEachCallUntilItIsRemoved) {
    host::HostObject* object = makeObject();
    ASSERT_NE(object, nullptr);
    hostCalls.calls.clear();
    {
        // This record lives only inside the braces; its end of scope is what removes it as an
        // observer before the next export.
        HostCallRecord second(host);
        host::exportObject(host, *object);
        ASSERT_EQ(second.calls.size(), 1u);
        EXPECT_EQ(second.calls[0].function, "fillObjectInfo");
    }
    host::exportObject(host, *object);
    // The fixture's own record hears both exports, the one inside the block and the one after it.
    EXPECT_EQ(hostCalls.calls.size(), 2u);
}

TEST_F(ExportHost, FlagsSetByTheHostChooseTheHeader) {
    host::HostObject* object = makeObject(R"({"primitive": 2})");
    ASSERT_NE(object, nullptr);
    // The second argument is a mask of flags to keep and the third holds flags to add. Here 0 and
    // 1 leave just the declaration bit.
    host.objectType().setObjectFlags(object->pluginObject, 0u, 1u);
    host::ExportedText declared = host::exportObject(host, *object, "Pipe");
    EXPECT_EQ(declared.result, 1);
    EXPECT_EQ(lines(declared.text).front(), "#declare Pipe = merge {");
    EXPECT_EQ(lines(declared.text).size(), 19u);

    // Keeping everything and adding 8 makes the flags 9. With both bits set the reference wins:
    // one complete line and a result of 0, where an open block gives 1.
    host.objectType().setObjectFlags(object->pluginObject, ~0u, 8u);
    const host::ExportedText reference = host::exportObject(host, *object, "Pipe");
    EXPECT_EQ(reference.result, 0);
    EXPECT_EQ(reference.text, "  object { Pipe }\n");
}

TEST_F(ExportHost, WireFrameCountsMatchTheCalls) {
    // The empty point list is included because the counts must agree with the calls even when
    // there is no curve to draw.
    for (const char* json : {R"({"wireFrameMode": 0})", R"({"wireFrameMode": 1})", "{}",
                             R"({"radialDivisions": 7, "resolution": 5})", R"({"points": []})"}) {
        host::HostObject* object = makeObject(json);
        ASSERT_NE(object, nullptr);
        const host::WireFrame frame = host::collectWireFrame(host, *object);
        EXPECT_EQ(static_cast<size_t>(frame.countedVectors), frame.vectors.size()) << json;
        EXPECT_EQ(static_cast<size_t>(frame.countedEdges), frame.edges.size()) << json;
    }
    // Agreement alone would also hold if both sides were wrong together, so the default object's
    // numbers are pinned here.
    host::HostObject* object = makeObject();
    const host::WireFrame frame = host::collectWireFrame(host, *object);
    EXPECT_EQ(frame.countedVectors, 126);
    EXPECT_EQ(frame.countedEdges, 227);
}

TEST_F(ExportHost, SceneHoldsEveryObjectCompleted) {
    for (int primitive = 0; primitive < 4; ++primitive)
        ASSERT_NE(makeObject("{\"primitive\": " + std::to_string(primitive) + "}"), nullptr);
    const std::string scene = host::sceneText(host);
    const std::vector<std::string> text = lines(scene);
    // Needed before text[1] is read below.
    ASSERT_GT(text.size(), 2u);
    EXPECT_EQ(text[1], "#version 3.7;");
    EXPECT_NE(scene.find("global_settings"), std::string::npos);
    EXPECT_NE(scene.find("camera {"), std::string::npos);
    EXPECT_NE(scene.find("light_source {"), std::string::npos);
    EXPECT_TRUE(bracesBalance(scene));
    for (const char* name : {"BSpline001", "BSpline002", "BSpline003", "BSpline004"})
        EXPECT_NE(scene.find(std::string("merge {  // ") + name + "\n"), std::string::npos) << name;
    // Each block the plug-in left open is followed by the host's texture and closing brace.
    size_t trailers = 0;
    // Searching again from at + 1 moves past the match just found; from at it would find the same
    // one forever.
    for (size_t at = scene.find("// object OlvenarObject exported\n"); at != std::string::npos;
         at = scene.find("// object OlvenarObject exported\n", at + 1)) {
        ++trailers;
        // 33 is the length of the trailer line with its newline, so the comparison starts right
        // after it; 12 is the length of the texture line.
        EXPECT_EQ(scene.compare(at + 33, 12, "  texture {\n"), 0);
    }
    EXPECT_EQ(trailers, 4u);
}

TEST_F(ExportHost, ReferencesGetTheirDeclarationFirstAndKeepTheirFlags) {
    host::HostObject* plain = makeObject();
    host::HostObject* reference = makeObject(R"({"primitive": 3})");
    host::HostObject* declaredReference = makeObject(R"({"primitive": 2})");
    host::HostObject* declared = makeObject(R"({"primitive": 1})");
    ASSERT_TRUE(plain && reference && declaredReference && declared);
    auto& type = host.objectType();
    // Bit 8 asks for a reference and bit 1 for a declaration, so the three objects get 8, 9 and 1.
    // plain keeps its flags as the control.
    type.setObjectFlags(reference->pluginObject, 0u, 8u);
    type.setObjectFlags(declaredReference->pluginObject, 0u, 9u);
    type.setObjectFlags(declared->pluginObject, 0u, 1u);
    reference->transform.translation[0] = 40.0;
    reference->transform.rotation[2] = 90.0;

    const std::string scene = host::sceneText(host);
    EXPECT_TRUE(bracesBalance(scene));
    for (const char* name : {"BSpline002", "BSpline003", "BSpline004"}) {
        // The object with only the declaration bit is looked for in both forms too, because in
        // POV-Ray a #declare by itself puts nothing in the picture.
        const size_t declaration = scene.find(std::string("#declare ") + name + " = merge {\n");
        const size_t use = scene.find(std::string("object { ") + name);
        ASSERT_NE(declaration, std::string::npos) << name;
        ASSERT_NE(use, std::string::npos) << name;
        EXPECT_LT(declaration, use) << name;
    }
    // The rotation must come before the translation, as POV-Ray applies them in the order written
    // and the reverse would swing the moved object around the origin. The host's 90 degrees about
    // z appear as -90.
    EXPECT_NE(scene.find("object {\n  object { BSpline002 }\n  rotate <0, 0, -90>\n  translate <40, 0, 0>\n}\n"),
              std::string::npos);
    // This header belongs to a block that is not declared; finding it would mean the object was
    // written out a second time.
    EXPECT_EQ(scene.find("merge {  // BSpline002"), std::string::npos);

    // The flags are as the host set them: clearing the reference bit shows the declaration bit.
    EXPECT_EQ(host::exportObject(host, *reference).result, 0);
    // A result of 0 after sceneText shows that the reference bit is still set on both objects.
    EXPECT_EQ(host::exportObject(host, *declaredReference).result, 0);
    // ~8u keeps everything but the reference bit: 8 becomes 0 and gives a plain block, while 9
    // becomes 1 and gives a declaration.
    type.setObjectFlags(reference->pluginObject, ~8u, 0u);
    type.setObjectFlags(declaredReference->pluginObject, ~8u, 0u);
    EXPECT_EQ(lines(host::exportObject(host, *reference).text).front(), "merge {  // BSpline002");
    EXPECT_EQ(lines(host::exportObject(host, *declaredReference).text).front(), "#declare BSpline003 = merge {");
}

TEST_F(ExportHost, CameraFramesEveryPlacedObject) {
    host::HostObject* near = makeObject();
    host::HostObject* far = makeObject(R"({"points": [[0, 0, 0], [10, 0, 0]]})");
    ASSERT_TRUE(near && far);
    far->transform.translation[1] = 200.0;
    // Scaling the 10-long line by 3 makes it 30 long, so bounds taken from unplaced points would
    // be too small.
    far->transform.scale[0] = 3.0;
    const std::string scene = host::sceneText(host);
    auto declared = [&](const std::string& name) {
        const size_t at = scene.find("#declare " + name + " = ");
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and this
        // lambda returns a string.
        EXPECT_NE(at, std::string::npos) << name;
        // "#declare " and " = " add 12 characters to the name, so for OlvenarSceneCentre, with 18
        // letters, the value starts 30 characters in and runs up to the semicolon.
        return scene.substr(at + name.size() + 12, scene.find(';', at) - at - name.size() - 12);
    };
    double cx = 0, cy = 0, cz = 0;
    ASSERT_EQ(std::sscanf(declared("OlvenarSceneCentre").c_str(), "<%lf, %lf, %lf>", &cx, &cy, &cz), 3);
    const double radius = std::stod(declared("OlvenarSceneRadius"));
    for (const host::HostObject* object : {near, far}) {
        const host::WireFrame frame = host::collectWireFrame(host, *object);
        for (const auto& v : frame.vectors) {
            // Wire-frame points are in the object's own space and must be placed by its transform
            // before they are compared with the scene's sphere.
            const auto p = host::placePoint(object->transform, v);
            const double d = std::sqrt((p[0] - cx) * (p[0] - cx) + (p[1] - cy) * (p[1] - cy) + (p[2] - cz) * (p[2] - cz));
            // One millionth of slack allows for rounding in the numbers printed in the scene.
            EXPECT_LE(d, radius * (1 + 1e-6));
        }
    }
    // One object was moved 200 along y, so a centre that took no account of it would stay too low.
    EXPECT_GT(cy, 50.0);
}

TEST_F(ExportHost, ObjectNamesBecomeSceneIdentifiers) {
    host::HostObject* object = makeObject(R"({"primitive": 2})");
    ASSERT_NE(object, nullptr);
    // The leading digit gets the prefix O_, and the space, newline and brace each become an
    // underscore, giving O_7_pipes__. Written raw, the newline and brace would break up the scene
    // text.
    object->name = "7 pipes\n}";
    host.objectType().setObjectFlags(object->pluginObject, 0u, 8u);
    const std::string scene = host::sceneText(host);
    EXPECT_NE(scene.find("#declare O_7_pipes__ = merge {\n"), std::string::npos);
    EXPECT_NE(scene.find("  object { O_7_pipes__ }\n"), std::string::npos);
    EXPECT_TRUE(bracesBalance(scene));
}

}  // namespace
