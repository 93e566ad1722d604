#include "host/scene/PovScene.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/scene/MeshContainer.h"
#include "host/system/Process.h"
#include "host/views/WireFrame.h"

namespace host {
namespace {

// A number for the host's own scene text: fixed notation with up to six decimals, written
// without the C library so that neither the locale nor the platform changes it.
std::string number(double value) {
    if (!std::isfinite(value)) return "0";
    char text[400];
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    std::string result(text, end.ptr);
    while (!result.empty() && result.back() == '0') result.pop_back();
    if (!result.empty() && result.back() == '.') result.pop_back();
    if (result == "-0" || result.empty()) result = "0";
    return result;
}

std::string vector3(double x, double y, double z) {
    return "<" + number(x) + ", " + number(y) + ", " + number(z) + ">";
}

// The name under which the scene declares an object: POV-Ray identifiers hold letters, digits
// and underscores, begin with a letter and have at most 40 characters.
std::string povIdentifier(const std::string& name) {
    std::string id;
    for (char c : name) {
        const bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        id += word ? c : '_';
    }
    if (id.empty() || !((id[0] >= 'A' && id[0] <= 'Z') || (id[0] >= 'a' && id[0] <= 'z'))) id = "O_" + id;
    if (id.size() > 40) id.resize(40);
    return id;
}

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// ---- framing -----------------------------------------------------------------------------------
struct Bounds {
    std::array<double, 3> low{}, high{};
    bool empty = true;
    void add(const std::array<double, 3>& p) {
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return;
        for (int i = 0; i < 3; ++i) {
            low[i] = empty ? p[i] : std::min(low[i], p[i]);
            high[i] = empty ? p[i] : std::max(high[i], p[i]);
        }
        empty = false;
    }
};

// Every object's wire-frame, placed in the world by the object's transform. The vectors are
// taken as the plug-in hands them over; none is kept.
struct PlacedBounds {
    Bounds bounds;
    const Transform* transform = nullptr;
};

void OLV_CALL addBoundsVector(void* target, double x, double y, double z) {
    auto* placed = static_cast<PlacedBounds*>(target);
    placed->bounds.add(placePoint(*placed->transform, {x, y, z}));
}

void OLV_CALL ignoreEdge(void*, int32_t, int32_t) {}

Bounds sceneBounds(ReferenceHost& host) {
    PlacedBounds placed;
    const ObjectTypeDescriptor& type = host.objectType();
    for (const auto& object : host.objects()) {
        placed.transform = &object->transform;
        int32_t vectors = 0, edges = 0;
        if (type.countWireFrame != nullptr) type.countWireFrame(object->pluginObject, &vectors, &edges);
        if (type.buildWireFrame != nullptr) type.buildWireFrame(object->pluginObject, &placed, addBoundsVector, ignoreEdge);
    }
    return placed.bounds;
}

// The camera looks at the centre of the bounding sphere from above and in front, far enough off
// for the sphere to fill the narrower of the two view angles at any picture size (the aspect
// is POV-Ray's own image_width / image_height). The host's world is right-handed with z up:
// the camera's sky and up are +z and its right vector points to -x, which turns POV-Ray's
// left-handed picture the right way round.
std::string cameraAndLights(const Bounds& bounds) {
    std::array<double, 3> centre{0.0, 0.0, 0.0};
    double radius = 1.0;
    double floor = -1.0;
    if (!bounds.empty) {
        double squares = 0.0, largest = 0.0;
        std::array<double, 3> half{};
        for (int i = 0; i < 3; ++i) {
            centre[i] = (bounds.low[i] + bounds.high[i]) / 2.0;
            half[i] = (bounds.high[i] - bounds.low[i]) / 2.0;
            squares += half[i] * half[i];
            largest = std::max(largest, std::fabs(half[i]));
        }
        radius = std::sqrt(squares);
        // Far-flung objects: the squares overflow, their sum taken to scale does not.
        if (!std::isfinite(squares) && std::isfinite(largest) && largest > 0.0) {
            squares = 0.0;
            for (double h : half) squares += (h / largest) * (h / largest);
            radius = largest * std::sqrt(squares);
        }
        if (!(radius > 1e-9) || !std::isfinite(radius)) radius = 1.0;
        floor = bounds.low[2] - 0.05 * radius;
    }
    std::string text;
    text += "// Camera and lights frame the sphere that holds every object's wire-frame.\n";
    text += "#declare OlvenarSceneCentre = " + vector3(centre[0], centre[1], centre[2]) + ";\n";
    text += "#declare OlvenarSceneRadius = " + number(radius) + ";\n";
    text += "#declare OlvenarSceneAspect = image_width / image_height;\n";
    text += "#declare OlvenarSceneHalfAngle = 20;\n";
    text += "#declare OlvenarSceneFitAngle = min(OlvenarSceneHalfAngle,\n"
            "  degrees(atan(tan(radians(OlvenarSceneHalfAngle)) / OlvenarSceneAspect)));\n";
    text += "#declare OlvenarSceneEye = OlvenarSceneCentre + 1.1 * OlvenarSceneRadius / "
            "sin(radians(OlvenarSceneFitAngle))\n  * vnormalize(<1.0, -1.6, 1.0>);\n";
    text += "camera {\n"
            "  location OlvenarSceneEye\n"
            "  sky <0, 0, 1>\n"
            "  up <0, 0, 1>\n"
            "  right <-OlvenarSceneAspect, 0, 0>\n"
            "  angle 2 * OlvenarSceneHalfAngle\n"
            "  look_at OlvenarSceneCentre\n"
            "}\n";
    text += "light_source { OlvenarSceneCentre + 4 * OlvenarSceneRadius * <0.5, -0.4, 1.0> color rgb <1, 1, 1> }\n";
    text += "light_source { OlvenarSceneEye color rgb <0.35, 0.35, 0.35> shadowless }\n";
    text += "plane { z, " + number(floor) +
            "\n  pigment { color rgb <0.82, 0.82, 0.8> }\n  finish { ambient 0.25 diffuse 0.6 }\n}\n";
    return text;
}

// ---- the host's completion of an object's block -------------------------------------------------
std::string texture(size_t index) {
    static const char* const colours[] = {"<0.85, 0.45, 0.15>", "<0.2, 0.5, 0.85>", "<0.3, 0.7, 0.3>",
                                          "<0.75, 0.25, 0.55>", "<0.8, 0.7, 0.2>"};
    return std::string("  texture {\n    pigment { color rgb ") + colours[index % 5] +
           " }\n    finish { ambient 0.15 diffuse 0.75 specular 0.4 roughness 0.02 }\n  }\n";
}

// The object's placement: scale, then rotation about x, y and z, then translation. The host
// turns a point the other way round from POV-Ray for the same angle, hence the negated angles.
std::string placement(const Transform& t) {
    std::string text;
    if (t.scale[0] != 1.0 || t.scale[1] != 1.0 || t.scale[2] != 1.0)
        text += "  scale " + vector3(t.scale[0], t.scale[1], t.scale[2]) + "\n";
    if (t.rotation[0] != 0.0 || t.rotation[1] != 0.0 || t.rotation[2] != 0.0)
        text += "  rotate " + vector3(-t.rotation[0], -t.rotation[1], -t.rotation[2]) + "\n";
    if (t.translation[0] != 0.0 || t.translation[1] != 0.0 || t.translation[2] != 0.0)
        text += "  translate " + vector3(t.translation[0], t.translation[1], t.translation[2]) + "\n";
    return text;
}

void setFlags(ReferenceHost& host, const HostObject& object, uint32_t keepMask, uint32_t setBits) {
    host.objectType().setObjectFlags(object.pluginObject, keepMask, setBits);
}

// The text of one export on its way to the scene. Until its first line is complete nothing is
// decided; then an open block ("merge {" or "#declare NAME = merge {") is streamed to the scene
// in the chosen container, and any other first line (a reference, or a form this host does not
// complete) is kept whole for the caller. When only a declaration is wanted, a plain block is
// dropped instead.
class ObjectStream {
public:
    enum class Mode { Undecided, Stream, Keep, Drop };

