// GDI under the platform's drawing calls: what each call leaves in the pixels, read back from
// real device contexts and from a real window.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Drawing.h"
#include "platform/Platform.h"

namespace {

using platform::Color;
using platform::SurfaceHandle;

// An off-screen surface like the screen with a W x H bitmap, filled black.
class Surface : public ::testing::Test {
protected:
    // Every fixture bitmap has this size, so a full scan reads 40 * 30 = 1200 pixels. Coordinates
    // run from 0 to W - 1 and H - 1.
    static constexpr int W = 40, H = 30;
    void SetUp() override {
        screen = platform::getSurface(nullptr);
        surface = platform::createCompatibleSurface(screen);
        bitmap = platform::createCompatibleBitmap(screen, W, H);
        ASSERT_NE(surface, nullptr);
        ASSERT_NE(bitmap, nullptr);
        // The surface's first bitmap is kept because TearDown must select it again: GDI does not
        // delete a bitmap that is still selected into a device context.
        oldBitmap = platform::selectObject(surface, bitmap);
        // The tests search for single colours, so they need a known start instead of whatever the
        // new bitmap holds.
        ASSERT_TRUE(platform::fillSolidRect(surface, 0, 0, W, H, platform::ColorBlack));
    }
    // The order matters: the test bitmap leaves the surface first, then it is deleted, then the
    // surface that held it.
    void TearDown() override {
        platform::selectObject(surface, oldBitmap);
        platform::deleteObject(bitmap);
        platform::deleteSurface(surface);
        // The screen surface was borrowed with getSurface, not created, so it is given back for
        // the same null window and not deleted.
        platform::releaseSurface(nullptr, screen);
    }
    // Scans row by row, so the pairs come out sorted by y, then x. The coordinates pass through
    // the surface's window origin like those of any other call, so a test that moved the origin
    // must set it back before it searches device pixels.
    std::vector<std::pair<int, int>> pixelsOf(Color color) const {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (platform::getPixel(surface, x, y) == color) found.push_back({x, y});
        return found;
    }
    // Draws with a pen of its own, one pixel wide, and restores the earlier pen before deleting
    // its own. The surface's current position stays at (x2, y2) afterwards, which
    // TheEndOfALineIsTheNextStart relies on.
    void line(Color color, int x1, int y1, int x2, int y2) {
        platform::ObjectHandle pen = platform::createSolidPen(1, color);
        platform::ObjectHandle old = platform::selectObject(surface, pen);
        platform::moveTo(surface, x1, y1);
        EXPECT_TRUE(platform::lineTo(surface, x2, y2));
        platform::selectObject(surface, old);
        platform::deleteObject(pen);
    }
    SurfaceHandle screen = nullptr, surface = nullptr;
    platform::ObjectHandle bitmap = nullptr, oldBitmap = nullptr;
};

// Platform colours are 0xRRGGBB while a COLORREF is 0x00BBGGRR, so both writing and reading must
// swap. The three bytes of 0x123456 differ: a swap missing on one side would give 0x563412, where
// a grey would hide the mistake.
TEST_F(Surface, ColoursKeepTheirOrderOnTheWayToTheSystemAndBack) {
    platform::fillSolidRect(surface, 0, 0, 1, 1, 0xFF0000);
    platform::fillSolidRect(surface, 1, 0, 1, 1, 0x123456);
    // The system's own reading has red in the low byte.
    EXPECT_EQ(GetPixel(static_cast<HDC>(surface), 0, 0), RGB(0xFF, 0, 0));
    EXPECT_EQ(platform::getPixel(surface, 0, 0), 0xFF0000u);
    EXPECT_EQ(platform::getPixel(surface, 1, 0), 0x123456u);
    // W is one column past the last. GDI answers CLR_INVALID there, all bits set, and this value
    // must come through without having its bytes swapped.
    EXPECT_EQ(platform::getPixel(surface, W, 0), 0xFFFFFFFFu);
    EXPECT_EQ(platform::getPixel(surface, -1, 0), 0xFFFFFFFFu);
}

TEST_F(Surface, LinesLeaveTheirLastPixelOut) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> lit;  // sorted by y, then x
    };
    // The start is lit and the end is not, whichever way the line runs: from 2 to 6 lights 2..5,
    // from 6 to 2 lights 3..6. A line that ends where it starts lights nothing.
    const Case cases[] = {
        {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {6, 3, 2, 3, {{3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {1, 1, 1, 4, {{1, 1}, {1, 2}, {1, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
        {5, 5, 5, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2);
        // All cases share one surface, so the line of the case before must be wiped out.
        platform::fillSolidRect(surface, 0, 0, W, H, platform::ColorBlack);
        line(platform::ColorGreen, c.x1, c.y1, c.x2, c.y2);
        std::vector<std::pair<int, int>> lit;
        for (auto p : pixelsOf(platform::ColorGreen)) lit.push_back(p);
        // Pairs compare by x first on their own; the comparison puts y first to match the order of
        // the expected lists.
        std::sort(lit.begin(), lit.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(lit, c.lit);
    }
}

// The current position belongs to the surface and not to the pen, so it outlives the change of pen
// between the two lines.
TEST_F(Surface, TheEndOfALineIsTheNextStart) {
    line(platform::ColorWhite, 1, 1, 4, 1);
    platform::ObjectHandle pen = platform::createSolidPen(1, platform::ColorGreen);
    platform::ObjectHandle old = platform::selectObject(surface, pen);
    // The first line left (4, 1) unlit but ended there, so moveTo must report that point as the
    // previous position. The second line then lights it green as its own first pixel.
    const platform::Point previous = platform::moveTo(surface, 4, 1);
    EXPECT_EQ(previous.x, 4);
    EXPECT_EQ(previous.y, 1);
    platform::lineTo(surface, 4, 4);
    platform::selectObject(surface, old);
    platform::deleteObject(pen);
    EXPECT_EQ(platform::getPixel(surface, 4, 1), platform::ColorGreen);
    EXPECT_EQ(platform::getPixel(surface, 3, 1), platform::ColorWhite);
}

TEST_F(Surface, TheWindowOriginShiftsEveryCall) {
    // A device coordinate is the logical one minus the origin: logical (-2, -1) becomes (-2 + 20,
    // -1 + 15) = (18, 14).
    const platform::Point before = platform::setWindowOrigin(surface, -20, -15);
    EXPECT_EQ(before.x, 0);
    EXPECT_EQ(before.y, 0);
    platform::fillSolidRect(surface, -2, -1, 4, 2, 0x0000FF);  // device 18..21 x 14..15
    line(platform::ColorWhite, 0, 5, 3, 5);                     // device 20..22 x 20
    // Reading is shifted too, so the pixel is found under the same logical coordinates it was
    // filled with.
    EXPECT_EQ(platform::getPixel(surface, -2, -1), 0x0000FFu);
    // With the origin back at zero, pixelsOf reads true device pixels. Under the shifted origin
    // its scan would begin at device (20, 15) and miss part of the rectangle.
    const platform::Point shifted = platform::setWindowOrigin(surface, 0, 0);
    EXPECT_EQ(shifted.x, -20);
    EXPECT_EQ(shifted.y, -15);
    EXPECT_EQ(pixelsOf(0x0000FF), (std::vector<std::pair<int, int>>{{18, 14}, {19, 14}, {20, 14}, {21, 14},
                                                                    {18, 15}, {19, 15}, {20, 15}, {21, 15}}));
    EXPECT_EQ(pixelsOf(platform::ColorWhite), (std::vector<std::pair<int, int>>{{20, 20}, {21, 20}, {22, 20}}));
}

TEST_F(Surface, TransparentTextTouchesOnlyItsGlyphs) {
    platform::fillSolidRect(surface, 0, 0, W, H, 0x0000FF);
    const Color before = platform::setTextColor(surface, platform::ColorWhite);
    EXPECT_EQ(before, platform::ColorBlack);  // a new surface writes black text
    EXPECT_EQ(platform::setBackgroundMode(surface, platform::BackgroundTransparent), platform::BackgroundOpaque);
    ASSERT_TRUE(platform::textOut(surface, 3, 2, "3D"));
    // The system measures the text itself, since the size of its box depends on the font selected
    // into the surface.
    SIZE extent{};
    GetTextExtentPoint32A(static_cast<HDC>(surface), "3D", 2, &extent);
    ASSERT_GT(extent.cx, 0);
    int white = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Color p = platform::getPixel(surface, x, y);
            // The box is half open: its right and bottom edges, at 3 + cx and 2 + cy, already lie
            // outside.
            const bool inBox = x >= 3 && x < 3 + extent.cx && y >= 2 && y < 2 + extent.cy;
            // Glyph pixels are white, never blended into the background; the rest stays blue.
            if (!inBox) {
                EXPECT_EQ(p, 0x0000FFu) << x << "," << y;
            }
            EXPECT_TRUE(p == 0x0000FFu || p == platform::ColorWhite) << std::hex << p;
            // The comparison adds 1 for a white pixel and 0 for a blue one.
            white += p == platform::ColorWhite;
        }
    // The checks in the loop would also pass if no text had been drawn at all; this count shows
    // that glyphs are really there.
    EXPECT_GT(white, 10);
    // Opaque text fills its box with the background colour.
    platform::setBackgroundMode(surface, platform::BackgroundOpaque);
    // Set through GDI directly, hence the COLORREF order; getPixel reports the same red as
    // 0xFF0000.
    SetBkColor(static_cast<HDC>(surface), RGB(255, 0, 0));
    platform::textOut(surface, 3, 2, "3D");
    // The last pixel inside the box, at its lower right corner, was blue after the transparent
    // text and can only turn red if the whole box is filled.
    EXPECT_EQ(platform::getPixel(surface, 3 + extent.cx - 1, 2 + extent.cy - 1), 0xFF0000u);
}

// The 5 x 4 block starts at source (1, 1) and lands at (10, 20), a shift of (9, 19). The green 3 x
// 2 rectangle at (2, 2) therefore arrives at x 11..13, y 21..22, with black around it.
TEST_F(Surface, ABlockCopyMovesThePixelsInOneStep) {
    platform::fillSolidRect(surface, 2, 2, 3, 2, 0x00FF00);
    SurfaceHandle second = platform::createCompatibleSurface(screen);
    platform::ObjectHandle secondBitmap = platform::createCompatibleBitmap(screen, W, H);
    platform::ObjectHandle old = platform::selectObject(second, secondBitmap);
    // White occurs nowhere in the source, so any pixel that is still white was not copied.
    platform::fillSolidRect(second, 0, 0, W, H, 0xFFFFFF);
    ASSERT_TRUE(platform::bitBlt(second, 10, 20, 5, 4, surface, 1, 1));
    int green = 0, black = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const Color p = platform::getPixel(second, x, y);
            const bool inBlock = x >= 10 && x < 15 && y >= 20 && y < 24;
            if (p == 0x00FF00) {
                ++green;
                EXPECT_TRUE(x >= 11 && x < 14 && y >= 21 && y < 23);
            } else if (p == 0) {
                ++black;
                EXPECT_TRUE(inBlock);
            } else {
                EXPECT_FALSE(inBlock);
            }
        }
    EXPECT_EQ(green, 6);
    // The block has 5 * 4 = 20 pixels, and the green rectangle takes 3 * 2 = 6 of them.
    EXPECT_EQ(black, 20 - 6);
    platform::selectObject(second, old);
    platform::deleteObject(secondBitmap);
    platform::deleteSurface(second);
}

// A child window that paints a known picture: black, with one green horizontal line.
platform::LResult OLV_WINDOW_PROC_CALL pictureProcedure(platform::WindowHandle window, uint32_t message,
                                                        platform::WParam w, platform::LParam l) {
    // A nonzero answer says that the background is already erased, so the paint message alone
    // decides every pixel.
    if (message == platform::MsgEraseBackground) return 1;
    if (message != platform::MsgPaint) return platform::defaultWindowProc(window, message, w, l);
    platform::PaintSession paint;
    // Painting runs between beginPaint and endPaint, which under Win32 also mark the window as up
    // to date; otherwise the system would keep asking for a paint.
    SurfaceHandle surface = platform::beginPaint(window, &paint);
    platform::Rect client;
    platform::getClientRect(window, &client);
    platform::fillSolidRect(surface, 0, 0, client.right, client.bottom, platform::ColorBlack);
    platform::ObjectHandle pen = platform::createSolidPen(1, platform::ColorGreen);
    platform::ObjectHandle old = platform::selectObject(surface, pen);
    platform::moveTo(surface, 5, 7);
    // The end point is left out, so x 5..24 are lit: the 20 pixels that the test counts.
    platform::lineTo(surface, 25, 7);
    platform::selectObject(surface, old);
    platform::deleteObject(pen);
    platform::endPaint(window, paint);
    return 0;
}

platform::LResult OLV_WINDOW_PROC_CALL hostProcedure(platform::WindowHandle window, uint32_t message,
                                                     platform::WParam w, platform::LParam l) {
    return DefWindowProcA(static_cast<HWND>(window), message, w, l);
}

TEST(WindowPixels, ReadBackWhatTheWindowPaintedOnScreen) {
    ASSERT_TRUE(platform::registerWindowClass("OlvenarPictureTest", platform::ClassStyleGlobalClass, pictureProcedure));
    platform::WindowHandle host = platform::createWindow("host", hostProcedure, {30, 40, 230, 200});
    platform::showWindow(host, platform::ShowNormal);
    // The rectangle holds edges, not a size: 50 - 10 = 40 wide and 50 - 20 = 30 high. The last
    // argument is the child's control id.
    platform::WindowHandle child = platform::createWindowEx(0, "OlvenarPictureTest", "picture",
                                                            platform::StyleChild | platform::StyleVisible,
                                                            {10, 20, 50, 50}, host, 7);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(platform::getDialogControlId(child), 7);
    EXPECT_EQ(platform::getParent(child), host);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    // Creating and showing a window only leaves its painting pending; the paint must have run
    // before the pixels are read.
    platform::processPendingPaints();
    ASSERT_TRUE(platform::readWindowPixels(child, &pixels, &width, &height));
    // These must stop the test on failure, because the loops below index the pixels by width and
    // height.
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 30);
    int green = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows follow each other from the top without gaps: pixel (5, 7) is at index 7 * 40 +
            // 5 = 285.
            const uint32_t p = pixels[static_cast<size_t>(y * width + x)];
            if (y == 7 && x >= 5 && x < 25) {
                EXPECT_EQ(p, platform::ColorGreen) << x;
            } else {
                EXPECT_EQ(p, platform::ColorBlack) << x << "," << y;
            }
            green += p == platform::ColorGreen;
        }
    EXPECT_EQ(green, 20);
    // Destroying a window destroys its children as well, so the child needs no call of its own.
    platform::destroyWindow(host);
    EXPECT_FALSE(platform::isWindow(child));
}

TEST(WindowPixels, TheWholeWindowHoldsTheFrameAroundTheClientArea) {
    ASSERT_TRUE(platform::registerWindowClass("OlvenarFramedTest", platform::ClassStyleGlobalClass, hostProcedure));
    platform::WindowHandle host = platform::createWindowEx(
        0, "OlvenarFramedTest", "framed", platform::StyleCaption | platform::StyleThickFrame | platform::StyleVisible,
        {30, 40, 230, 200}, nullptr, 0);
    ASSERT_NE(host, nullptr);
    platform::processPendingPaints();
    std::vector<uint32_t> client, whole;
    int clientWidth = 0, clientHeight = 0, wholeWidth = 0, wholeHeight = 0;
    ASSERT_TRUE(platform::readWindowPixels(host, &client, &clientWidth, &clientHeight));
    ASSERT_TRUE(platform::readWholeWindowPixels(host, &whole, &wholeWidth, &wholeHeight));
    EXPECT_GT(wholeWidth, clientWidth);
    EXPECT_GT(wholeHeight, clientHeight);
    EXPECT_EQ(whole.size(), static_cast<size_t>(wholeWidth) * static_cast<size_t>(wholeHeight));
    platform::destroyWindow(host);
    EXPECT_FALSE(platform::readWholeWindowPixels(host, &whole, &wholeWidth, &wholeHeight));
}

}  // namespace
