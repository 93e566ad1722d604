/*
 * Draws the edges of a wire-frame as one-colour lines in a view's picture, from pixels already
 * listed or from world points projected as they are needed. Both entry points walk the edge list
 * run by run, clip each run with spanOf to the vectors that exist, and hand pixel pairs to an
 * EdgeLines. That object lives for one call, so the line it remembers does not carry over to
 * another picture or colour.
 */
#include "host/views/WireDrawing.h"

#include <algorithm>
#include <cassert>

namespace host {
namespace {

// A vector's pixel in one view, or none behind the eye.
struct SeenPixel {
    int32_t x, y;
    bool seen;
};

template <int32_t Kind>
inline SeenPixel projected(const ViewProjection& projection, const Point3& world) {
    // An unseen point is still rounded to integers, but EdgeLines tests seen before it uses x and
    // y.
    double px = 0.0, py = 0.0;
    const bool seen = projection.toPixelAs<Kind>(world, px, py);
    return {ViewProjection::roundedInt(px), ViewProjection::roundedInt(py), seen};
}

class EdgeLines {
public:
    EdgeLines(Raster& picture, uint32_t colour) : picture(picture), colour(colour) {}
    void draw(const SeenPixel& from, const SeenPixel& to) {
        if (!from.seen || !to.seen) return;
        // Only the line drawn last is compared, so a repeat after a different line, or the same
        // line reversed, is drawn again. anyDrawn keeps a first line from (0, 0) to (0, 0) from
        // matching the initial values.
        if (anyDrawn && from.x == lastFrom.x && from.y == lastFrom.y && to.x == lastTo.x && to.y == lastTo.y) return;
        picture.line(from.x, from.y, to.x, to.y, colour);
        lastFrom = from;
        lastTo = to;
        anyDrawn = true;
    }

private:
    Raster& picture;
    uint32_t colour;
    SeenPixel lastFrom{0, 0, false}, lastTo{0, 0, false};
    bool anyDrawn = false;
};

// The edges i = first ... end - 1 of a run whose both ends are vectors of a frame of `count`.
struct RunSpan {
    int64_t first, end;
};
// For a run from = -2, to = 0, count = 5 and 10 vectors this gives first = 2, end = 5: edges 0-2,
// 1-3 and 2-4. When no edge fits, end is not above first and the callers' loops do nothing. The
// 64-bit sums cannot overflow.
RunSpan spanOf(const EdgeList::Run& run, size_t count) {
    const int64_t n = static_cast<int64_t>(count);
    return {std::max<int64_t>({0, -int64_t{run.from}, -int64_t{run.to}}),
            std::min<int64_t>({run.count, n - run.from, n - run.to})};
}

template <int32_t Kind>
void drawThroughWindow(EdgeLines& lines, const EdgeList& edges, const ViewProjection& projection,
                       const std::vector<Point3>& vectors, size_t window) {
    const size_t ahead = 1024, piece = 1024, mask = window - 1;
    assert(window >= 2048 && (window & mask) == 0);
    std::vector<SeenPixel> ring(window);
    size_t high = 0;  // the ring holds the vectors from max(0, high - window) up to high
    // Whether the vectors low ... end - 1 are in the ring, filling it on as far as needed.
    const auto cover = [&](size_t low, size_t end) {
        // A fill reaches less than ahead past end, so this limit keeps low in the ring after it.
        // With a window of 8192 the piece may span 7168 vectors.
        if (end - low > window - ahead) return false;
        if (end > high) {
            const size_t to = std::min(vectors.size(), std::max(end, high + ahead));
            for (; high < to; ++high) ring[high & mask] = projected<Kind>(projection, vectors[high]);
        }
        // The ring only moves forward: a piece that starts before high - window has been
        // overwritten and is refused.
        return low + window >= high;
    };
    for (const EdgeList::Run& run : edges.runs()) {
        const RunSpan span = spanOf(run, vectors.size());
        for (int64_t first = span.first; first < span.end; first += static_cast<int64_t>(piece)) {
            const size_t length = static_cast<size_t>(std::min<int64_t>(span.end - first, static_cast<int64_t>(piece)));
            // Both ends advance together, so one cover call answers for the whole piece of up to
            // 1024 edges.
            const size_t a = static_cast<size_t>(run.from + first), b = static_cast<size_t>(run.to + first);
            if (cover(std::min(a, b), std::max(a, b) + length)) {
                for (size_t i = 0; i < length; ++i) lines.draw(ring[(a + i) & mask], ring[(b + i) & mask]);
            } else {
                for (size_t i = 0; i < length; ++i)
                    lines.draw(projected<Kind>(projection, vectors[a + i]), projected<Kind>(projection, vectors[b + i]));
            }
        }
    }
}

}  // namespace

void drawListedEdges(Raster& picture, const EdgeList& edges, const std::vector<std::array<int32_t, 2>>& pixels,
                     const std::vector<uint8_t>* visible, uint32_t colour) {
    EdgeLines lines(picture, colour);
    const auto pixelOf = [&](size_t i) {
        const std::array<int32_t, 2>& p = pixels[i];
        return SeenPixel{p[0], p[1], visible == nullptr || (*visible)[i] != 0};
    };
    for (const EdgeList::Run& run : edges.runs()) {
        const RunSpan span = spanOf(run, pixels.size());
        for (int64_t i = span.first; i < span.end; ++i)
            lines.draw(pixelOf(static_cast<size_t>(run.from + i)), pixelOf(static_cast<size_t>(run.to + i)));
    }
}

void drawEdgesThroughWindow(Raster& picture, const EdgeList& edges, const ViewMapping& mapping,
                            const std::vector<Point3>& placed, uint32_t colour, size_t window) {
    EdgeLines lines(picture, colour);
    const ViewProjection projection(mapping);
    // The kind is chosen once here and becomes a template argument; a value other than the three
    // flat kinds is drawn as perspective.
    switch (mapping.kind) {
        case ViewKindXY: return drawThroughWindow<ViewKindXY>(lines, edges, projection, placed, window);
        case ViewKindXZ: return drawThroughWindow<ViewKindXZ>(lines, edges, projection, placed, window);
        case ViewKindYZ: return drawThroughWindow<ViewKindYZ>(lines, edges, projection, placed, window);
        default: return drawThroughWindow<ViewKindPerspective>(lines, edges, projection, placed, window);
    }
}

}  // namespace host
