// The host's mesh2 form of an object's exported surface: every "triangle" and "smooth_triangle"
// line of the object's text gathered into one POV-Ray mesh2 each (flat, smooth), with vertices
// that are written alike shared, and smooth normals kept. POV-Ray parses and traces one mesh2
// far faster than the same triangles as separate objects.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/scene/TextTarget.h"

namespace host {

class MeshGatherer {
public:
    // One whole line of an object's text (without its line feed). True when it was a triangle
    // or smooth triangle of the plug-in's form and is now part of a mesh; any other line is left
    // to the caller.
    bool take(std::string_view line);
    // Which mesh take() would add the line to, if any; nothing is added.
    enum class Kind { None, Flat, Smooth };
    static Kind kindOf(std::string_view line);
    // The meshes of every line taken, each as an indented "mesh2 { ... }" block; nothing when no
    // line was taken.
    void write(TextTarget& out) const;
    size_t triangles() const { return flat_.faces.size() + smooth_.faces.size(); }

private:
    static Kind kindOf(std::string_view line, std::string (&keys)[6]);
    struct Mesh {
        std::unordered_map<std::string, uint32_t> vertexIndex, normalIndex;
        std::vector<const std::string*> vertices, normals;  // keys of the maps, in index order
        std::vector<std::array<uint32_t, 3>> faces, normalFaces;
        uint32_t vertex(const std::string& key);
        uint32_t normal(const std::string& key);
        void write(TextTarget& out) const;
    };
    Mesh flat_, smooth_;
};

}  // namespace host
