// olvenar info [PLUGIN]: the plug-in's PluginInfo, its extensions and the handshake results.
#include <cstdio>

#include "host/ReferenceHost.h"
#include "host/cli/Command.h"

namespace {

int runInfo(const cli::Arguments& args) {
    if (args.size() > 1) return cli::failInput("usage: olvenar info [PLUGIN]");
    const std::string path = args.empty() ? host::defaultPluginPath() : args[0];
    host::ReferenceHost host;
    if (!host.load(path)) return cli::failInput(host.error());
    const PluginInfo* info = host.info;
    if (info == nullptr) return cli::failInput(path + ": GetDLLInfo gave no record");
    std::printf("plugin: %s\n", path.c_str());
    std::printf("GetDLLInfo: %d\n", host.infoResult);
    std::printf("infoVersion: %d\n", info->infoVersion);
    std::printf("title: %s\n", info->title);
    std::printf("notice: %s\n", info->notice);
    std::printf("contact: %s\n", info->contact);
    std::printf("homePage: %s\n", info->homePage);
    std::printf("description: %s\n", info->description);
    std::printf("icon: %s\n", info->icon != nullptr ? "present" : "none");
    std::printf("extensions: %d\n", info->extensionCount);
    for (int i = 0; i < info->extensionCount; ++i) {
        std::printf("  [%d] kind %d version %d: GetInterfaceFunctions %d\n", i, info->extensions[i].kind,
                    info->extensions[i].version, host.interfaceResults[static_cast<size_t>(i)]);
    }
    if (host.hasObjectType()) {
        const ObjectTypeDescriptor& d = host.objectType();
        std::printf("typeName: %s\n", d.typeName);
        std::printf("nameTemplate: %s\n", d.nameTemplate);
        std::printf("typeFlags: %u\n", d.typeFlags);
        std::printf("bitmapId: %u\n", d.bitmapId);
    }
    return 0;
}

cli::CommandRegistration info("info", "info [PLUGIN]            the plug-in's identity, extensions and handshake", runInfo);

}  // namespace
