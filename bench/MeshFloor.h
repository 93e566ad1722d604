// The floor under the Mesh export's cost: the same mesh2 text written by a trivial
// fixed-four-digit routine from its numbers read back beforehand (no geometry, no pieces, no host).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/FloorWriter.h"

namespace floorwriter {

// One list of a mesh2: its opening ("  vertex_vectors { 988"), then groups of `arity` numbers
// "<a, b, c>", each after ",\n   " when it starts a line and after ", " when not, then the end.
struct MeshList {
    std::string opening;
    bool integers = false;
    uint32_t arity = 3;
    std::vector<double> numbers;
    std::vector<uint8_t> startsLine;  // one per group
};

// The text as literal pieces and lists in turn: literals[i] before lists[i], the last after all.
struct Mesh {
    std::vector<std::string> literals;
    std::vector<MeshList> lists;
};

// The mesh read back from the text of a Mesh export; false when the text does not have that shape.
bool meshFromText(const std::string& text, Mesh& mesh);

// Writes the mesh's text in blocks of 64 KiB to out.
void writeMesh(const Mesh& mesh, const BlockOut& out);

}  // namespace floorwriter
