/*
 * Copies the four view rasters into one byte canvas, labels them and passes the result to
 * writePngFile. The overload that takes a host uses that host's active views or makes temporary
 * ones, then goes through the same drawing code. setShowControlPoints stands apart: it reads an
 * object's values and stores them again with one field changed.
 */
#include "host/pictures/ViewsPicture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "host/bspline/ObjectFromJson.h"
#include "host/pictures/PngFile.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "host/pictures/Stb.h"

namespace host {
namespace {

constexpr int32_t kGap = 4;
constexpr uint8_t kFrame[3] = {0x10, 0x10, 0x10};
const char* const kLabels[Views::kCount] = {"x-y (top)", "x-z (front)", "y-z (side)", "perspective"};

struct Canvas {
    int32_t width, height;
    std::vector<uint8_t> rgb;
    // Pixels outside the canvas are dropped, so drawLabel needs no clipping of its own.
    void put(int32_t x, int32_t y, const uint8_t colour[3]) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
        p[0] = colour[0];
        p[1] = colour[1];
        p[2] = colour[2];
    }
};

// stb_easy_font builds text from quads; each quad is filled as the rectangle it spans.
void drawLabel(Canvas& canvas, int32_t left, int32_t top, const char* text) {
    // The layout stb_easy_font writes: three floats and four colour bytes, 16 bytes a vertex and
    // four vertices a quad. The buffer below has room for 200 quads.
    struct Vertex {
        float x, y, z;
        unsigned char colour[4];
    };
    std::vector<Vertex> quads(4 * 200);
    unsigned char white[4] = {0xE0, 0xE0, 0xE0, 0xFF};
    // A writable copy with its terminating zero, because stb_easy_font_print takes a non-const
    // char pointer.
    std::vector<char> label(text, text + std::char_traits<char>::length(text) + 1);
    const int count = stb_easy_font_print(static_cast<float>(left), static_cast<float>(top), label.data(), white,
                                          quads.data(), static_cast<int>(quads.size() * sizeof(Vertex)));
    const uint8_t colour[3] = {0xE0, 0xE0, 0xE0};
    for (int q = 0; q < count; ++q) {
        // Vertices 0 and 2 are opposite corners. The right and bottom edges are left out: a quad
        // from x 8 to 10 fills columns 8 and 9.
        const Vertex& a = quads[static_cast<size_t>(4 * q)];
        const Vertex& c = quads[static_cast<size_t>(4 * q + 2)];
        for (int32_t y = static_cast<int32_t>(a.y); y < static_cast<int32_t>(c.y); ++y)
            for (int32_t x = static_cast<int32_t>(a.x); x < static_cast<int32_t>(c.x); ++x) canvas.put(x, y, colour);
    }
}

}  // namespace

bool writeViewsPicture(const Views& views, const std::string& pngPath, std::string& error) {
    const int32_t cellW = Views::kWidth, cellH = Views::kHeight;
    // Two cells and three gaps each way: cells 100 wide would give a canvas 212 wide.
    Canvas canvas{2 * cellW + 3 * kGap, 2 * cellH + 3 * kGap, {}};
    canvas.rgb.resize(static_cast<size_t>(canvas.width) * static_cast<size_t>(canvas.height) * 3);
    for (int32_t y = 0; y < canvas.height; ++y)
        for (int32_t x = 0; x < canvas.width; ++x) canvas.put(x, y, kFrame);
    for (int32_t i = 0; i < Views::kCount; ++i) {
        const Raster& picture = views.view(i).picture;
        // Column i % 2, row i / 2: with cells of 100 × 80, view 3 would start at 108, 88.
        const int32_t left = kGap + (i % 2) * (cellW + kGap), top = kGap + (i / 2) * (cellH + kGap);
        // A raster larger than its cell is cut off, and a smaller one leaves the frame colour
        // showing.
        for (int32_t y = 0; y < picture.height() && y < cellH; ++y) {
            for (int32_t x = 0; x < picture.width() && x < cellW; ++x) {
                const uint32_t c = picture.at(x, y);
                // Red is the lowest byte here, unlike in window pixels: 0x00112233 gives 0x33,
                // 0x22, 0x11.
                const uint8_t rgb[3] = {static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                                        static_cast<uint8_t>((c >> 16) & 0xFF)};
                canvas.put(left + x, top + y, rgb);
            }
        }
        // Drawn after the raster, which would otherwise cover it.
        drawLabel(canvas, left + 4, top + 4, kLabels[i]);
    }
    return writePngFile(pngPath, canvas.width, canvas.height, canvas.rgb.data(), error);
}

bool writeViewsPicture(ReferenceHost& host, const std::string& pngPath, std::string& error,
                       const ViewsProgress& progress) {
    // Active views are written without a new selection, fit or render, and progress is not used
    // for them.
    if (Views* active = Views::active(); active != nullptr && &active->host() == &host)
        return writeViewsPicture(*active, pngPath, error);
    Views views(host);
    views.progress = progress;
    // A host without objects still gets its picture, with nothing selected.
    if (!host.objects().empty()) views.select(host.objects().front()->id);
    views.fitToScene();
    views.render();
    return writeViewsPicture(views, pngPath, error);
}

bool setShowControlPoints(ReferenceHost& host, HostObject& object, bool on, std::string& error) {
    std::optional<BSplineValues> values = currentValues(host, object, error);
    if (!values) return false;
    // The whole set of values is stored again, so the other fields go back as currentValues read
    // them.
    values->showControlPoints = on ? 1 : 0;
    host.readStoredForm(object, encodeStoredForm(*values));
    return true;
}

}  // namespace host
