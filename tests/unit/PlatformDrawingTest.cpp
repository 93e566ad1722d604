// Drawing surfaces: lines pixel for pixel as the system rasterises them, text, fills, an
// off-screen bitmap copied to a window through a moved origin, and the paint, erase and size
// messages of a window of a registered class.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Drawing.h"
#include "platform/Platform.h"

namespace {

using namespace platform;
using Pixels = std::set<std::pair<int, int>>;

LResult OLV_WINDOW_PROC_CALL plainProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return defaultWindowProc(window, message, w, l);
}

// A 64 x 64 off-screen surface, black, with a white pen; its bitmap is made like a window's
// surface, so it holds colours (one made like a new off-screen surface would be monochrome).
class Canvas {
public:
    Canvas() {
        // Each later step needs the one before: the window gives the screen surface, which both
        // the off-screen surface and the bitmap are made to match. selectObject() answers the
        // object it replaces, and the two answers are kept for the destructor. clear() comes last,
        // so a test starts from black whatever the new bitmap held.
        window = createWindow("canvas", plainProcedure, {0, 0, 64, 64});
        screen = getSurface(window);
        surface = createCompatibleSurface(screen);
        bitmap = createCompatibleBitmap(screen, 64, 64);
        oldBitmap = selectObject(surface, bitmap);
        pen = createSolidPen(1, ColorWhite);
        oldPen = selectObject(surface, pen);
        clear();
    }
    ~Canvas() {
        // Teardown runs backwards. The original pen and bitmap go back in first, because a drawing
        // object must not be deleted while a surface still has it selected, and the window goes
        // last because the screen surface belongs to it.
        selectObject(surface, oldPen);
        selectObject(surface, oldBitmap);
        deleteObject(pen);
        deleteObject(bitmap);
        deleteSurface(surface);
        releaseSurface(window, screen);
        destroyWindow(window);
    }
    // The rectangle is in logical coordinates, so this covers the bitmap only while the origin is
    // (0, 0). With the origin at (-20, -20) the fill would start at device (20, 20) and leave the
    // top and left strips as they were.
    void clear() { fillSolidRect(surface, 0, 0, 64, 64, ColorBlack); }
    // Every non-black pixel, relative to (ox, oy), in device coordinates.
    Pixels lit(int ox = 0, int oy = 0) const {
        Pixels set;
        // getPixel() takes logical coordinates, so the origin is set to zero for the scan, which
        // makes them equal to device coordinates. The caller's origin is put back afterwards, so a
        // test can go on drawing with it.
        const Point origin = setWindowOrigin(surface, 0, 0);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (getPixel(surface, x, y) != ColorBlack) set.insert({x - ox, y - oy});
        setWindowOrigin(surface, origin.x, origin.y);
        return set;
    }
    WindowHandle window = nullptr;
    SurfaceHandle screen = nullptr, surface = nullptr;
    ObjectHandle bitmap = nullptr, oldBitmap = nullptr, pen = nullptr, oldPen = nullptr;
};

// Reads "x,y" pairs until extraction fails, so an empty text gives an empty set. The order of the
// pairs in the text does not matter, because the result is a set.
Pixels parse(const char* text) {
    Pixels set;
    std::istringstream in(text);
    int x, y;
    char comma;
    while (in >> x >> comma >> y) set.insert({x, y});
    return set;
}

