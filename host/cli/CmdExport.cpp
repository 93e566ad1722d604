// olvenar export: exactly the text that the object's export writes, nothing added, written to
// standard output piece by piece as the plug-in hands it over.
#include <string>

#include "host/bspline/ObjectFromJson.h"
#include "host/scene/PovScene.h"
#include "host/scene/TextTarget.h"
#include "host/cli/common/Command.h"
#include "host/cli/Objects.h"
#include "host/cli/Povray.h"
#include "host/cli/SceneOptions.h"

namespace {

// A 32-bit unsigned number in decimal, or in hexadecimal after "0x".
bool parseFlags(const std::string& text, uint32_t& value) {
    // A bare "0x" is too short to count as hexadecimal; it is read as decimal and refused at the
    // "x".
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const size_t start = hex ? 2 : 0;
    // Only empty text is caught here, since the hexadecimal case has at least one character after
    // its prefix.
    if (text.size() == start) return false;
    uint64_t result = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        // Signs, blanks and letters outside the chosen base all end here.
        if (digit < 0) return false;
        result = result * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
        // Checked after each digit, so the 64-bit sum cannot wrap: 4294967295 passes, 4294967296
        // is refused at its last digit.
        if (result > 0xFFFFFFFFu) return false;
    }
    value = static_cast<uint32_t>(result);
    return true;
}

// The name as a message shows it: its beginning, when it is long.
std::string shownName(const std::string& name) {
    constexpr size_t kShown = 60;
    return name.size() <= kShown ? name : name.substr(0, kShown - 3) + "...";
}

const cli::Usage kUsage{
    "export", "[OBJECT.json|-]", "the object's POV-Ray text, exactly as its export writes it",
    {cli::pointsOption(),
     {"--name", "N", "the name the export gives the object (default: the object's own, BSpline001); with --flags 1 "
                     "or 8 a POV-Ray identifier that is no reserved word"},
     {"--flags", "F", "the object's flags for the export, decimal or 0x hex: 1 writes a declaration "
                      "(#declare NAME = merge {), 8 a reference to one (object { NAME })", "0"}},
    0, 1};

int runExport(const cli::Given& given) {
    uint32_t flags = 0;
    const std::string flagsText = given.get("--flags");
    if (!parseFlags(flagsText, flags))
        return cli::failInput("--flags wants a number from 0 to 4294967295, not \"" + flagsText + "\"");

    host::ReferenceHost host;
    std::vector<host::HostObject*> made;
    if (int failed = cli::openObjectsWithPoints(host, given, &made, cli::Points::Needed)) return failed;
    if (int refused = cli::refuseUnreadableNumbers(host, given, made)) return refused;
    host::HostObject* object = made[0];
    const std::string name = given.has("--name") ? given.get("--name") : object->name;
    // A declaration or a reference puts the name into the scene's text, where POV-Ray must read
    // it as a name; else it stands in a comment.
    std::string why;
    if ((flags & (host::kExportDeclareFlag | host::kExportReferenceFlag)) != 0 && !cli::isPovrayIdentifier(name, why))
        return cli::failInput("--name \"" + shownName(name) + "\" cannot name the object in a scene: " + why);
    if (given.has("--flags")) host.objectType().setObjectFlags(object->pluginObject, 0u, flags);

    if (host.objectType().exportObject != nullptr)
        host.objectType().exportObject(object->pluginObject, &cli::standardOutput(), name.c_str(), host::writeToTarget);
    return 0;
}

cli::CommandRegistration exportCommand(kUsage, runExport);

}  // namespace
