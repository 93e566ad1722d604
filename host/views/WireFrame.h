// The host's side of the wire-frame: countWireFrame, then buildWireFrame into lists of vectors
// and edges, with every call kept in order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/plugin/ReferenceHost.h"

namespace host {

struct WireFrameCall {
    bool isVector = true;
    double x = 0, y = 0, z = 0;  // addVector
    int32_t from = 0, to = 0;    // addEdge
};

struct WireFrame {
    int32_t countedVectors = 0, countedEdges = 0;  // what countWireFrame reported
    std::vector<std::array<double, 3>> vectors;    // in object coordinates
    std::vector<std::array<int32_t, 2>> edges;
    std::vector<WireFrameCall> calls;
};

WireFrame collectWireFrame(ReferenceHost& host, const HostObject& object);

// The world position of an object point under a transform: scale, rotate about x, y, z
// (degrees), translate.
std::array<double, 3> placePoint(const Transform& transform, const std::array<double, 3>& p);

}  // namespace host