TEST(PlatformDrawing, LinesAreRasterisedAsTheSystemDoesWithoutTheirLastPixel) {
    struct Case {
        int dx, dy;
        const char* pixels;  // relative to the start
    };
    // The end point is missing from every row, and a line of no length draws nothing. In the rows
    // of exact halves the tie falls to the smaller coordinate: for (2, 1) the middle pixel, at
    // height 0.5, stays on row 0, while for (2, -1), at -0.5, it goes to row -1.
    const Case cases[] = {
        {5, 0, "0,0 1,0 2,0 3,0 4,0"},
        {0, -4, "0,-3 0,-2 0,-1 0,0"},
        {5, 5, "0,0 1,1 2,2 3,3 4,4"},
        {-3, 3, "0,0 -1,1 -2,2"},
        {3, -3, "2,-2 1,-1 0,0"},
        {-3, -3, "-2,-2 -1,-1 0,0"},
        {1, 0, "0,0"},
        {0, 0, ""},
        // Exact halves, which each octant rounds its own way.
        {2, 1, "0,0 1,0"},
        {-2, 1, "-1,0 0,0"},
        {2, -1, "1,-1 0,0"},
        {-2, -1, "-1,-1 0,0"},
        {1, 2, "0,0 0,1"},
        {-1, 2, "0,0 -1,1"},
        {1, -2, "0,-1 0,0"},
        {-1, -2, "-1,-1 0,0"},
        // Shallow and steep in all eight octants.
        {7, 3, "0,0 1,0 2,1 3,1 4,2 5,2 6,3"},
        {-7, 3, "-1,0 0,0 -3,1 -2,1 -5,2 -4,2 -6,3"},
        {7, -3, "6,-3 4,-2 5,-2 2,-1 3,-1 0,0 1,0"},
        {-7, -3, "-6,-3 -5,-2 -4,-2 -3,-1 -2,-1 -1,0 0,0"},
        {3, 7, "0,0 0,1 1,2 1,3 2,4 2,5 3,6"},
        {-3, 7, "0,0 0,1 -1,2 -1,3 -2,4 -2,5 -3,6"},
        {3, -7, "3,-6 2,-5 2,-4 1,-3 1,-2 0,-1 0,0"},
        {-3, -7, "-3,-6 -2,-5 -2,-4 -1,-3 -1,-2 0,-1 0,0"},
        {6, 4, "0,0 1,1 2,1 3,2 4,3 5,3"},
        {-4, -6, "-3,-5 -3,-4 -2,-3 -1,-2 -1,-1 0,0"},
    };
    Canvas canvas;
    for (const Case& c : cases) {
        canvas.clear();
        // Starting at (32, 32) leaves room on all sides for offsets of up to 7, and lit(32, 32)
        // subtracts the start again so that the result compares with the table.
        moveTo(canvas.surface, 32, 32);
        ASSERT_TRUE(lineTo(canvas.surface, 32 + c.dx, 32 + c.dy));
        EXPECT_EQ(canvas.lit(32, 32), parse(c.pixels)) << "line by " << c.dx << "," << c.dy;
    }
}

TEST(PlatformDrawing, TheEndBecomesTheCurrentPositionAndTheOriginMovesEverything) {
    Canvas canvas;
    EXPECT_EQ(moveTo(canvas.surface, 10, 10).x, 0);
    lineTo(canvas.surface, 14, 10);
    // moveTo() answers the position it replaces, which is how the test reads where lineTo() ended.
    // The target is that same point, so the probe leaves the position unchanged for the next line.
    const Point at = moveTo(canvas.surface, 14, 10);
    EXPECT_EQ(at.x, 14);
    EXPECT_EQ(at.y, 10);
    lineTo(canvas.surface, 14, 13);
    // The corner (14, 10) appears once: the first line leaves it out as its end, and the second
    // draws it as its start.
    EXPECT_EQ(canvas.lit(), parse("10,10 11,10 12,10 13,10 14,10 14,11 14,12"));

    // Logical (-20, -20) is device (0, 0).
    canvas.clear();
    const Point before = setWindowOrigin(canvas.surface, -20, -20);
    EXPECT_EQ(before.x, 0);
    moveTo(canvas.surface, -20, -20);
    lineTo(canvas.surface, -17, -20);
    // lit() reports device coordinates, so the logical run from -20 to -18 shows up as columns 0
    // to 2. It also restores the moved origin, which the getPixel() calls below rely on: logical
    // (-21, -20) is device (-1, 0).
    EXPECT_EQ(canvas.lit(), parse("0,0 1,0 2,0"));
    EXPECT_EQ(getPixel(canvas.surface, -20, -20), ColorWhite);
    EXPECT_EQ(getPixel(canvas.surface, -21, -20), 0xFFFFFFFFu) << "outside the bitmap";
    EXPECT_EQ(setWindowOrigin(canvas.surface, 0, 0).x, -20);
}

