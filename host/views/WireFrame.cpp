#include "host/views/WireFrame.h"

#include <cmath>

namespace host {
namespace {

void OLV_CALL addVector(void* target, double x, double y, double z) {
    auto* frame = static_cast<WireFrame*>(target);
    frame->vectors.push_back({x, y, z});
    WireFrameCall call;
    call.x = x;
    call.y = y;
    call.z = z;
    frame->calls.push_back(call);
}

void OLV_CALL addEdge(void* target, int32_t from, int32_t to) {
    auto* frame = static_cast<WireFrame*>(target);
    frame->edges.push_back({from, to});
    WireFrameCall call;
    call.isVector = false;
    call.from = from;
    call.to = to;
    frame->calls.push_back(call);
}

}  // namespace

WireFrame collectWireFrame(ReferenceHost& host, const HostObject& object) {
    WireFrame frame;
    const ObjectTypeDescriptor& type = host.objectType();
    if (type.countWireFrame != nullptr)
        type.countWireFrame(object.pluginObject, &frame.countedVectors, &frame.countedEdges);
    if (type.buildWireFrame != nullptr) type.buildWireFrame(object.pluginObject, &frame, addVector, addEdge);
    return frame;
}

std::array<double, 3> placePoint(const Transform& t, const std::array<double, 3>& p) {
    double x = p[0] * t.scale[0], y = p[1] * t.scale[1], z = p[2] * t.scale[2];
    const double toRadians = 0.017453292519943295;
    // The host's rotations match the plug-in's: about x, then y, then z, each as
    // x' = co·x + si·y style maps of the matrix convention below.
    auto rotate = [](double& a, double& b, double angle) {
        const double co = std::cos(angle), si = std::sin(angle);
        const double na = co * a + si * b;
        const double nb = -si * a + co * b;
        a = na;
        b = nb;
    };
    rotate(y, z, t.rotation[0] * toRadians);  // about x: y' = co·y + si·z, z' = -si·y + co·z
    rotate(z, x, t.rotation[1] * toRadians);  // about y: z' = co·z + si·x, x' = -si·z + co·x
    rotate(x, y, t.rotation[2] * toRadians);  // about z: x' = co·x + si·y, y' = -si·x + co·y
    return {x + t.translation[0], y + t.translation[1], z + t.translation[2]};
}

}  // namespace host
