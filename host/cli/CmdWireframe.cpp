// olvenar wireframe OBJECT.json: "counts V E", then one line per host call in call order,
// "v X Y Z" or "e A B".
#include <cstdio>
#include <string>

#include "host/ObjectFromJson.h"
#include "host/WireFrame.h"
#include "host/cli/Command.h"

namespace {

int runWireframe(const cli::Arguments& args) {
    if (args.size() != 1 || args[0].rfind("--", 0) == 0) return cli::failInput("usage: olvenar wireframe OBJECT.json");
    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, {args[0]}, &made)) return failed;
    host::HostObject* object = made[0];

    const host::WireFrame frame = host::collectWireFrame(host, *object);
    std::string text = "counts " + std::to_string(frame.countedVectors) + " " + std::to_string(frame.countedEdges) + "\n";
    for (const host::WireFrameCall& call : frame.calls) {
        if (call.isVector) {
            text += "v ";
            cli::appendNumber(text, call.x);
            text += ' ';
            cli::appendNumber(text, call.y);
            text += ' ';
            cli::appendNumber(text, call.z);
        } else {
            text += "e " + std::to_string(call.from) + " " + std::to_string(call.to);
        }
        text += '\n';
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

cli::CommandRegistration wireframe("wireframe", "wireframe OBJECT.json     the wire-frame: counts, then each call",
                                   runWireframe);

}  // namespace
