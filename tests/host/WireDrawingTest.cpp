// A wire-frame's edges drawn from pixels listed once and through a window of the latest
// vectors give the same pictures, whatever the edges join: near vectors, far ones behind or
// ahead of the window, runs longer than the window, ends behind the eye or beyond the frame.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "host/views/Raster.h"
#include "host/views/ViewMapping.h"
#include "host/views/WireDrawing.h"
#include "host/views/WireFrame.h"

namespace {

using host::Point3;

struct Frame {
    std::vector<Point3> vectors;
    host::EdgeList edges;
};

// Rings along a line, as a plug-in sends them, and edges that reach far back and far ahead.
Frame mixedFrame() {
    Frame f;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4);
    const int32_t ring = 25, rings = 600, line = 3000;
    for (int32_t i = 0; i < line; ++i) f.vectors.push_back({-30.0 + 0.02 * i, jitter(random), 0.01 * i});
    for (int32_t j = 0; j < rings; ++j)
        for (int32_t k = 0; k < ring; ++k) {
            const double a = 6.283185307179586 * k / ring;
            f.vectors.push_back({-30.0 + 0.1 * j, 5.0 * std::cos(a) + jitter(random), 5.0 * std::sin(a)});
        }
    const int32_t n = static_cast<int32_t>(f.vectors.size());
    for (int32_t i = 0; i + 1 < line; ++i) f.edges.add(i, i + 1);  // one run longer than a window
    for (int32_t j = 0; j < rings; ++j) {
        const int32_t first = line + j * ring;
        for (int32_t k = 0; k + 1 < ring; ++k) f.edges.add(first + k, first + k + 1);
        f.edges.add(first + ring - 1, first);
        if (j + 1 < rings)
            for (int32_t k = 0; k < ring; ++k) f.edges.add(first + k, first + ring + k);
        if (j % 50 == 0) {
            f.edges.add(first, j);              // far behind
            f.edges.add(j, j + 12);             // behind the window
            f.edges.add(j, n - 1 - j);          // far ahead
            f.edges.add(first + 3, first + 3);  // a point
        }
    }
    for (int32_t i = 0; i < 40; ++i) f.edges.add(n - 20 + i, i);  // ends beyond the frame
    f.edges.add(-3, 5);
    return f;
}

host::Raster listed(const Frame& f, const host::ViewMapping& mapping) {
    const host::ViewProjection projection(mapping);
    std::vector<std::array<int32_t, 2>> pixels(f.vectors.size());
    std::vector<uint8_t> visible(f.vectors.size());
    for (size_t i = 0; i < f.vectors.size(); ++i)
        visible[i] = projection.toRoundedPixel(f.vectors[i], pixels[i][0], pixels[i][1]);
    host::Raster picture(mapping.width, mapping.height);
    host::drawListedEdges(picture, f.edges, pixels, mapping.kind == 3 ? &visible : nullptr, 0xC8C8C8);
    return picture;
}

host::Raster throughWindow(const Frame& f, const host::ViewMapping& mapping, size_t window) {
    host::Raster picture(mapping.width, mapping.height);
    host::drawEdgesThroughWindow(picture, f.edges, mapping, f.vectors, 0xC8C8C8, window);
    return picture;
}

size_t drawnPixels(const host::Raster& picture) {
    size_t drawn = 0;
    for (int32_t y = 0; y < picture.height(); ++y)
        for (int32_t x = 0; x < picture.width(); ++x) drawn += picture.at(x, y) != 0;
    return drawn;
}

TEST(WireDrawing, ThroughAWindowAsFromListedPixels) {
    const Frame frame = mixedFrame();
    struct Eye {
        const char* name;
        double distance;
    };
    for (int32_t kind = 0; kind < 4; ++kind) {
        for (const Eye eye : {Eye{"eye outside", 200.0}, Eye{"eye among the rings", 12.0}}) {
            if (kind != 3 && eye.distance != 200.0) continue;
            host::ViewMapping mapping;
            mapping.kind = kind;
            mapping.eyeDistance = eye.distance;
            mapping.eyeDirection = {0.6, -0.64, 0.48};
            if (kind == 3) {
                const host::ViewProjection projection(mapping);
                size_t behind = 0;
                for (const Point3& v : frame.vectors) {
                    int32_t x = 0, y = 0;
                    behind += !projection.toRoundedPixel(v, x, y);
                }
                EXPECT_EQ(behind > 0, eye.distance < 200.0) << behind;
            }
            const host::Raster expected = listed(frame, mapping);
            EXPECT_GT(drawnPixels(expected), 500u) << "kind " << kind;
            for (size_t window : {size_t{2048}, size_t{8192}, size_t{1} << 17}) {
                const host::Raster got = throughWindow(frame, mapping, window);
                EXPECT_TRUE(got.rgb() == expected.rgb()) << "kind " << kind << ", " << eye.name << ", window " << window;
            }
        }
    }
}

}  // namespace
