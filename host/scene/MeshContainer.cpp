/*
 * Turns triangle lines into indexed meshes. take() parses a line completely, then adds it to the
 * flat or the smooth mesh, where each vertex or normal is looked up by its written text and
 * replaced by an index; write() prints the lists afterwards. Parsing works on views of the line,
 * and a line that differs in any detail from the expected form is refused without touching a mesh.
 */
#include "host/scene/MeshContainer.h"

#include <charconv>
#include <cmath>

namespace host {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// substr stops at the end of a short text, so a text shorter than the prefix simply compares
// unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// A finite number written in full, as POV-Ray reads it.
bool isNumber(std::string_view text) {
    if (text.empty()) return false;
    double value = 0.0;
    // from_chars does not accept a leading plus, so it is stepped over.
    const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
    const std::from_chars_result read = std::from_chars(begin, text.data() + text.size(), value);
    // The pointer test refuses trailing characters: "1.5x" parses as 1.5 but stops before the end.
    return read.ec == std::errc() && read.ptr == text.data() + text.size() && std::isfinite(value);
}

// Reads "<x, y, z>" after optional blanks and one comma before it (none before the first);
// the key is the three numbers as written, joined by ", ".
bool readVector(std::string_view& rest, bool first, std::string& key) {
    rest = trimmed(rest);
    if (!first) {
        if (rest.empty() || rest.front() != ',') return false;
        rest = trimmed(rest.substr(1));
    }
    if (rest.empty() || rest.front() != '<') return false;
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) return false;
    std::string_view inside = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    key.clear();
    for (int i = 0; i < 3; ++i) {
        // The first two numbers end at a comma and the third takes all that is left, so "1,2,3,4"
        // fails on "3,4".
        const size_t comma = i < 2 ? inside.find(',') : inside.size();
        if (comma == std::string_view::npos) return false;
        const std::string_view number = trimmed(inside.substr(0, comma));
        if (!isNumber(number)) return false;
        if (i > 0) key += ", ";
        // The digits are kept as written, which makes "1" and "1.0" different keys, while blanks
        // are evened out: "<1,2.0, 3>" becomes "1, 2.0, 3".
        key.append(number.data(), number.size());
        inside.remove_prefix(i < 2 ? comma + 1 : comma);
    }
    return true;
}

void writeIndex(std::string& text, uint32_t value) {
    // The largest uint32_t has 10 digits, so the conversion cannot run out of room.
    char digits[16];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, end.ptr);
}

// "    name { count,\n      <...>,\n ... }\n", written in slices so that a large mesh needs no
// second copy of its text.
template <typename Item>
void writeList(TextTarget& out, const char* name, const std::vector<Item>& items,
               void (*writeItem)(std::string&, const Item&)) {
    std::string text = std::string("    ") + name + " { ";
    writeIndex(text, static_cast<uint32_t>(items.size()));
    for (const Item& item : items) {
        text += ",\n      ";
        writeItem(text, item);
        if (text.size() > 60000) {
            out.write(text);
            text.clear();
        }
    }
    text += "\n    }\n";
    out.write(text);
}

// The odd parameter type is const Item& for an Item of const std::string*, as writeList's function
// pointer demands.
void writeVector(std::string& text, const std::string* const& key) {
    text += '<';
    text += *key;
    text += '>';
}

void writeTriple(std::string& text, const std::array<uint32_t, 3>& face) {
    text += '<';
    writeIndex(text, face[0]);
    text += ", ";
    writeIndex(text, face[1]);
    text += ", ";
    writeIndex(text, face[2]);
    text += '>';
}

}  // namespace

uint32_t MeshGatherer::Mesh::vertex(const std::string& key) {
    // The list's size is the next free index and is used only if the key is new: keys A, B, A give
    // 0, 1, 0.
    const auto found = vertexIndex.emplace(key, static_cast<uint32_t>(vertices.size()));
    // Points at the key inside the map, which stays in place when an unordered_map rehashes, so
    // the text is held once.
    if (found.second) vertices.push_back(&found.first->first);
    return found.first->second;
}

uint32_t MeshGatherer::Mesh::normal(const std::string& key) {
    const auto found = normalIndex.emplace(key, static_cast<uint32_t>(normals.size()));
    if (found.second) normals.push_back(&found.first->first);
    return found.first->second;
}

void MeshGatherer::Mesh::write(TextTarget& out) const {
    if (faces.empty()) return;
    out.write("  mesh2 {\n");
    writeList(out, "vertex_vectors", vertices, writeVector);
    // The flat mesh never gets normals, so both normal lists are left out for it.
    if (!normals.empty()) writeList(out, "normal_vectors", normals, writeVector);
    writeList(out, "face_indices", faces, writeTriple);
    if (!normals.empty()) writeList(out, "normal_indices", normalFaces, writeTriple);
    out.write("  }\n");
}

MeshGatherer::Kind MeshGatherer::kindOf(std::string_view line, std::string (&keys)[6]) {
    std::string_view rest = trimmed(line);
    const bool smooth = startsWith(rest, "smooth_triangle");
    if (!smooth && !startsWith(rest, "triangle")) return Kind::None;
    // 15 and 8 are the lengths of "smooth_triangle" and "triangle".
    rest = trimmed(rest.substr(smooth ? 15 : 8));
    if (rest.empty() || rest.front() != '{') return Kind::None;
    rest.remove_prefix(1);
    // Read the whole line before anything is added: a line of another form stays as it is.
    const int count = smooth ? 6 : 3;
    for (int i = 0; i < count; ++i)
        if (!readVector(rest, i == 0, keys[i])) return Kind::None;
    // Anything after the closing brace, even a comment, makes the line one of another form.
    if (trimmed(rest) != "}") return Kind::None;
    return smooth ? Kind::Smooth : Kind::Flat;
}

MeshGatherer::Kind MeshGatherer::kindOf(std::string_view line) {
    std::string keys[6];
    return kindOf(line, keys);
}

bool MeshGatherer::take(std::string_view line) {
    std::string keys[6];
    const Kind kind = kindOf(line, keys);
    if (kind == Kind::None) return false;
    const bool smooth = kind == Kind::Smooth;
    Mesh& mesh = smooth ? smooth_ : flat_;
    if (smooth) {
        // A smooth line alternates vertex and normal, so even keys are corners and odd keys their
        // normals. Both lists grow together, which keeps normalFaces in step with faces.
        mesh.faces.push_back({mesh.vertex(keys[0]), mesh.vertex(keys[2]), mesh.vertex(keys[4])});
        mesh.normalFaces.push_back({mesh.normal(keys[1]), mesh.normal(keys[3]), mesh.normal(keys[5])});
    } else {
        mesh.faces.push_back({mesh.vertex(keys[0]), mesh.vertex(keys[1]), mesh.vertex(keys[2])});
    }
    return true;
}

void MeshGatherer::write(TextTarget& out) const {
    flat_.write(out);
    smooth_.write(out);
}

}  // namespace host
