// The host's side of the wire-frame: countWireFrame, then buildWireFrame into lists of vectors
// and edges, and the placement of object points in the world.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/plugin/ReferenceHost.h"
#include "host/views/ViewMapping.h"

namespace host {

// The edges in call order, kept as runs: a run (from, to, count) stands for the edges
// (from + i, to + i), i = 0 ... count - 1. A plug-in's rings and lines along a tube come as such
// runs, so that a large wire-frame takes a few bytes per run instead of eight per edge.
class EdgeList {
public:
    struct Run {
        int32_t from, to, count;
    };
    void add(int32_t from, int32_t to);
    size_t size() const { return total; }
    bool empty() const { return total == 0; }
    void clear() {
        list.clear();
        total = 0;
    }
    const std::vector<Run>& runs() const { return list; }
    // Every edge in call order, as visit(from, to).
    template <typename Visit>
    void forEach(Visit&& visit) const {
        for (const Run& r : list)
            for (int32_t i = 0; i < r.count; ++i) visit(r.from + i, r.to + i);
    }

private:
    std::vector<Run> list;
    size_t total = 0;
};

struct WireFrame {
    int32_t countedVectors = 0, countedEdges = 0;  // what countWireFrame reported
    std::vector<std::array<double, 3>> vectors;    // in object coordinates
    EdgeList edges;
};

class Placement;

// countWireFrame, then buildWireFrame; the vectors are reserved from the count the plug-in gave
// (so that a large wire-frame is not copied while it grows), as far as memory allows, and placed
// in the world as they come when `placement` is given. `received`, when given, is told every
// 65,536 calls how many have come so far (for progress).
using CallsReceived = std::function<void(uint64_t calls)>;
WireFrame collectWireFrame(ReferenceHost& host, const HostObject& object, const CallsReceived& received = {},
                           const Placement* placement = nullptr);
// The same into `frame`, whose storage is used again; `placedBounds`, when given with a
// placement, is set to the box of the placed vectors (taken as they come, not in a second pass
// over a frame too large for the caches).
void collectWireFrame(ReferenceHost& host, const HostObject& object, WireFrame& frame,
                      const CallsReceived& received = {}, const Placement* placement = nullptr,
                      WorldBounds* placedBounds = nullptr);

// A transform made ready to place many points: its sines and cosines taken once.
class Placement {
public:
    explicit Placement(const Transform& transform);
    // Scale, rotate about x, y, z (degrees), translate.
    std::array<double, 3> place(const std::array<double, 3>& p) const {
        double x = p[0] * scale[0], y = p[1] * scale[1], z = p[2] * scale[2];
        // The host's rotations match the plug-in's: about x, then y, then z, each as
        // x' = co·x + si·y style maps of the matrix convention below.
        rotate(y, z, 0);  // about x: y' = co·y + si·z, z' = -si·y + co·z
        rotate(z, x, 1);  // about y: z' = co·z + si·x, x' = -si·z + co·x
        rotate(x, y, 2);  // about z: x' = co·x + si·y, y' = -si·x + co·y
        return {x + translation[0], y + translation[1], z + translation[2]};
    }

private:
    void rotate(double& a, double& b, int axis) const {
        const double na = co[axis] * a + si[axis] * b;
        const double nb = -si[axis] * a + co[axis] * b;
        a = na;
        b = nb;
    }
    double scale[3], co[3], si[3], translation[3];
};

// The world position of an object point under a transform.
std::array<double, 3> placePoint(const Transform& transform, const std::array<double, 3>& p);

}  // namespace host
