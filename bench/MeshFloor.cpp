/*
 * Splits mesh text into number lists and the literal text around them, and writes the same
 * structure out again. meshFromText fills the Mesh, and writeMesh sends it through a FloorBlock to
 * the caller's BlockOut. Both rely on the same separators and list end, so these have to change
 * together.
 */
#include "bench/MeshFloor.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "bench/FloorBlock.h"
#include "bench/FloorDigits.h"

namespace floorwriter {
namespace {

constexpr const char* kListEnd = "\n  }\n";
// Room for one group. With three numbers of at most 22 characters it takes up to 6 + 3 * 22 + 2 *
// 2 + 1 = 77.
constexpr size_t kGroupRoom = 256;

inline char* put(char* out, const char* text, size_t length) {
    std::memcpy(out, text, length);
    return out + length;
}

}  // namespace

void writeMesh(const Mesh& mesh, const BlockOut& out) {
    FloorBlock block(out);
    for (size_t i = 0; i < mesh.lists.size(); ++i) {
        const MeshList& list = mesh.lists[i];
        block.text(mesh.literals[i].data(), mesh.literals[i].size());
        block.text(list.opening.data(), list.opening.size());
        // n runs on through the whole list, so numbers must hold arity values for each entry of
        // startsLine.
        const double* n = list.numbers.data();
        for (const uint8_t line : list.startsLine) {
            block.room(kGroupRoom);
            char* at = line != 0 ? put(block.at, ",\n   <", 6) : put(block.at, ", <", 3);
            for (uint32_t i = 0; i < list.arity; ++i, ++n) {
                if (i > 0) at = put(at, ", ", 2);
                at = list.integers ? putInteger(at, static_cast<uint64_t>(*n)) : putNumber(at, *n);
            }
            *at++ = '>';
            block.at = at;
        }
        block.text(kListEnd, std::strlen(kListEnd));
    }
    // There is one literal more than there are lists. A default Mesh has none, and then nothing is
    // written.
    if (!mesh.literals.empty()) block.text(mesh.literals.back().data(), mesh.literals.back().size());
    block.flush();
}

bool meshFromText(const std::string& text, Mesh& mesh) {
    mesh = Mesh();
    const char* const names[] = {"  vertex_vectors { ", "  normal_vectors { ", "  uv_vectors { ", "  face_indices { "};
    size_t at = 0;
    for (;;) {
        // The next list, whichever comes first.
        size_t found = std::string::npos;
        int kind = -1;
        for (int k = 0; k < 4; ++k) {
            const size_t f = text.find(names[k], at);
            // npos is the largest size_t, so a name that does not occur never wins, and kind stays
            // -1 once no list is left.
            if (f < found) {
                found = f;
                kind = k;
            }
        }
        if (kind < 0) break;
        mesh.literals.push_back(text.substr(at, found - at));
        MeshList list;
        list.integers = kind == 3;
        list.arity = kind == 2 ? 2 : 3;
        // The digits of the declared count stay in opening as text; the groups are counted by
        // reading them, not from this number.
        size_t c = found + std::strlen(names[kind]);
        while (c < text.size() && text[c] >= '0' && text[c] <= '9') ++c;
        list.opening = text.substr(found, c - found);
        for (;;) {
            bool line;
            if (text.compare(c, 6, ",\n   <") == 0) {
                line = true;
                c += 6;
            } else if (text.compare(c, 3, ", <") == 0) {
                line = false;
                c += 3;
            } else {
                break;
            }
            list.startsLine.push_back(line ? 1 : 0);
            for (uint32_t i = 0; i < list.arity; ++i) {
                if (i > 0) {
                    if (text.compare(c, 2, ", ") != 0) return false;
                    c += 2;
                }
                char* after = nullptr;
                list.numbers.push_back(std::strtod(text.c_str() + c, &after));
                c = static_cast<size_t>(after - text.c_str());
            }
            if (c >= text.size() || text[c] != '>') return false;
            ++c;
        }
        if (text.compare(c, std::strlen(kListEnd), kListEnd) != 0) return false;
        at = c + std::strlen(kListEnd);
        mesh.lists.push_back(std::move(list));
    }
    // What follows the last list, even if empty, becomes the closing literal that writeMesh
    // expects.
    mesh.literals.push_back(text.substr(at));
    return !mesh.lists.empty();
}

}  // namespace floorwriter
