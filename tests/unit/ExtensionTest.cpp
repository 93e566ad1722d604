// The extensions as classes: one instance each, the common record check, the application's
// registry.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "MFCObjectExtension.h"
#include "MFCSceneExtension.h"
#include "Olvenar/OlvenarApp.h"
#include "Olvenar/OlvenarObjectXfc.h"
#include "Olvenar/OlvenarSceneXfc.h"
#include "Olvenar/resources/resource.h"

namespace {

#if GTEST_HAS_DEATH_TEST && !defined(NDEBUG)
// `first` and `scene` stay alive while each EXPECT_DEATH body runs, so the second constructor
// always meets an instance of its own kind. The object extension still exists when the scene is
// built: one of each kind may live side by side.
TEST(ExtensionDeathTest, ASecondInstanceIsAProgrammingError) {
    olvenar::OlvenarObjectXfc first;
    EXPECT_DEATH({ olvenar::OlvenarObjectXfc second; }, "second extension of one kind");
    olvenar::OlvenarSceneXfc scene;
    EXPECT_DEATH({ olvenar::OlvenarSceneXfc again; }, "second extension of one kind");
}
#endif

TEST(Extension, KindsVersionsAndTheSlots) {
    {
        // The inner block sets the lifetime: both extensions must be destroyed before the slots
        // are read again below it.
        olvenar::OlvenarObjectXfc objectType;
        olvenar::OlvenarSceneXfc scene;
        EXPECT_EQ(objectType.kind, 1);
        EXPECT_EQ(objectType.version, 106);
        EXPECT_EQ(scene.kind, 2);
        EXPECT_EQ(scene.version, 201);
        EXPECT_EQ(MFCObjectExtension::current(), &objectType);
        EXPECT_EQ(MFCSceneExtension::current(), &scene);
        EXPECT_EQ(objectType.record(), nullptr);
        EXPECT_EQ(scene.record(), nullptr);
        EXPECT_EQ(objectType.panelDialogId(), IDD_OBJECT_PANEL);
        EXPECT_EQ(objectType.bitmapResourceId(), 130);
    }
    // Both destructors have run here and must have emptied their slots; a stale pointer would
    // dangle and get in the way of the next test's instance.
    EXPECT_EQ(MFCObjectExtension::current(), nullptr);
    EXPECT_EQ(MFCSceneExtension::current(), nullptr);
}

TEST(Extension, AcceptedRecordIsRememberedUntilTheNextSuccess) {
    olvenar::OlvenarSceneXfc scene;
    // Patterned, so that a stray write of zero into a host slot shows.
    SceneDescriptor first, second, tooSmall;
    for (SceneDescriptor* d : {&first, &second, &tooSmall}) std::memset(d, 0xC3, sizeof *d);
    first.size = second.size = sizeof(SceneDescriptor);
    first.version = second.version = 201;
    // The version is the accepted one, so only the size can cause the refusal.
    tooSmall.size = 915;
    tooSmall.version = 201;
    SceneDescriptor tooSmallBefore;
    // memcpy rather than assignment, because the memcmp below also compares padding bytes, which
    // an assignment need not copy.
    std::memcpy(&tooSmallBefore, &tooSmall, sizeof tooSmall);
    EXPECT_EQ(scene.fillInterface(&first), 0);
    EXPECT_EQ(scene.record(), &first);
    // The refusal sits between two successes: it must neither clear the remembered record nor
    // replace it.
    EXPECT_EQ(scene.fillInterface(&tooSmall), ErrRecordSize);
    EXPECT_EQ(scene.record(), &first);
    EXPECT_EQ(std::memcmp(&tooSmall, &tooSmallBefore, sizeof tooSmall), 0) << "a refused record is not written";
    EXPECT_EQ(scene.fillInterface(&second), 0);
    EXPECT_EQ(scene.record(), &second);
    EXPECT_NE(+second.onEvent, nullptr);
    // Read byte by byte against the 0xC3 pattern: a successful fill must leave this part of the
    // record as the host had it.
    const auto* host652 = reinterpret_cast<const uint8_t*>(&second.host652);
    for (size_t i = 0; i < sizeof second.host652; ++i) EXPECT_EQ(host652[i], 0xC3) << "byte 652 + " << i;
}

// The entries of the operations the extension leaves to its base answer 0 and change nothing;
// once the extension has gone, every entry answers as no extension would: 0, and 1 with `out`
// untouched for queryView.
TEST(Extension, SceneEntriesDefaultsAndAnswersWithoutTheExtension) {
    // Declared outside the loop on purpose: round 1 calls through the entries that round 0 filled
    // in, after their extension is gone.
    SceneDescriptor d;
    std::memset(&d, 0, sizeof d);
    d.size = sizeof(SceneDescriptor);
    d.version = 201;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "with the extension" : "after it");
        // Scoped to one round, so the extension is destroyed at the end of round 0 and the pointer
        // stays empty in round 1.
        std::unique_ptr<olvenar::OlvenarSceneXfc> scene;
        if (round == 0) {
            scene = std::make_unique<olvenar::OlvenarSceneXfc>();
            // ASSERT, not EXPECT: after a refused fill the calls below would go through the null
            // pointers left by the memset.
            ASSERT_EQ(scene->fillInterface(&d), 0);
        }
        EXPECT_EQ(d.op3(1, 2, 3), 0);
        EXPECT_EQ(d.op4(7), 0);
        EXPECT_EQ(d.op5(1, 2, 3), 0);
        EXPECT_EQ(d.op6(1, 2, 3), 0);
        EXPECT_EQ(d.op8(1, 2, 3), 0);
        d.op9(1, 2);
        d.op10(1);
        EXPECT_EQ(d.onNotice(1, 5), 0);
        EXPECT_EQ(d.onNotice(2, 5), 0);
        EXPECT_EQ(d.onNotice(3, 5), 0);
        if (round == 1) {
            EXPECT_EQ(d.onEvent(0, SceneEventViewsCreated), 0);
            EXPECT_EQ(d.onViewRedraw(ViewRedrawPluginDrawing, nullptr), 0);
            int32_t out = 77;
            EXPECT_EQ(d.queryView(700, &out), QueryViewNothing);
            EXPECT_EQ(out, 77);
        }
    }
}