TEST(PlatformDrawing, FarEndsDrawOnlyWhatLiesInside) {
    Canvas canvas;
    // Both ends are far outside the bitmap and beyond the range of 16 bits. The left-out last
    // pixel is outside too, so all 64 columns of the row are lit.
    moveTo(canvas.surface, -100000, 5);
    lineTo(canvas.surface, 100000, 5);
    Pixels row;
    for (int x = 0; x < 64; ++x) row.insert({x, 5});
    EXPECT_EQ(canvas.lit(), row);
    canvas.clear();
    // A diagonal entering from far away keeps its slope.
    moveTo(canvas.surface, -1000, -1000);
    lineTo(canvas.surface, 10, 10);
    Pixels diagonal;
    // The line ends inside at (10, 10), which is left out, so the last lit pixel is (9, 9).
    for (int i = 0; i < 10; ++i) diagonal.insert({i, i});
    EXPECT_EQ(canvas.lit(), diagonal);
}

TEST(PlatformDrawing, PensAndFills) {
    Canvas canvas;
    ObjectHandle green = createSolidPen(1, ColorGreen);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(selectObject(canvas.surface, green), canvas.pen) << "answers the pen it replaces";
    moveTo(canvas.surface, 0, 0);
    lineTo(canvas.surface, 3, 0);
    EXPECT_EQ(getPixel(canvas.surface, 2, 0), ColorGreen);
    // The canvas pen goes back in before the green one is deleted, and the answer proves that
    // green was the pen selected until now.
    EXPECT_EQ(selectObject(canvas.surface, canvas.pen), green);
    EXPECT_TRUE(deleteObject(green));

    EXPECT_TRUE(fillSolidRect(canvas.surface, 4, 6, 3, 2, 0x123456));
    // The green line is still there, as nothing cleared it. The fill is given by corner, width and
    // height: 3 by 2 from (4, 6) covers columns 4 to 6 and rows 6 and 7, so (7, 7) stays black.
    EXPECT_EQ(canvas.lit(), parse("0,0 1,0 2,0 4,6 5,6 6,6 4,7 5,7 6,7"));
    EXPECT_EQ(getPixel(canvas.surface, 6, 7), 0x123456u);
    EXPECT_EQ(getPixel(canvas.surface, 7, 7), ColorBlack);
}

TEST(PlatformDrawing, TransparentTextLeavesTheBackground) {
    Canvas canvas;
    fillSolidRect(canvas.surface, 0, 0, 64, 64, 0xFF0000);
    setTextColor(canvas.surface, ColorWhite);
    EXPECT_EQ(setBackgroundMode(canvas.surface, BackgroundTransparent), BackgroundOpaque);
    ASSERT_TRUE(textOut(canvas.surface, 10, 20, "3D"));
    // The text changes pixels only near its corner; inside the box of what it changed, the
    // background still shows between the strokes (an opaque background would cover it).
    int white = 0, left = 64, top = 64, right = -1, bottom = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color c = getPixel(canvas.surface, x, y);
            if (c == 0xFF0000) continue;
            // Only pure white counts as a stroke. Pixels of another colour, such as smoothed
            // edges, still widen the box but are not counted.
            white += c == ColorWhite ? 1 : 0;
            EXPECT_TRUE(x >= 10 && x < 40 && y >= 20 && y < 40) << x << "," << y;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    EXPECT_GT(white, 10) << "the glyphs are drawn";
    int background = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) background += getPixel(canvas.surface, x, y) == 0xFF0000 ? 1 : 0;
    EXPECT_GT(background, 0);
}

