// olvenar: the command-line front of the reference host.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>

#include "host/Console.h"
#include "host/ObjectFromJson.h"
#include "host/cli/Command.h"

namespace cli {
namespace {
struct Entry {
    const char* usage;
    CommandFn run;
};
std::map<std::string, Entry>& registry() {
    static std::map<std::string, Entry> commands;
    return commands;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFn run) {
    registry()[name] = {usage, run};
}

int failInput(const std::string& message) {
    std::fprintf(stderr, "olvenar: %s\n", message.c_str());
    return 2;
}

bool takeOption(Arguments& args, const std::string& name, std::string& value) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 >= args.size()) return false;
        value = args[i + 1];
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return false;
}

bool takeFlag(Arguments& args, const std::string& name) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) parts.push_back(part);
    if (!text.empty() && text.back() == ',') parts.push_back("");
    return parts;
}

void appendNumber(std::string& text, double value) {
    char digits[64];
    const std::to_chars_result end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 17);
    text.append(digits, end.ptr);
}

void appendPointList(std::string& text, const std::vector<std::array<double, 3>>& points) {
    text += "[";
    for (size_t i = 0; i < points.size(); ++i) {
        text += i == 0 ? "[" : ", [";
        for (size_t c = 0; c < 3; ++c) {
            if (c > 0) text += ", ";
            appendNumber(text, points[i][c]);
        }
        text += "]";
    }
    text += "]";
}

int openObjects(host::ReferenceHost& host, const Arguments& descriptionFiles,
                std::vector<host::HostObject*>* made) {
    if (!host.load(host::defaultPluginPath())) return failInput(host.error());
    for (const std::string& path : descriptionFiles) {
        std::string error;
        host::HostObject* object = host::createObjectFromJsonFile(host, path, error);
        if (object == nullptr) return failInput(error);
        if (made != nullptr) made->push_back(object);
    }
    return 0;
}

}  // namespace cli

static void usage(std::FILE* to) {
    std::fprintf(to, "usage: olvenar COMMAND [ARGUMENTS]\n\ncommands:\n");
    for (const auto& [name, entry] : cli::registry()) std::fprintf(to, "  %s\n", entry.usage);
}

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
        usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    auto it = cli::registry().find(argv[1]);
    if (it == cli::registry().end()) {
        std::fprintf(stderr, "olvenar: unknown command \"%s\" (olvenar --help lists them)\n", argv[1]);
        return 2;
    }
    host::useBinaryStdout();
    host::reportClosedPipes();
    cli::Arguments args(argv + 2, argv + argc);
    try {
        return it->second.run(args);
    } catch (const std::exception& e) {
        return cli::failInput(e.what());
    }
}
