// olvenar wireframe: "counts V E", then one line per host call in call order, "v X Y Z" or
// "e A B", written as the plug-in makes the calls.
#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"

namespace {

const cli::Usage kUsage{"wireframe", "OBJECT.json|-",
                        "the wire-frame as the host receives it: \"counts V E\", then \"v X Y Z\" and \"e A B\" "
                        "lines in call order",
                        {},
                        1, 1};

// The lines of the calls, handed on in pieces of about this size.
constexpr size_t kPiece = 1 << 16;

struct Lines {
    std::string text;
    void flushIfFull() {
        if (text.size() < kPiece) return;
        cli::standardOutput().write(text);
        text.clear();
    }
};

void OLV_CALL addVector(void* target, double x, double y, double z) {
    auto* lines = static_cast<Lines*>(target);
    lines->text += "v ";
    cli::appendNumber(lines->text, x);
    lines->text += ' ';
    cli::appendNumber(lines->text, y);
    lines->text += ' ';
    cli::appendNumber(lines->text, z);
    lines->text += '\n';
    lines->flushIfFull();
}

void OLV_CALL addEdge(void* target, int32_t from, int32_t to) {
    auto* lines = static_cast<Lines*>(target);
    lines->text += "e " + std::to_string(from) + " " + std::to_string(to) + "\n";
    lines->flushIfFull();
}

int runWireframe(const cli::Given& given) {
    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, given.operands, &made)) return failed;
    const host::HostObject& object = *made[0];
    const ObjectTypeDescriptor& type = host.objectType();
    int32_t vectors = 0, edges = 0;
    if (type.countWireFrame != nullptr) type.countWireFrame(object.pluginObject, &vectors, &edges);
    Lines lines;
    lines.text = "counts " + std::to_string(vectors) + " " + std::to_string(edges) + "\n";
    if (type.buildWireFrame != nullptr) type.buildWireFrame(object.pluginObject, &lines, addVector, addEdge);
    cli::standardOutput().write(lines.text);
    return 0;
}

cli::CommandRegistration wireframe(kUsage, runWireframe);

}  // namespace