// A window of a registered class that paints as the pad does: into an off-screen bitmap with
// the origin at the centre, then one copy to the window.
struct PaintLog {
    std::vector<uint32_t> messages;
    Rect paintRect;
    bool eraseLeft = true;
    SurfaceHandle eraseSurface = nullptr;
    LResult eraseAnswer = 1;
    bool repaintOnSize = true;
} logged;

std::vector<uint32_t> paintMessages() {
    std::vector<uint32_t> list;
    for (uint32_t m : logged.messages)
        if (m == MsgPaint || m == MsgEraseBackground) list.push_back(m);
    return list;
}

LResult OLV_WINDOW_PROC_CALL paintingProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    // Recorded before anything is handled, so a message sent from within another one is listed
    // after it.
    logged.messages.push_back(message);
    if (message == MsgEraseBackground) {
        logged.eraseSurface = reinterpret_cast<SurfaceHandle>(w);
        return logged.eraseAnswer;
    }
    // As the pad does: a new size repaints everything.
    if (message == MsgSize && logged.repaintOnSize) invalidateRect(window, nullptr, false);
    if (message != MsgPaint) return defaultWindowProc(window, message, w, l);
    PaintSession session;
    // beginPaint() may send MsgEraseBackground back into this procedure before it returns.
    // Afterwards session.erase tells whether the background still has to be erased, which depends
    // on the answer given above.
    SurfaceHandle surface = beginPaint(window, &session);
    logged.paintRect = session.paintRect;
    logged.eraseLeft = session.erase;
    Rect client;
    getClientRect(window, &client);
    // Integer halves: a 31 x 21 client area gives (15, 10). With the origin at (-15, -10), logical
    // (0, 0) falls on that pixel.
    const int cx = client.right / 2, cy = client.bottom / 2;
    setWindowOrigin(surface, -cx, -cy);
    SurfaceHandle memory = createCompatibleSurface(surface);
    ObjectHandle bitmap = createCompatibleBitmap(surface, client.right, client.bottom);
    ObjectHandle oldBitmap = selectObject(memory, bitmap);
    // Both surfaces get the same origin, so the copy below can use the same logical corner for
    // source and destination.
    setWindowOrigin(memory, -cx, -cy);
    fillSolidRect(memory, -cx, -cy, client.right, client.bottom, ColorBlack);
    ObjectHandle pen = createSolidPen(1, ColorWhite);
    ObjectHandle oldPen = selectObject(memory, pen);
    moveTo(memory, 0, 0);
    lineTo(memory, 10, 0);
    selectObject(memory, oldPen);
    bitBlt(surface, -cx, -cy, client.right, client.bottom, memory, -cx, -cy);
    // The class keeps one surface for its windows: its origin goes back for whoever comes next.
    setWindowOrigin(surface, 0, 0);
    // The bitmap stays selected until the copy is done, since bitBlt() reads it through the memory
    // surface. Only then is it taken out, so that it can be deleted.
    selectObject(memory, oldBitmap);
    deleteObject(pen);
    deleteObject(bitmap);
    deleteSurface(memory);
    endPaint(window, session);
    return 0;
}

LResult OLV_WINDOW_PROC_CALL hostProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    return defaultWindowProc(window, message, w, l);
}

class PlatformPaint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(registerWindowClass("OlvenarTestPainter", ClassStyleGlobalClass | ClassStyleClassDC, paintingProcedure));
        host = createWindow("host", hostProcedure, {20, 20, 420, 420});
        showWindow(host, ShowNormal);
        // The rectangle holds edges, not a size: from (10, 10) to (41, 31) makes a window of 31 x
        // 21, the size the tests below count on.
        window = createWindowEx(0, "OlvenarTestPainter", "painter", StyleChild | StyleVisible, {10, 10, 41, 31}, host, 0);
        ASSERT_NE(window, nullptr);
        // The paints caused by creating and showing the windows are worked off first and the log
        // is then emptied, so each test sees only the messages it causes itself.
        processPendingPaints();
        logged = PaintLog{};
    }
    void TearDown() override { destroyWindow(host); }
    WindowHandle host = nullptr, window = nullptr;
};

