// The edges of a placed wire-frame drawn into a view's picture, in call order, each edge whose
// both ends are seen. Every line of a frame has the one colour, so a line drawn again changes
// nothing: a dense frame gives the same pixel pair edge after edge, and each is drawn once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/views/Raster.h"
#include "host/views/ViewMapping.h"
#include "host/views/WireFrame.h"

namespace host {

// From the pixels of the vectors listed once for all; `visible` (the perspective view's) says
// which are seen, all of them without it.
void drawListedEdges(Raster& picture, const EdgeList& edges, const std::vector<std::array<int32_t, 2>>& pixels,
                     const std::vector<uint8_t>* visible, uint32_t colour);

// For a frame too large to list its pixels: those of a window of the latest `window` vectors
// (a power of two, at least 2048) are kept in a ring, worked out in order as the edges reach
// further. The edges of a plug-in join vectors near one another in call order; an edge that
// reaches outside the window has its ends worked out on their own.
void drawEdgesThroughWindow(Raster& picture, const EdgeList& edges, const ViewMapping& mapping,
                            const std::vector<Point3>& placed, uint32_t colour, size_t window = 8192);

}  // namespace host
