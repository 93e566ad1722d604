// olvenar export [OBJECT.json] [--points FILE|-] [--name N] [--flags F]: exactly the text that
// the object's export writes, nothing added, written to standard output piece by piece as the
// plug-in hands it over.
#include <cstdio>
#include <string>

#include "host/ObjectFromJson.h"
#include "host/PovScene.h"
#include "host/TextTarget.h"
#include "host/cli/Command.h"
#include "host/cli/SceneOptions.h"

namespace {

// A 32-bit unsigned number in decimal, or in hexadecimal after "0x".
bool parseFlags(const std::string& text, uint32_t& value) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t start = hex ? 2 : 0;
    if (text.size() == start) return false;
    uint64_t result = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        result = result * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        if (result > 0xFFFFFFFFu) return false;
    }
    value = static_cast<uint32_t>(result);
    return true;
}

int runExport(const cli::Arguments& given) {
    const char* usage = "usage: olvenar export OBJECT.json [--points FILE|-] [--name N] [--flags F]";
    cli::Arguments args = given;
    std::string name, flagsText, points;
    const bool named = cli::takeOption(args, "--name", name);
    const bool flagged = cli::takeOption(args, "--flags", flagsText);
    const bool withPoints = cli::takePoints(args, points);
    if (args.size() > 1 || (args.empty() && !withPoints) || (!args.empty() && args[0].rfind("--", 0) == 0))
        return cli::failInput(usage);
    uint32_t flags = 0;
    if (flagged && !parseFlags(flagsText, flags))
        return cli::failInput("--flags needs a number from 0 to 4294967295, not \"" + flagsText + "\"");

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjectsWithPoints(host, args, points, &made)) return failed;
    host::HostObject* object = made[0];
    if (flagged) host.objectType().setObjectFlags(object->pluginObject, 0u, flags);

    host::FileTarget output(stdout);
    if (host.objectType().exportObject != nullptr)
        host.objectType().exportObject(object->pluginObject, &output, (named ? name : object->name).c_str(),
                                       host::writeToTarget);
    return cli::finishOutput(output);
}

cli::CommandRegistration exportCommand(
    "export", "export OBJECT.json [--points FILE|-] [--name N] [--flags F]   the object's POV-Ray text", runExport);

}  // namespace