TEST_F(PlatformPaint, OffScreenPaintCopiedThroughTheOriginShowsInTheWindow) {
    invalidateRect(window, nullptr, false);
    updateWindow(window);
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(readWindowPixels(window, &pixels, &width, &height));
    ASSERT_EQ(width, 31);
    ASSERT_EQ(height, 21);
    ASSERT_EQ(pixels.size(), 31u * 21u);
    // Odd sizes: the centre is (15, 10); the line runs from it ten pixels to the right.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool onLine = y == 10 && x >= 15 && x < 25;
            EXPECT_EQ(pixels[static_cast<size_t>(y * width + x)], onLine ? ColorWhite : ColorBlack) << x << "," << y;
        }
}

TEST_F(PlatformPaint, AChildWithoutAFrameIsWholeWhatItsClientAreaIs) {
    invalidateRect(window, nullptr, false);
    updateWindow(window);
    std::vector<uint32_t> client, whole;
    int clientWidth = 0, clientHeight = 0, wholeWidth = 0, wholeHeight = 0;
    ASSERT_TRUE(readWindowPixels(window, &client, &clientWidth, &clientHeight));
    ASSERT_TRUE(readWholeWindowPixels(window, &whole, &wholeWidth, &wholeHeight));
    EXPECT_EQ(wholeWidth, clientWidth);
    EXPECT_EQ(wholeHeight, clientHeight);
    EXPECT_EQ(whole, client);
    EXPECT_FALSE(readWholeWindowPixels(nullptr, &whole, &wholeWidth, &wholeHeight));
}

TEST_F(PlatformPaint, PaintBeginsWithTheEraseAndCoversTheMergedRequests) {
    Rect a{1, 2, 5, 6}, b{20, 3, 25, 15};
    // The two requests merge into one paint over their bounding box: left 1 and top 2 from a,
    // right 25 and bottom 15 from b. The erase asked for by the first survives the second, which
    // asks for none.
    invalidateRect(window, &a, true);
    invalidateRect(window, &b, false);
    processPendingPaints();
    const std::vector<uint32_t> expected = {MsgPaint, MsgEraseBackground};
    EXPECT_EQ(paintMessages(), expected);
    EXPECT_NE(logged.eraseSurface, nullptr);
    EXPECT_FALSE(logged.eraseLeft) << "the window answered that it erased";
    EXPECT_EQ(logged.paintRect.left, 1);
    EXPECT_EQ(logged.paintRect.top, 2);
    EXPECT_EQ(logged.paintRect.right, 25);
    EXPECT_EQ(logged.paintRect.bottom, 15);

    logged = PaintLog{};
    logged.eraseAnswer = 0;
    invalidateRect(window, nullptr, true);
    updateWindow(window);
    EXPECT_TRUE(logged.eraseLeft) << "nothing erased: the paint must cover it";
    EXPECT_EQ(logged.paintRect.right, 31);
    EXPECT_EQ(logged.paintRect.bottom, 21);

    logged = PaintLog{};
    invalidateRect(window, nullptr, false);
    updateWindow(window);
    EXPECT_EQ(paintMessages(), std::vector<uint32_t>{MsgPaint}) << "no erase asked";
}

Rect lastPaintRect;
LResult OLV_WINDOW_PROC_CALL originLeavingProcedure(WindowHandle window, uint32_t message, WParam w, LParam l) {
    if (message != MsgPaint) return defaultWindowProc(window, message, w, l);
    PaintSession session;
    SurfaceHandle surface = beginPaint(window, &session);
    lastPaintRect = session.paintRect;
    // The origin is left moved on purpose, so that the test can see whether the class's surface
    // still has it the next time.
    setWindowOrigin(surface, -5, -7);
    endPaint(window, session);
    return 0;
}

