// Headless drawing surfaces over real pixels: a window's surface draws into the window's client
// area, an off-screen surface into the bitmap selected into it. Lines follow the system's
// rasterisation exactly (see drawLine).
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Drawing.h"
#include "platform/headless/BitmapFont.h"
#include "platform/headless/WindowTable.h"

namespace platform {
namespace headless {
namespace {

struct Object {
    enum Kind { Pen, Bitmap } kind = Pen;
    bool stock = false;
    int selections = 0;  // surfaces that have it selected
    // Pen
    int penWidth = 1;
    Color penColor = ColorBlack;
    // Bitmap
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

struct Surface {
    WindowHandle window = nullptr;  // null: off-screen
    Object* bitmap = nullptr;       // off-screen only
    Object* pen = nullptr;
    Rect clip;  // device coordinates; a paint session draws only into what it repaints
    bool clipped = false;
    Point origin;
    Point position;
    Color textColor = ColorBlack;
    int backgroundMode = BackgroundOpaque;
};

std::map<void*, std::unique_ptr<Object>>& objects() {
    static std::map<void*, std::unique_ptr<Object>> table;
    return table;
}
std::map<void*, std::unique_ptr<Surface>>& surfaces() {
    static std::map<void*, std::unique_ptr<Surface>> table;
    return table;
}

// What every surface starts with: a black pen one pixel wide, and off-screen a 1 x 1 bitmap.
Object* stockPen() {
    static Object* pen = [] {
        std::unique_ptr<Object> o(new Object);
        o->stock = true;
        Object* raw = o.get();
        objects()[raw] = std::move(o);
        return raw;
    }();
    return pen;
}
Object* stockBitmap() {
    static Object* bitmap = [] {
        std::unique_ptr<Object> o(new Object);
        o->kind = Object::Bitmap;
        o->stock = true;
        o->width = o->height = 1;
        o->pixels.assign(1, ColorBlack);
        Object* raw = o.get();
        objects()[raw] = std::move(o);
        return raw;
    }();
    return bitmap;
}

Surface* findSurface(SurfaceHandle handle) {
    auto it = surfaces().find(handle);
    return it == surfaces().end() ? nullptr : it->second.get();
}
Object* findObject(ObjectHandle handle) {
    auto it = objects().find(handle);
    return it == objects().end() ? nullptr : it->second.get();
}

// The pixels a surface draws into, with their size.
struct Target {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    Rect clip;  // device coordinates, inside the pixels
};
Target targetOf(const Surface& s) {
    Target t;
    if (s.window != nullptr) {
        WindowRecord* record = findWindow(s.window);
        if (record == nullptr) return t;
        const size_t area = static_cast<size_t>(record->clientWidth) * static_cast<size_t>(record->clientHeight);
        if (record->pixels.size() != area) {
            // A window's pixels are made at its first drawing; without memory nothing is drawn.
            try {
                record->pixels.assign(area, 0);
            } catch (...) {
                return t;
            }
        }
        t.pixels = record->pixels.data();
        t.width = record->clientWidth;
        t.height = record->clientHeight;
    } else if (s.bitmap != nullptr) {
        t.pixels = s.bitmap->pixels.data();
        t.width = s.bitmap->width;
        t.height = s.bitmap->height;
    }
    t.clip = {0, 0, t.width, t.height};
    if (s.clipped) {
        if (s.clip.left > t.clip.left) t.clip.left = s.clip.left;
        if (s.clip.top > t.clip.top) t.clip.top = s.clip.top;
        if (s.clip.right < t.clip.right) t.clip.right = s.clip.right;
        if (s.clip.bottom < t.clip.bottom) t.clip.bottom = s.clip.bottom;
    }
    if (t.pixels == nullptr) t.clip = Rect{};
    return t;
}

bool insideClip(const Target& t, int64_t x, int64_t y) {
    return x >= t.clip.left && x < t.clip.right && y >= t.clip.top && y < t.clip.bottom;
}
void plot(Target& t, int64_t x, int64_t y, Color color) {
    if (insideClip(t, x, y)) t.pixels[static_cast<size_t>(y) * static_cast<size_t>(t.width) + static_cast<size_t>(x)] = color;
}

// Windows of a class with its own surface (ClassStyleClassDC) share one surface: what one
// paint leaves set (origin, position, pen, text colour and mode) is there at the next.
struct ClassSurfaceState {
    Point origin, position;
    Object* pen = nullptr;
    Color textColor = ColorBlack;
    int backgroundMode = BackgroundOpaque;
};
std::map<std::string, ClassSurfaceState>& classSurfaces() {
    static std::map<std::string, ClassSurfaceState> table;
    return table;
}
ClassSurfaceState* classSurfaceOf(WindowHandle window) {
    const WindowRecord* record = findWindow(window);
    if (record == nullptr || (record->classStyle & ClassStyleClassDC) == 0) return nullptr;
    std::string key;
    for (char c : record->className) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return &classSurfaces()[key];
}

SurfaceHandle addSurface(std::unique_ptr<Surface> s) {
    Surface* raw = s.get();
    raw->pen = stockPen();
    if (raw->window == nullptr) {
        raw->bitmap = stockBitmap();
        ++raw->bitmap->selections;
    } else if (const ClassSurfaceState* shared = classSurfaceOf(raw->window)) {
        raw->origin = shared->origin;
        raw->position = shared->position;
        raw->textColor = shared->textColor;
        raw->backgroundMode = shared->backgroundMode;
        if (shared->pen != nullptr && findObject(shared->pen) != nullptr) raw->pen = shared->pen;
    }
    ++raw->pen->selections;
    surfaces()[raw] = std::move(s);
    return raw;
}

void removeSurface(SurfaceHandle handle) {
    Surface* s = findSurface(handle);
    if (s == nullptr) return;
    if (s->window != nullptr)
        if (ClassSurfaceState* shared = classSurfaceOf(s->window))
            *shared = {s->origin, s->position, s->pen, s->textColor, s->backgroundMode};
    if (s->pen != nullptr) --s->pen->selections;
    if (s->bitmap != nullptr) --s->bitmap->selections;
    surfaces().erase(handle);
}

// The octant of a line's direction, numbered 1 to 8 counter-clockwise from the positive x axis
// in device coordinates (y down); a diagonal belongs to the octant with the larger y step.
int octantOf(int64_t dx, int64_t dy) {
    if (dy > 0) {
        if (dx > 0) return dx > dy ? 1 : 2;
        return -dx > dy ? 4 : 3;
    }
    if (dx < 0) return -dx > -dy ? 5 : 6;
    return dx > -dy ? 8 : 7;
}

// Bresenham's line from (x0, y0) towards (x1, y1), the end pixel left out, as the system draws
// it: pixel i along the major axis (0 <= i < major) is offset along the minor axis by i * minor
// / major rounded to the nearest integer. Exact halves round away from the start in octants 3,
// 5, 6 and 8 and towards it in octants 1, 2, 4 and 7. Only the pixels inside the clip are
// visited, so that far-away ends cost nothing.
void drawLine(Target& t, int64_t x0, int64_t y0, int64_t x1, int64_t y1, Color color) {
    const int64_t dx = x1 - x0, dy = y1 - y0;
    if (dx == 0 && dy == 0) return;
    const int64_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const uint64_t ax = static_cast<uint64_t>(dx < 0 ? -dx : dx), ay = static_cast<uint64_t>(dy < 0 ? -dy : dy);
    const bool xMajor = ax > ay;
    const uint64_t major = xMajor ? ax : ay, minor = xMajor ? ay : ax;
    const uint64_t bias = (0x96u >> octantOf(dx, dy)) & 1u;
    // The steps whose major coordinate lies inside the clip.
    const int64_t start = xMajor ? x0 : y0, step = xMajor ? sx : sy;
    const int64_t low = xMajor ? t.clip.left : t.clip.top, high = xMajor ? t.clip.right : t.clip.bottom;
    int64_t first = step > 0 ? low - start : start - high + 1;
    int64_t last = step > 0 ? high - 1 - start : start - low;
    if (first < 0) first = 0;
    if (last > static_cast<int64_t>(major) - 1) last = static_cast<int64_t>(major) - 1;
    for (int64_t i = first; i <= last; ++i) {
        // offset = floor((2 i minor + major - bias) / (2 major)), without overflow: i * minor
        // fits 64 bits unsigned, and the remainder part is below 3 major.
        const uint64_t product = static_cast<uint64_t>(i) * minor;
        const uint64_t q = product / major, r = product % major;
        const uint64_t offset = q + (2 * r + major - bias) / (2 * major);
        const int64_t m = static_cast<int64_t>(offset);
        if (xMajor)
            plot(t, x0 + sx * i, y0 + sy * m, color);
        else
            plot(t, x0 + sx * m, y0 + sy * i, color);
    }
}

}  // namespace
}  // namespace headless

using headless::findObject;
using headless::findSurface;
using headless::Object;
using headless::Surface;

namespace {
// As the system's drawing calls: without memory a surface, bitmap or pen is not made, and the
// answer is null; nothing is thrown.
template <typename Make>
auto orNull(Make make) noexcept -> decltype(make()) {
    try {
        return make();
    } catch (...) {
        return nullptr;
    }
}
}  // namespace

SurfaceHandle beginPaint(WindowHandle window, PaintSession* session) {
    return orNull([&]() -> SurfaceHandle {
    headless::WindowRecord* record = headless::findWindow(window);
    if (record == nullptr || session == nullptr) return nullptr;
    const Rect update = record->updatePending ? record->update : Rect{};
    const bool erase = record->erasePending;
    headless::validateWindow(window);
    std::unique_ptr<Surface> s(new Surface);
    s->window = window;
    s->clipped = true;
    s->clip = update;
    session->surface = headless::addSurface(std::move(s));
    // The part to repaint in the surface's logical coordinates (a class surface may come with
    // its origin moved).
    const Point origin = findSurface(session->surface)->origin;
    session->paintRect = {update.left + origin.x, update.top + origin.y, update.right + origin.x, update.bottom + origin.y};
    // The background is erased first; the answer says whether the window did it.
    session->erase = erase && sendMessage(window, MsgEraseBackground, reinterpret_cast<WParam>(session->surface), 0) == 0;
    return session->surface;
    });
}

void endPaint(WindowHandle, const PaintSession& session) { headless::removeSurface(session.surface); }

SurfaceHandle getSurface(WindowHandle window) {
    if (!isWindow(window)) return nullptr;
    return orNull([&] {
        std::unique_ptr<Surface> s(new Surface);
        s->window = window;
        return headless::addSurface(std::move(s));
    });
}

void releaseSurface(WindowHandle, SurfaceHandle surface) { headless::removeSurface(surface); }

SurfaceHandle createCompatibleSurface(SurfaceHandle like) {
    if (like != nullptr && findSurface(like) == nullptr) return nullptr;
    return orNull([] { return headless::addSurface(std::unique_ptr<Surface>(new Surface)); });
}

bool deleteSurface(SurfaceHandle surface) {
    if (findSurface(surface) == nullptr) return false;
    headless::removeSurface(surface);
    return true;
}

ObjectHandle createCompatibleBitmap(SurfaceHandle like, int width, int height) {
    if (findSurface(like) == nullptr || width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
    return orNull([&]() -> ObjectHandle {
        std::unique_ptr<Object> o(new Object);
        o->kind = Object::Bitmap;
        o->width = width;
        o->height = height;
        o->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), ColorBlack);
        Object* raw = o.get();
        headless::objects()[raw] = std::move(o);
        return raw;
    });
}

ObjectHandle createSolidPen(int width, Color color) {
    return orNull([&]() -> ObjectHandle {
        std::unique_ptr<Object> o(new Object);
        o->penWidth = width < 1 ? 1 : width;
        o->penColor = color & 0xFFFFFF;
        Object* raw = o.get();
        headless::objects()[raw] = std::move(o);
        return raw;
    });
}

bool deleteObject(ObjectHandle object) {
    Object* o = findObject(object);
    if (o == nullptr) return false;
    if (o->stock) return true;
    // An object still selected into a surface stays until it is put back out.
    if (o->selections > 0) return false;
    for (auto& entry : headless::classSurfaces())
        if (entry.second.pen == o) entry.second.pen = nullptr;
    headless::objects().erase(object);
    return true;
}

ObjectHandle selectObject(SurfaceHandle surface, ObjectHandle object) {
    Surface* s = findSurface(surface);
    Object* o = findObject(object);
    if (s == nullptr || o == nullptr) return nullptr;
    Object** slot = nullptr;
    if (o->kind == Object::Pen) {
        slot = &s->pen;
    } else {
        // A bitmap goes into one off-screen surface at a time.
        if (s->window != nullptr) return nullptr;
        if (o->selections > 0 && s->bitmap != o && !o->stock) return nullptr;
        slot = &s->bitmap;
    }
    Object* previous = *slot;
    if (previous != nullptr) --previous->selections;
    *slot = o;
    ++o->selections;
    return previous;
}

Point setWindowOrigin(SurfaceHandle surface, int x, int y) {
    Surface* s = findSurface(surface);
    if (s == nullptr) return Point{};
    const Point previous = s->origin;
    s->origin = {x, y};
    return previous;
}

Point moveTo(SurfaceHandle surface, int x, int y) {
    Surface* s = findSurface(surface);
    if (s == nullptr) return Point{};
    const Point previous = s->position;
    s->position = {x, y};
    return previous;
}

bool lineTo(SurfaceHandle surface, int x, int y) {
    Surface* s = findSurface(surface);
    if (s == nullptr) return false;
    headless::Target t = headless::targetOf(*s);
    const int64_t ox = s->origin.x, oy = s->origin.y;
    headless::drawLine(t, s->position.x - ox, s->position.y - oy, int64_t{x} - ox, int64_t{y} - oy, s->pen->penColor);
    s->position = {x, y};
    return true;
}

Color setTextColor(SurfaceHandle surface, Color color) {
    Surface* s = findSurface(surface);
    if (s == nullptr) return 0xFFFFFFFFu;
    const Color previous = s->textColor;
    s->textColor = color & 0xFFFFFF;
    return previous;
}

int setBackgroundMode(SurfaceHandle surface, int mode) {
    Surface* s = findSurface(surface);
    if (s == nullptr || (mode != BackgroundTransparent && mode != BackgroundOpaque)) return 0;
    const int previous = s->backgroundMode;
    s->backgroundMode = mode;
    return previous;
}

bool textOut(SurfaceHandle surface, int x, int y, const char* text) {
    Surface* s = findSurface(surface);
    if (s == nullptr || text == nullptr) return false;
    headless::Target t = headless::targetOf(*s);
    const int64_t left = int64_t{x} - s->origin.x, top = int64_t{y} - s->origin.y;
    const size_t length = std::strlen(text);
    for (size_t i = 0; i < length; ++i) {
        const int64_t cellLeft = left + static_cast<int64_t>(i) * headless::kGlyphCellWidth;
        for (int column = 0; column < headless::kGlyphCellWidth; ++column) {
            const uint8_t bits = headless::glyphColumn(text[i], column);
            for (int row = 0; row < headless::kGlyphCellHeight; ++row) {
                const bool inked = ((bits >> row) & 1u) != 0;
                // Opaque text fills its cells with the background colour, white.
                if (inked)
                    headless::plot(t, cellLeft + column, top + row, s->textColor);
                else if (s->backgroundMode == BackgroundOpaque)
                    headless::plot(t, cellLeft + column, top + row, ColorWhite);
            }
        }
    }
    return true;
}

bool fillSolidRect(SurfaceHandle surface, int x, int y, int width, int height, Color color) {
    Surface* s = findSurface(surface);
    if (s == nullptr) return false;
    headless::Target t = headless::targetOf(*s);
    const int64_t left = int64_t{x} - s->origin.x, top = int64_t{y} - s->origin.y;
    for (int64_t py = top < t.clip.top ? t.clip.top : top; py < top + height && py < t.clip.bottom; ++py)
        for (int64_t px = left < t.clip.left ? t.clip.left : left; px < left + width && px < t.clip.right; ++px)
            headless::plot(t, px, py, color & 0xFFFFFF);
    return true;
}

namespace {
bool copyBlock(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sx, int sy) {
    Surface* to = findSurface(target);
    Surface* from = findSurface(source);
    if (to == nullptr || from == nullptr) return false;
    headless::Target t = headless::targetOf(*to);
    const headless::Target f = headless::targetOf(*from);
    const int64_t tx = int64_t{x} - to->origin.x, ty = int64_t{y} - to->origin.y;
    const int64_t fx = int64_t{sx} - from->origin.x, fy = int64_t{sy} - from->origin.y;
    // Read everything first: source and target may be the same pixels.
    std::vector<uint32_t> block;
    std::vector<bool> present;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const int64_t px = fx + column, py = fy + row;
            const bool inside = px >= 0 && py >= 0 && px < f.width && py < f.height && f.pixels != nullptr;
            present.push_back(inside);
            block.push_back(inside ? f.pixels[static_cast<size_t>(py) * static_cast<size_t>(f.width) + static_cast<size_t>(px)] : 0);
        }
    size_t k = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column, ++k)
            if (present[k]) headless::plot(t, tx + column, ty + row, block[k]);
    return true;
}
}  // namespace