TEST(Application, RegistryOrderAndBadIndices) {
    olvenar::OlvenarApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.extensionCount(), 2);
    EXPECT_EQ(app.extensionKind(0), 1);
    EXPECT_EQ(app.extensionVersion(1), 201);
    // With two extensions the valid indices are 0 and 1, so 2 is the first past the end and -1 the
    // last before the start.
    EXPECT_EQ(app.extensionKind(2), ErrBadIndex);
    EXPECT_EQ(app.extensionVersion(-1), ErrBadIndex);
    EXPECT_EQ(app.getInterface(2, nullptr), ErrBadIndex);
    PluginInfo* info = nullptr;
    EXPECT_EQ(app.buildDllInfo(&info), 1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(app.latestInfoRecord(), info);
    EXPECT_EQ(info->extensionCount, 2);
    // Called while `app` is still alive, so the empty registry and slot come from teardown itself,
    // not from the destructor. `info` is not used after this.
    app.teardown();
    EXPECT_EQ(app.extensionCount(), 0);
    EXPECT_EQ(app.latestInfoRecord(), nullptr);
    EXPECT_EQ(MFCObjectExtension::current(), nullptr);
}

// An application whose start fails reports no extension: GetDLLInfo fails and writes nothing.
struct FailingApp : MFCPluginApp {
    bool InitInstance() override { return false; }
};
struct ThrowingApp : MFCPluginApp {
    // An int is no std::exception, so a handler for that type alone would let it escape from
    // start().
    bool InitInstance() override { throw 1; }
};

TEST(Application, AFailedStartFailsGetDLLInfo) {
    {
        FailingApp failing;
        EXPECT_FALSE(failing.start());
        // A non-null start value shows even a write of null; the throwing case below starts from
        // null and shows the opposite write.
        PluginInfo sentinel{};
        PluginInfo* info = &sentinel;
        EXPECT_EQ(failing.buildDllInfo(&info), 0);
        EXPECT_EQ(info, &sentinel);
        EXPECT_EQ(failing.latestInfoRecord(), nullptr);
    }
    ThrowingApp throwing;
    EXPECT_FALSE(throwing.start());
    PluginInfo* info = nullptr;
    EXPECT_EQ(throwing.buildDllInfo(&info), 0);
    EXPECT_EQ(info, nullptr);
}

// At process exit the module's detach may come after the application is gone: it must then
// find no application rather than a destroyed one.
TEST(Application, TheLiveApplicationIsKnownUntilItIsDestroyed) {
    {
        olvenar::OlvenarApp app;
        ASSERT_TRUE(app.start());
        // Checked before the destruction, so that the null below cannot pass merely because the
        // application was never registered.
        EXPECT_EQ(MFCPluginApp::live(), &app);
    }
    EXPECT_EQ(MFCPluginApp::live(), nullptr);
}

}  // namespace
