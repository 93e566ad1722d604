// Which of the Drawing Pad's messages reach the platform's default handling: the pad paints
// every pixel itself and so erases nothing, while the size, the cursor and the control colours
// are the platform's. After a new size the pad shows the picture of that size, all of it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Olvenar/DrawPad.h"
#include "platform/Drawing.h"
#include "platform/Platform.h"
#include "tests/unit/DefaultHandlingProbe.h"

namespace {

using olvenar::DrawPad;
using olvenar::Vec3;

constexpr char kClass[] = "DrawPadMessagesTestClass";
const Vec3 kPoints[6] = {{-4, -3, 0}, {2, 5, 1}, {6, -2, -3}, {}, {}, {}};

platform::LResult OLV_WINDOW_PROC_CALL plainProcedure(platform::WindowHandle window, uint32_t message,
                                                      platform::WParam w, platform::LParam l) {
    return platform::defaultWindowProc(window, message, w, l);
}

class DrawPadMessages : public ::testing::Test {
protected:
    void SetUp() override {
        probe::seen().clear();
        ASSERT_TRUE(platform::registerWindowClass(kClass, platform::ClassStyleGlobalClass | platform::ClassStyleClassDC,
                                                  plainProcedure));
        parent = platform::createWindow("pad messages", plainProcedure, {40, 40, 400, 400});
        ASSERT_NE(parent, nullptr);  // shown only where pixels are read
    }
    void TearDown() override {
        pad.reset();
        platform::destroyWindow(parent);
        probe::passedOnTo().clear();
    }
    // A pad with the same points at (left, top) of the parent.
    std::unique_ptr<DrawPad> makePad(int width, int height, int left = 10, int top = 10) {
        auto made = std::make_unique<DrawPad>();
        EXPECT_TRUE(made->createEx(0, kClass, "Drawing Pad", platform::StyleChild | platform::StyleVisible,
                                   {left, top, left + width, top + height}, parent, 0));
        made->setPoints(6, kPoints);
        platform::invalidateRect(made->handle(), nullptr, true);
        platform::processPendingPaints();
        return made;
    }
    std::vector<uint32_t> pixels(const DrawPad& shown) {
        std::vector<uint32_t> out;
        int width = 0, height = 0;
        EXPECT_TRUE(platform::readWindowPixels(shown.handle(), &out, &width, &height));
        return out;
    }

    platform::WindowHandle parent = nullptr;
    std::unique_ptr<DrawPad> pad;
};

TEST_F(DrawPadMessages, OnlySizeCursorAndControlColoursReachTheDefaultHandling) {
    pad = makePad(120, 90);
    ASSERT_TRUE(probe::recordDefaultHandling(*pad));
    platform::SurfaceHandle surface = platform::getSurface(pad->handle());
    ASSERT_NE(surface, nullptr);
    const auto asW = reinterpret_cast<platform::WParam>(surface);
    const auto self = reinterpret_cast<platform::WParam>(pad->handle());
    const struct {
        uint32_t message;
        platform::WParam w;
        platform::LParam l;
        bool passedOn;
    } rows[] = {
        {platform::MsgEraseBackground, asW, 0, false},
        {platform::MsgPaint, 0, 0, false},
        {platform::MsgSize, 0, platform::packPoint(120, 90), true},
        {platform::MsgSetCursor, self, platform::packPoint(1, platform::MsgMouseMove), true},
        {platform::MsgCtlColorStatic, asW, 0, true},
        {platform::MsgCtlColorEdit, asW, 0, true},
    };
    for (const auto& row : rows) {
        probe::seen().clear();
        const platform::LResult answer = platform::sendMessage(pad->handle(), row.message, row.w, row.l);
        EXPECT_EQ(probe::whereSeen(row.message).size(), row.passedOn ? 1u : 0u) << std::hex << row.message;
        if (row.message == platform::MsgEraseBackground) {
            EXPECT_EQ(answer, 0) << "nothing was erased";
        }
    }
    platform::releaseSurface(pad->handle(), surface);
}

TEST_F(DrawPadMessages, ANewSizeShowsThePictureOfThatSizeWhole) {
    // Larger and smaller, odd and even: the centre moves every time.
    const struct {
        int width, height;
    } sizes[] = {{141, 103}, {90, 60}, {91, 75}};
    platform::showWindow(parent, platform::ShowNormal);  // a child shows only inside a shown parent
    pad = makePad(120, 90);
    for (const auto& size : sizes) {
        ASSERT_TRUE(platform::moveWindow(pad->handle(), {10, 10, 10 + size.width, 10 + size.height}));
        platform::processPendingPaints();
        const std::vector<uint32_t> resized = pixels(*pad);
        // A pad made at that size, beside it.
        std::unique_ptr<DrawPad> fresh = makePad(size.width, size.height, 200, 200);
        EXPECT_EQ(resized, pixels(*fresh)) << size.width << " x " << size.height;
    }
}

}  // namespace
