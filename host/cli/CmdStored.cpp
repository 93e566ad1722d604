// olvenar stored: the bytes that writeObject writes, as one line of lowercase hex.
#include "host/bspline/ObjectFromJson.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"

namespace {

const cli::Usage kUsage{"stored", "OBJECT.json|-", "the bytes the object's writeObject writes, as one line of hex",
                        {}, 1, 1};

int runStored(const cli::Given& given) {
    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjects(host, given.operands, &made)) return failed;
    cli::print(host::toHex(host.storedForm(*made[0])) + "\n");
    return 0;
}

cli::CommandRegistration stored(kUsage, runStored);

}  // namespace
