#include "host/bspline/ObjectFromJson.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"

namespace cli {

int openObjects(host::ReferenceHost& host, const Arguments& descriptionFiles, std::vector<host::HostObject*>* made,
                Points points) {
    if (!host.load(host::defaultPluginPath())) return failInput(host.error());
    size_t fromStdin = 0;
    for (const std::string& path : descriptionFiles)
        if (path == "-" && ++fromStdin > 1) return failInput("standard input (-) can be read only once");
    for (const std::string& path : descriptionFiles) {
        std::string error;
        host::InputFault fault = host::InputFault::None;
        host::HostObject* object = host::createCheckedObject(host, path, error, &fault);
        if (object == nullptr) return fault == host::InputFault::Unreadable ? failOutput(error) : failInput(error);
        if (points == Points::Needed) {
            if (host::pointCount(host, *object) == 0)
                return failInput((path == "-" ? std::string("stdin") : path) +
                                 ": the object has no control points, so there is nothing to show");
        }
        if (made != nullptr) made->push_back(object);
    }
    return 0;
}

std::string pluginPathArgument(const std::string& given) {
    if (given.find_first_of("/\\") != std::string::npos || given.find(':') != std::string::npos) return given;
    return "./" + given;
}

}  // namespace cli