    ObjectStream(TextTarget& out, Container container, bool declarationOnly)
        : out_(out), container_(container), declarationOnly_(declarationOnly) {}

    void take(const char* text) {
        if (mode_ == Mode::Drop) return;
        if (mode_ == Mode::Keep) {
            kept_ += text;
            return;
        }
        if (mode_ == Mode::Undecided) {
            kept_ += text;
            const size_t end = kept_.find('\n');
            if (end != std::string::npos) decide(end);
            return;
        }
        pass(text, std::char_traits<char>::length(text));
    }

    // After the export: the rest of a streamed block (a last line without a line feed, the
    // meshes). A text that never finished its first line is kept.
    void finish() {
        if (mode_ == Mode::Undecided) mode_ = Mode::Keep;
        if (mode_ != Mode::Stream) return;
        if (!line_.empty()) {
            if (!mesh_.take(line_)) out_.write(line_);
            line_.clear();
        }
        mesh_.write(out_);
    }

    Mode mode() const { return mode_; }
    const std::string& kept() const { return kept_; }
    bool declared() const { return declared_; }
    Container container() const { return container_; }
    // How many objects the block will hold in the chosen container (see countBlockObjects).
    void willHold(size_t objects) { objects_ = objects; }

private:
    void decide(size_t end) {
        const std::string first = kept_.substr(0, end + 1);
        const bool plain = startsWith(first, "merge {");
        declared_ = startsWith(first, "#declare ");
        const size_t keyword = plain ? 0 : first.find("= merge {");
        if (!plain && !(declared_ && keyword != std::string::npos)) {
            mode_ = Mode::Keep;
            return;
        }
        if (declarationOnly_ && !declared_) {
            mode_ = Mode::Drop;
            kept_.clear();
            return;
        }
        mode_ = Mode::Stream;
        std::string header = first;
        // The host's own container: a union, or a plain object block for one object alone, for
        // which POV-Ray would warn "Should have at least 2 objects in csg" on every render.
        if (container_ != Container::Merge)
            header.replace(plain ? 0 : keyword + 2, 5, objects_ == 1 ? "object" : "union");
        out_.write(header);
        const std::string rest = kept_.substr(end + 1);
        kept_.clear();
        pass(rest.data(), rest.size());
    }

