// The property-panel base on its own: what setObject does and does not run.
#include <gtest/gtest.h>

#include "MFCPluginDialog.h"
#include "Olvenar/OlvenarObject.h"
#include "platform/Platform.h"
#include "Olvenar/resources/resource.h"

namespace {

platform::LResult OLV_WINDOW_PROC_CALL hostWindowProcedure(platform::WindowHandle, uint32_t, platform::WParam,
                                                           platform::LParam) {
    return 0;
}

// Counts the two steps that setObject() can trigger. Loading is replaced by the count alone, while
// the data exchange is still passed on to the base class.
class CountingPanel : public MFCPluginDialog {
public:
    explicit CountingPanel(platform::WindowHandle parent) : MFCPluginDialog(IDD_OBJECT_PANEL, parent) {}
    void loadFromObject() override { ++loads; }
    int32_t applyField(MFCPluginObject*, int32_t, double) override { return 0; }
    int32_t describeField(MFCPluginObject*, int32_t, NumericFieldInfo*) override { return 0; }
    int loads = 0;
    int exchanges = 0;

protected:
    void doDataExchange(platform::DataExchange& exchange) override {
        ++exchanges;
        MFCPluginDialog::doDataExchange(exchange);
    }
};

class PluginDialog : public ::testing::Test {
protected:
    void SetUp() override {
        hostWindow = platform::createWindow("host", hostWindowProcedure, {0, 0, 300, 500});
        ASSERT_NE(hostWindow, nullptr);
        ASSERT_TRUE(panel.create(hostWindow));
    }
    void TearDown() override {
        // The panel was created in the host window, so it goes first, while its parent still
        // exists.
        panel.destroyWindow();
        platform::destroyWindow(hostWindow);
    }
    platform::WindowHandle hostWindow = nullptr;
    CountingPanel panel{nullptr};
};

TEST_F(PluginDialog, SetObjectLoadsAndTransfersOnlyARealObject) {
    olvenar::OlvenarObject object(nullptr);
    object.setDefaults();
    // Creating the panel may already have run exchanges, so they are measured as a difference.
    // Loads are compared with 1 outright, which also shows that creation loaded nothing.
    const int exchangesBefore = panel.exchanges;
    panel.setObject(&object);
    EXPECT_EQ(panel.shownObject(), &object);
    EXPECT_EQ(panel.loads, 1);
    EXPECT_EQ(panel.exchanges, exchangesBefore + 1);
    // Null only clears the shown object: neither count moves. The panel belongs to the fixture and
    // outlives the local object, so this also leaves it without a pointer to something destroyed.
    panel.setObject(nullptr);
    EXPECT_EQ(panel.shownObject(), nullptr);
    EXPECT_EQ(panel.loads, 1);
    EXPECT_EQ(panel.exchanges, exchangesBefore + 1);
}

}  // namespace
