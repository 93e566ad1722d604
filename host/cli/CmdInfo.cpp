// olvenar info: the plug-in's PluginInfo, its extensions and the handshake results.
#include <cstdio>

#include "host/plugin/ReferenceHost.h"
#include "host/cli/common/Command.h"
#include "host/cli/common/PluginChoice.h"

namespace {

const cli::Usage kUsage{"info", "[PLUGIN]",
                        "the plug-in's identity, extensions and handshake results (default: the one OLVENAR_PLUGIN "
                        "names, else the one built beside olvenar; a name without a folder is the file in the current "
                        "one)",
                        {}, 0, 1};

// Gathers the whole report in one string and prints it at the end, so a load that fails or a
// missing record leaves standard output empty.
int runInfo(const cli::Given& given) {
    // An operand goes through pluginPathArgument, which lets a bare name mean a file in the
    // current folder; without one the default choice applies.
    const std::string path = given.operands.empty() ? cli::chosenPluginPath() : cli::pluginPathArgument(given.operands[0]);
    host::ReferenceHost host;
    if (!host.load(path)) return cli::failInput(host.error());
    const PluginInfo* info = host.info;
    // The demo can do without the record, but nearly every line here is read from it, so null is
    // refused.
    if (info == nullptr) return cli::failInput(path + ": GetDLLInfo gave no record");
    std::string text = "plugin: " + path + "\n";
    text += "GetDLLInfo: " + std::to_string(host.infoResult) + "\n";
    text += "infoVersion: " + std::to_string(info->infoVersion) + "\n";
    // The std::string is needed because two plain character pointers cannot be added; it also
    // copies the plug-in's text.
    text += std::string("title: ") + info->title + "\n";
    text += std::string("notice: ") + info->notice + "\n";
    text += std::string("contact: ") + info->contact + "\n";
    text += std::string("homePage: ") + info->homePage + "\n";
    text += std::string("description: ") + info->description + "\n";
    text += std::string("icon: ") + (info->icon != nullptr ? "present" : "none") + "\n";
    text += "extensions: " + std::to_string(info->extensionCount) + "\n";
    // interfaceResults runs parallel to the extensions: entry 1 is the answer
    // GetInterfaceFunctions gave for extension 1.
    for (int i = 0; i < info->extensionCount; ++i) {
        text += "  [" + std::to_string(i) + "] kind " + std::to_string(info->extensions[i].kind) + " version " +
                std::to_string(info->extensions[i].version) + ": GetInterfaceFunctions " +
                std::to_string(host.interfaceResults[static_cast<size_t>(i)]) + "\n";
    }
    // A plug-in without an object type is still reported; its descriptor lines are left out, and
    // objectType is not called.
    if (host.hasObjectType()) {
        const ObjectTypeDescriptor& d = host.objectType();
        text += std::string("typeName: ") + d.typeName + "\n";
        text += std::string("nameTemplate: ") + d.nameTemplate + "\n";
        text += "typeFlags: " + std::to_string(d.typeFlags) + "\n";
        text += "bitmapId: " + std::to_string(d.bitmapId) + "\n";
    }
    cli::print(text);
    return 0;
}

cli::CommandRegistration info(kUsage, runInfo);

}  // namespace
