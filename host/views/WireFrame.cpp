/*
 * Collects an object's wire-frame through the plug-in's callbacks, storing vectors in call order
 * and edges as runs. The collecting function asks for the counts, reserves room, then passes the
 * plug-in a Collector as target, which each callback casts back to reach the frame. Vectors can be
 * placed in the world as they arrive, so no second pass over them is needed.
 */
#include "host/views/WireFrame.h"

#include <cmath>
#include <new>
#include <stdexcept>

namespace host {

// Edges 0-1, 1-2, 2-3 become the single run {0, 1, 3}; a closing edge 3-0 then starts a new run,
// as does a repeated edge. The sums are 64-bit because from + count can pass the int32 range.
void EdgeList::add(int32_t from, int32_t to) {
    ++total;
    if (!list.empty()) {
        Run& last = list.back();
        if (int64_t{last.from} + last.count == from && int64_t{last.to} + last.count == to &&
            last.count < INT32_MAX) {
            ++last.count;
            return;
        }
    }
    list.push_back({from, to, 1});
}

namespace {

// Lives on the stack of collectWireFrame, so the target pointer is valid only during the
// buildWireFrame call.
struct Collector {
    WireFrame& frame;
    const CallsReceived& received;
    const Placement* placement;
    WorldBounds* bounds;
    uint64_t calls = 0;
    void counted() {
        // Reports once per 65536 calls, vectors and edges counted together, so a smaller frame
        // gives no report.
        if ((++calls & 0xFFFF) == 0 && received) received(calls);
    }
};

void OLV_CALL addVector(void* target, double x, double y, double z) {
    auto* collector = static_cast<Collector*>(target);
    collector->frame.vectors.push_back({x, y, z});
    collector->counted();
}

void OLV_CALL addPlacedVector(void* target, double x, double y, double z) {
    auto* collector = static_cast<Collector*>(target);
    collector->frame.vectors.push_back(collector->placement->place({x, y, z}));
    collector->counted();
}

void OLV_CALL addPlacedBoundedVector(void* target, double x, double y, double z) {
    auto* collector = static_cast<Collector*>(target);
    const std::array<double, 3> placed = collector->placement->place({x, y, z});
    collector->frame.vectors.push_back(placed);
    collector->bounds->add(placed);
    collector->counted();
}

void OLV_CALL addEdge(void* target, int32_t from, int32_t to) {
    auto* collector = static_cast<Collector*>(target);
    collector->frame.edges.add(from, to);
    collector->counted();
}

// Room for the vectors the plug-in announced; without it (a count beyond memory or beyond what
// it then sends) the list grows as the calls come.
void reserveVectors(WireFrame& frame) {
    if (frame.countedVectors <= 0) return;
    try {
        frame.vectors.reserve(static_cast<size_t>(frame.countedVectors));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

}  // namespace

void collectWireFrame(ReferenceHost& host, const HostObject& object, WireFrame& frame, const CallsReceived& received,
                      const Placement* placement, WorldBounds* placedBounds) {
    // Bounds are gathered only for placed vectors; without a placement the caller's bounds are
    // left untouched rather than reset.
    if (placement == nullptr) placedBounds = nullptr;
    if (placedBounds != nullptr) *placedBounds = WorldBounds{};
    Collector collector{frame, received, placement, placedBounds};
    // A reused frame is emptied first, and the counts stay 0 when the type has no countWireFrame.
    frame.countedVectors = frame.countedEdges = 0;
    frame.vectors.clear();
    frame.edges.clear();
    const ObjectTypeDescriptor& type = host.objectType();
    if (type.countWireFrame != nullptr)
        type.countWireFrame(object.pluginObject, &frame.countedVectors, &frame.countedEdges);
    reserveVectors(frame);
    if (type.buildWireFrame != nullptr) {
        AddVectorFn vector = addVector;
        if (placement != nullptr) vector = placedBounds != nullptr ? addPlacedBoundedVector : addPlacedVector;
        type.buildWireFrame(object.pluginObject, &collector, vector, addEdge);
    }
}

WireFrame collectWireFrame(ReferenceHost& host, const HostObject& object, const CallsReceived& received,
                           const Placement* placement) {
    WireFrame frame;
    collectWireFrame(host, object, frame, received, placement);
    return frame;
}

// Rotation is in degrees: 90 gives about 1.5708 radians, so co is about 0 and si is 1. The sines
// and cosines are worked out once per transform.
Placement::Placement(const Transform& t) {
    const double toRadians = 0.017453292519943295;
    for (int k = 0; k < 3; ++k) {
        scale[k] = t.scale[k];
        translation[k] = t.translation[k];
        const double angle = t.rotation[k] * toRadians;
        co[k] = std::cos(angle);
        si[k] = std::sin(angle);
    }
}

// Builds a Placement, with its six sine and cosine calls, for each point; for many points keep one
// Placement instead.
std::array<double, 3> placePoint(const Transform& t, const std::array<double, 3>& p) { return Placement(t).place(p); }

}  // namespace host
