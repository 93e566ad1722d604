// A straightforward POV-Ray export of a tube, to hold the plug-in's against: every ring is built
// up front, every normal from its own neighbours, every band from the two rings it joins; no
// window of rings, no own formatter. Each piece is formatted by the C library's vsnprintf and
// handed over as the plug-in hands it, so the text and its pieces are the export's with flags 0.
//
// What the export takes from the object, the curve samples and the ring points, comes from the
// caller, with the arc tangent of its choice: the plug-in's own (tests), or a plain copy with
// the C library's maths (the benchmark's baseline).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "MFCInterface.h"

namespace testsupport {

struct Point {
    double x, y, z;
};

struct TubeInput {
    std::vector<Point> samples;  // the curve samples in order
    int32_t radialDivisions = 0;
    double radiusX = 0.0, radiusY = 0.0;
    int32_t primitive = 0;  // 0 Triangle, 1 SmoothTriangle, 2 Sphere, 3 Box, 4 Mesh
    double (*atan2)(double y, double x) = nullptr;
    // The ring point around `sample` at tilt and heading (radians) and angle phi (degrees).
    std::function<Point(const Point& sample, double tilt, double heading, double phi)> ringPoint;
};

// Writes the export of the tube named `name` through fn.
void referenceExport(const TubeInput& tube, const char* name, TextFn fn, void* context);

}  // namespace testsupport
