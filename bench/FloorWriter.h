// The floor under the export's cost: the same bytes, in the same lines, written by a trivial
// fixed-four-digit routine from ring points known beforehand (no geometry, no pieces, no host).
// What the export costs beyond this is its geometry, its formatter and its text path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace floorwriter {

// A tube of bands between consecutive rings: ring r's point k at points[(r * divisions + k) * 3],
// its normal (smooth triangles only) at the same place in normals.
struct Tube {
    bool smooth = false;
    uint32_t divisions = 0;
    uint32_t bands = 0;
    std::string header, trailer;  // the lines before and after the bands
    std::vector<double> points, normals;
};

// The tube read back from an export's text of triangles or smooth triangles: its first and last
// lines, and the rings from the numbers of each band's lines. False when the text does not have
// that shape.
bool tubeFromText(const std::string& text, bool smooth, uint32_t divisions, Tube& tube);

// The tube as a file of its own, for a process that writes it.
bool saveTube(const Tube& tube, const std::string& path);
bool loadTube(const std::string& path, Tube& tube);

// Writes the tube's text in blocks of 64 KiB to out (each block once).
using BlockOut = std::function<void(const char* block, size_t length)>;
void writeTube(const Tube& tube, const BlockOut& out);

// The same to a file descriptor with plain write calls; false when a write fails.
bool writeTubeTo(const Tube& tube, int descriptor);

}  // namespace floorwriter