    // For mesh2 the text is read line by line: triangles go to the meshes, the rest is written.
    void pass(const char* text, size_t length) {
        if (container_ != Container::Mesh2) {
            out_.write(text, length);
            return;
        }
        for (size_t start = 0; start < length;) {
            const char* feed = static_cast<const char*>(std::memchr(text + start, '\n', length - start));
            const size_t end = feed != nullptr ? static_cast<size_t>(feed - text) : length;
            line_.append(text + start, end - start);
            if (feed == nullptr) break;
            if (!mesh_.take(line_)) {
                line_ += '\n';
                out_.write(line_);
            }
            line_.clear();
            start = end + 1;
        }
    }

    TextTarget& out_;
    Container container_;
    bool declarationOnly_;
    Mode mode_ = Mode::Undecided;
    bool declared_ = false;
    size_t objects_ = 0;
    std::string kept_;
    std::string line_;
    MeshGatherer mesh_;
};

// Counts the objects that the block of an export will hold in the host's own container: the
// top-level objects of its text (an opening brace outside any other, past comments and strings),
// with each kind of triangle line that the mesh2 container gathers counted once, as its mesh.
class BlockCounter {
public:
    explicit BlockCounter(Container container) : container_(container) {}

    void take(const char* text) {
        while (!settled()) {
            const char* feed = std::strchr(text, '\n');
            if (feed == nullptr) {
                line_ += text;
                return;
            }
            line_.append(text, static_cast<size_t>(feed - text));
            see();
            line_.clear();
            text = feed + 1;
        }
    }
    void finish() {
        if (!line_.empty() && !settled()) see();
        line_.clear();
    }
    size_t objects() const { return objects_ + (flat_ ? 1 : 0) + (smooth_ ? 1 : 0); }
    // Two objects make a union, whatever follows: the rest need not be read.
    bool settled() const { return objects() >= 2; }

private:
    void see() {
        if (header_) {  // the block's own header
            header_ = false;
            return;
        }
        if (container_ == Container::Mesh2) {
            const MeshGatherer::Kind kind = MeshGatherer::kindOf(line_);
            flat_ = flat_ || kind == MeshGatherer::Kind::Flat;
            smooth_ = smooth_ || kind == MeshGatherer::Kind::Smooth;
            if (kind != MeshGatherer::Kind::None) return;
        }
        for (size_t i = 0; i < line_.size(); ++i) {
            const char c = line_[i], next = i + 1 < line_.size() ? line_[i + 1] : '\0';
            if (inComment_) {
                if (c == '*' && next == '/') {
                    inComment_ = false;
                    ++i;
                }
            } else if (inString_) {
                if (c == '\\') ++i;
                else if (c == '"') inString_ = false;
            } else if (c == '/' && next == '/') {
                break;
            } else if (c == '/' && next == '*') {
                inComment_ = true;
                ++i;
            } else if (c == '"') {
                inString_ = true;
            } else if (c == '{') {
                if (depth_++ == 0) ++objects_;
            } else if (c == '}' && depth_ > 0) {
                --depth_;
            }
        }
    }