bool bitBlt(SurfaceHandle target, int x, int y, int width, int height, SurfaceHandle source, int sx, int sy) {
    // Without memory for its block the copy fails, as the system's does; nothing is thrown.
    try {
        return copyBlock(target, x, y, width, height, source, sx, sy);
    } catch (...) {
        return false;
    }
}

Color getPixel(SurfaceHandle surface, int x, int y) {
    Surface* s = findSurface(surface);
    if (s == nullptr) return 0xFFFFFFFFu;
    const headless::Target t = headless::targetOf(*s);
    const int64_t px = int64_t{x} - s->origin.x, py = int64_t{y} - s->origin.y;
    if (!headless::insideClip(t, px, py)) return 0xFFFFFFFFu;
    return t.pixels[static_cast<size_t>(py) * static_cast<size_t>(t.width) + static_cast<size_t>(px)];
}

bool readWindowPixels(WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height) {
    const headless::WindowRecord* record = headless::findWindow(window);
    if (record == nullptr || pixels == nullptr || width == nullptr || height == nullptr) return false;
    // A window never drawn into shows black.
    if (record->pixels.empty())
        pixels->assign(static_cast<size_t>(record->clientWidth) * static_cast<size_t>(record->clientHeight), 0);
    else
        *pixels = record->pixels;
    *width = record->clientWidth;
    *height = record->clientHeight;
    return true;
}

bool readWholeWindowPixels(WindowHandle window, std::vector<uint32_t>* pixels, int* width, int* height) {
    return readWindowPixels(window, pixels, width, height);
}

bool windowsAreReal() { return false; }

}  // namespace platform
