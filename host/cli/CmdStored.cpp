// olvenar stored OBJECT.json: the bytes that writeObject writes, as one line of lowercase hex.
#include <cstdio>

#include "host/ObjectFromJson.h"
#include "host/cli/Command.h"

namespace {

int runStored(const cli::Arguments& args) {
    if (args.size() != 1) return cli::failInput("usage: olvenar stored OBJECT.json");
    host::ReferenceHost host;
    if (!host.load(host::defaultPluginPath())) return cli::failInput(host.error());
    std::string error;
    host::HostObject* object = host::createObjectFromJsonFile(host, args[0], error);
    if (object == nullptr) return cli::failInput(error);
    std::printf("%s\n", host::toHex(host.storedForm(*object)).c_str());
    return 0;
}

cli::CommandRegistration stored("stored", "stored OBJECT.json        the object's stored form as hex", runStored);

}  // namespace
