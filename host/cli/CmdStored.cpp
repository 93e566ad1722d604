// olvenar stored OBJECT.json: the bytes that writeObject writes, as one line of lowercase hex.
#include <cstdio>

#include "host/ObjectFromJson.h"
#include "host/cli/Command.h"

namespace {

int runStored(const cli::Arguments& args) {
    if (args.size() != 1) return cli::failInput("usage: olvenar stored OBJECT.json");
    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, {args[0]}, &made)) return failed;
    host::HostObject* object = made[0];
    std::printf("%s\n", host::toHex(host.storedForm(*object)).c_str());
    return 0;
}

cli::CommandRegistration stored("stored", "stored OBJECT.json        the object's stored form as hex", runStored);

}  // namespace