    Container container_;
    bool header_ = true, inComment_ = false, inString_ = false, flat_ = false, smooth_ = false;
    size_t depth_ = 0, objects_ = 0;
    std::string line_;
};

void OLV_CALL countBlockText(void* textContext, const char* text) {
    if (textContext != nullptr && text != nullptr) static_cast<BlockCounter*>(textContext)->take(text);
}

// The export once more, only to count what its block holds: its text is not kept.
size_t countBlockObjects(ReferenceHost& host, const HostObject& object, const std::string& name,
                         Container container) {
    BlockCounter counter(container);
    if (host.objectType().exportObject != nullptr)
        host.objectType().exportObject(object.pluginObject, &counter, name.c_str(), countBlockText);
    counter.finish();
    return counter.objects();
}

void OLV_CALL streamText(void* textContext, const char* text) {
    if (textContext != nullptr && text != nullptr) static_cast<ObjectStream*>(textContext)->take(text);
}

// One export of the object into a stream; returns the plug-in's result.
int32_t exportInto(ReferenceHost& host, const HostObject& object, const std::string& name, ObjectStream& stream) {
    if (stream.container() != Container::Merge)
        stream.willHold(countBlockObjects(host, object, name, stream.container()));
    int32_t result = 0;
    if (host.objectType().exportObject != nullptr)
        result = host.objectType().exportObject(object.pluginObject, &stream, name.c_str(), streamText);
    stream.finish();
    return result;
}

// The declaration behind an object that exported itself as a reference, streamed to out. Its
// reference bit hides whether its declaration bit is set, so the first try clears only the
// reference bit: an object that is not marked for declaration then writes a plain merge, which
// is dropped, and the second try sets the declaration bit. Both bits are put back as they were.
// False when the plug-in writes no declaration the host can complete.
bool streamDeclaration(ReferenceHost& host, const HostObject& object, const std::string& id, Container container,
                       TextTarget& out) {
    setFlags(host, object, ~kExportReferenceFlag, 0u);
    ObjectStream first(out, container, true);
    exportInto(host, object, id, first);
    const bool wasDeclared = first.mode() == ObjectStream::Mode::Stream;
    bool written = wasDeclared;
    if (!wasDeclared) {
        setFlags(host, object, ~0u, kExportDeclareFlag);
        ObjectStream second(out, container, true);
        exportInto(host, object, id, second);
        written = second.mode() == ObjectStream::Mode::Stream;
    }
    setFlags(host, object, ~(kExportDeclareFlag | kExportReferenceFlag),
             kExportReferenceFlag | (wasDeclared ? kExportDeclareFlag : 0u));
    return written;
}

// One object's part of the scene. The plug-in leaves a merge block open (a plain one, or one
// behind "#declare"); the host completes it with a texture and the closing brace. A declared
// object is then placed with a reference of the host's own. An object that answers with a
// reference to an earlier declaration gets that declaration written first, then its reference,
// wrapped so that the host can place it.
void writeObject(ReferenceHost& host, const HostObject& object, size_t index, Container container,
                 TextTarget& out) {
    const std::string id = povIdentifier(object.name);
    const std::string place = placement(object.transform);
    ObjectStream stream(out, container, false);
    const int32_t result = exportInto(host, object, id, stream);
    if (stream.mode() == ObjectStream::Mode::Stream) {
        out.write(texture(index));
        if (!stream.declared()) {
            out.write(place + "}\n");
            return;
        }
        out.write("}\nobject { " + id + "\n" + place + "}\n");
        return;
    }
    // Kept whole: a reference, or a block this host does not recognise.
    const std::string& text = stream.kept();
    if (result == 1) {
        out.write(text + texture(index) + place + "}\n");
        return;
    }
    if (host.objectType().setObjectFlags == nullptr) {
        out.write("// " + id + ": a reference to a declaration this host cannot obtain\n");
        return;
    }
    if (!streamDeclaration(host, object, id, container, out)) {
        out.write("// " + id + ": a reference to a declaration the plug-in does not write\n");
        return;
    }
    out.write(texture(index) + "}\n");
    out.write("object {\n" + text + place + "}\n");
}

}  // namespace

void OLV_CALL appendText(void* textContext, const char* text) {
    if (textContext != nullptr && text != nullptr) static_cast<std::string*>(textContext)->append(text);
}

void OLV_CALL countText(void* textContext, const char* text) {
    if (textContext == nullptr || text == nullptr) return;
    auto* count = static_cast<TextCount*>(textContext);
    count->bytes += std::char_traits<char>::length(text);
    ++count->pieces;
}

ExportedText exportObject(ReferenceHost& host, const HostObject& object, const std::string& name) {
    ExportedText exported;
    if (host.objectType().exportObject == nullptr) return exported;
    exported.result = host.objectType().exportObject(object.pluginObject, &exported.text, name.c_str(), appendText);
    return exported;
}

ExportedText exportObject(ReferenceHost& host, const HostObject& object) {
    return exportObject(host, object, object.name);
}

void writeScene(ReferenceHost& host, TextTarget& out, Container container) {
    out.write("// POV-Ray scene written by the Olvenar reference host.\n");
    out.write("#version 3.7;\n");
    out.write("global_settings { assumed_gamma 1.0 }\n");
    out.write("background { color rgb <0.93, 0.95, 0.98> }\n\n");
    out.write(cameraAndLights(sceneBounds(host)));
    size_t index = 0;
    for (const auto& object : host.objects()) {
        out.write("\n");
        writeObject(host, *object, index++, container, out);
    }
}

std::string sceneText(ReferenceHost& host, Container container) {
    StringTarget text;
    writeScene(host, text, container);
    return text.text();
}

bool writeSceneFile(ReferenceHost& host, const std::string& path, std::string& error, Container container) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    FileTarget target(file);
    writeScene(host, target, container);
    const bool written = target.finish();
    const std::string reason = target.error();
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " + (written ? std::string(std::strerror(errno)) : reason);
        return false;
    }
    return true;
}

std::string findPovray() { return findOnPath("povray"); }

}  // namespace host