TEST_F(PlatformPaint, AClassSurfaceKeepsWhatThePaintLeftSet) {
    struct Case {
        const char* className;
        uint32_t classStyle;
        int originX, originY;
    };
    const Case cases[] = {
        {"OlvenarTestOwnSurface", ClassStyleClassDC, -5, -7},
        {"OlvenarTestCommonSurface", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(registerWindowClass(c.className, c.classStyle, originLeavingProcedure));
        WindowHandle w = createWindowEx(0, c.className, "", StyleChild | StyleVisible, {50, 50, 80, 80}, host, 0);
        ASSERT_NE(w, nullptr);
        invalidateRect(w, nullptr, false);
        updateWindow(w);
        SurfaceHandle surface = getSurface(w);
        // setWindowOrigin() answers the old origin, so this reads it. Setting the expected value
        // means that a correct origin stays unchanged for the paint that follows.
        const Point origin = setWindowOrigin(surface, c.originX, c.originY);
        EXPECT_EQ(origin.x, c.originX) << c.className;
        EXPECT_EQ(origin.y, c.originY) << c.className;
        releaseSurface(w, surface);
        // The next paint's rectangle is in the surface's coordinates, with the origin it kept.
        invalidateRect(w, nullptr, false);
        updateWindow(w);
        EXPECT_EQ(lastPaintRect.left, c.originX) << c.className;
        EXPECT_EQ(lastPaintRect.top, c.originY) << c.className;
        // The client area is 30 x 30, so with the origin kept at (-5, -7) the rectangle runs from
        // (-5, -7) to (25, 23), and with a reset one from (0, 0) to (30, 30).
        EXPECT_EQ(lastPaintRect.right, 30 + c.originX) << c.className;
        EXPECT_EQ(lastPaintRect.bottom, 30 + c.originY) << c.className;
        destroyWindow(w);
    }
}

TEST_F(PlatformPaint, AWiderWindowRepaintsOnlyWhatItUncovers) {
    // Otherwise the procedure would answer MsgSize by invalidating the whole window, which would
    // hide what the system itself asks to have repainted. Here that is columns 31 to 59, as the
    // width grows from 31 to 60.
    logged.repaintOnSize = false;
    ASSERT_TRUE(moveWindow(window, {10, 10, 70, 31}));
    processPendingPaints();
    EXPECT_EQ(paintMessages().size(), 2u) << "one paint, with its erase";
    EXPECT_EQ(logged.paintRect.left, 31);
    EXPECT_EQ(logged.paintRect.top, 0);
    EXPECT_EQ(logged.paintRect.right, 60);
    EXPECT_EQ(logged.paintRect.bottom, 21);
    logged = PaintLog{};
    logged.repaintOnSize = false;
    ASSERT_TRUE(moveWindow(window, {10, 10, 40, 31}));
    processPendingPaints();
    EXPECT_TRUE(paintMessages().empty()) << "a smaller window has nothing new to show";
}

TEST_F(PlatformPaint, ResizingSendsTheSizeAndRepaintsTheNewArea) {
    ASSERT_TRUE(moveWindow(window, {0, 0, 60, 40}));
    EXPECT_NE(std::find(logged.messages.begin(), logged.messages.end(), static_cast<uint32_t>(MsgSize)),
              logged.messages.end());
    processPendingPaints();
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(readWindowPixels(window, &pixels, &width, &height));
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 40);
    // The area that the window gained is painted from the new centre; the old area may keep its
    // pixels (a class without the redraw styles).
    EXPECT_EQ(pixels[static_cast<size_t>(20 * 60 + 35)], ColorWhite) << "the centre moved with the size";
    EXPECT_EQ(pixels[static_cast<size_t>(20 * 60 + 40)], ColorBlack) << "last pixel left out";
}

}  // namespace
