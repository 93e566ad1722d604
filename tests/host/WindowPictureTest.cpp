// A window's picture as PNG: the pixels read back from the platform, in their colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "host/pictures/WindowPicture.h"
#include "platform/Drawing.h"

#include "host/pictures/Stb.h"

namespace {

using namespace platform;

// Paints a 12 by 7 background with a patch of two pixels at (3, 2) and (4, 2). The bytes of each
// colour differ, so swapped channels show: 0x102030 would read back as 0x302010.
LResult OLV_WINDOW_PROC_CALL paintTwoColours(WindowHandle window, uint32_t message, WParam w, LParam l) {
    if (message != MsgPaint) return defaultWindowProc(window, message, w, l);
    PaintSession session;
    SurfaceHandle surface = beginPaint(window, &session);
    fillSolidRect(surface, 0, 0, 12, 7, 0x102030);
    fillSolidRect(surface, 3, 2, 2, 1, 0xFF8000);
    endPaint(window, session);
    return 0;
}

LResult OLV_WINDOW_PROC_CALL plain(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return defaultWindowProc(window, message, w, l);
}

TEST(WindowPicture, WritesTheClientAreaAsItShows) {
    ASSERT_TRUE(registerWindowClass("OlvenarPictureTest", 0, paintTwoColours));
    WindowHandle host = createWindow("host", plain, {0, 0, 100, 100});
    showWindow(host, ShowNormal);
    // The rectangle gives edges, not a size: 17 - 5 is 12 wide and 12 - 5 is 7 high, the size
    // expected of the picture.
    WindowHandle window = createWindowEx(0, "OlvenarPictureTest", "", StyleChild | StyleVisible, {5, 5, 17, 12}, host, 0);
    ASSERT_NE(window, nullptr);
    // Lets paintTwoColours run before the pixels are read.
    processPendingPaints();
    const std::string path = ::testing::TempDir() + "olvenar_window_picture.png";
    std::string error;
    ASSERT_TRUE(host::writeWindowPicture(window, path, error)) << error;
    int width = 0, height = 0, channels = 0;
    // Asking for 3 channels fixes the layout at three bytes per pixel, whatever the file stores;
    // `at` depends on that.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(width, 12);
    EXPECT_EQ(height, 7);
    auto at = [&](int x, int y) {
        const unsigned char* p = data + (y * width + x) * 3;
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    EXPECT_EQ(at(0, 0), 0x102030u);
    EXPECT_EQ(at(3, 2), 0xFF8000u);
    EXPECT_EQ(at(4, 2), 0xFF8000u);
    // The first pixel right of the patch is background again, so its width is exact.
    EXPECT_EQ(at(5, 2), 0x102030u);
    stbi_image_free(data);
    std::remove(path.c_str());

    // Neither a null window nor a path that cannot be opened may count as written.
    EXPECT_FALSE(host::writeWindowPicture(nullptr, path, error));
    EXPECT_FALSE(host::writeWindowPicture(window, "/no/such/folder/x.png", error));
    destroyWindow(host);
}

}  // namespace
