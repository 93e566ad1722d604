/*
 * Reads a command's arguments against its Usage table and writes the synopsis and help from the
 * same table. parseArguments() fills a Given with options and operands; commands then ask it
 * through has() and get(). The Given keeps a pointer to the Usage for its defaults, so the table
 * must outlive it.
 */
#include <algorithm>
#include <string>

#include "host/cli/common/Command.h"

namespace cli {
namespace {

const Option* findOption(const Usage& usage, const std::string& name) {
    for (const Option& option : usage.options)
        if (name == option.name) return &option;
    return nullptr;
}

// A lone "-" and an empty argument are operands. "-5" looks like an option, so as an operand it
// has to follow "--".
bool looksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

// With a minimum and maximum of 1 and three operands given, the text begins "takes 1 operand" and
// goes on with "not 3". The test for 0 comes first, so that a command without operands does not
// read "0 operands".
std::string operandCountError(const Usage& usage, size_t count) {
    std::string wanted;
    if (usage.maxOperands == 0) wanted = "no operands";
    else if (usage.minOperands == usage.maxOperands) wanted = std::to_string(usage.minOperands) + " operand" + (usage.minOperands == 1 ? "" : "s");
    else if (usage.maxOperands == kAnyNumber) wanted = "at least " + std::to_string(usage.minOperands) + " operand" + (usage.minOperands == 1 ? "" : "s");
    else wanted = std::to_string(usage.minOperands) + " to " + std::to_string(usage.maxOperands) + " operands";
    return "takes " + wanted + " (" + usage.operands + "), not " + std::to_string(count) + "; usage: " + synopsis(usage);
}

}  // namespace

// True for options that stood on the command line; a default from the table does not count.
bool Given::has(const std::string& option) const {
    return std::any_of(options.begin(), options.end(), [&](const Value& v) { return v.option == option; });
}

std::string Given::get(const std::string& option) const {
    // Searched from the back, so the last value of a repeated option wins. Without one the table's
    // default is returned, or "" if it has none.
    for (auto it = options.rbegin(); it != options.rend(); ++it)
        if (it->option == option) return it->value;
    const Option* known = usage != nullptr ? findOption(*usage, option) : nullptr;
    return known != nullptr && known->byDefault != nullptr ? known->byDefault : "";
}

bool parseArguments(const Usage& usage, const Arguments& args, Given& given, std::string& error) {
    given = Given{};
    given.usage = &usage;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !looksLikeOption(arg)) {
            given.operands.push_back(arg);
            continue;
        }
        // "--name=VALUE" is "--name VALUE", as other tools take it.
        const size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const Option* option = findOption(usage, name);
        if (option == nullptr) {
            error = "unknown option " + name + " (olvenar " + usage.name + " --help lists the options)";
            return false;
        }
        if (!option->repeats && given.has(name)) {
            error = name + " is given twice";
            return false;
        }
        // The empty value stays for an option that takes none.
        Given::Value value{name, ""};
        if (option->value == nullptr && equals != std::string::npos) {
            error = name + " takes no value";
            return false;
        }
        if (equals != std::string::npos) {
            value.value = arg.substr(equals + 1);
        } else if (option->value != nullptr) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value (" + option->value + ")";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--start -PI" works although
            // "-PI" begins with a dash. The increment keeps the loop from reading it again.
            value.value = args[++i];
        }
        given.options.push_back(value);
    }
    // Needed options are checked before the number of operands, so when both are wrong the missing
    // option is reported.
    for (const Option& option : usage.options) {
        if (!option.needed || given.has(option.name)) continue;
        error = std::string("needs ") + option.name + (option.value != nullptr ? std::string(" ") + option.value : "") +
                "; usage: " + synopsis(usage);
        return false;
    }
    const size_t count = given.operands.size();
    if (count < usage.minOperands || count > usage.maxOperands) {
        error = operandCountError(usage, count);
        return false;
    }
    return true;
}

std::string synopsis(const Usage& usage) {
    std::string text = std::string("olvenar ") + usage.name;
    if (usage.operands[0] != '\0') text += std::string(" ") + usage.operands;
    for (const Option& option : usage.options) {
        // An option without a meaning is accepted by parseArguments() but left out of the synopsis
        // and the help.
        if (option.meaning == nullptr) continue;
        // Brackets mark an option that may be left out, and the dots of a repeatable one follow
        // the bracket, as in "[--name VALUE]...".
        text += std::string(" ") + (option.needed ? "" : "[") + option.name;
        if (option.value != nullptr) text += std::string(" ") + option.value;
        text += option.needed ? "" : "]";
        if (option.repeats) text += "...";
    }
    return text;
}

std::string helpText(const Usage& usage) {
    std::string text = "usage: " + synopsis(usage) + "\n" + usage.summary + "\n";
    if (usage.details != nullptr) text += std::string("\n") + usage.details + "\n";
    text += "\noptions:\n";
    // 10 is the length of "-h, --help", the last line, which is not in the table.
    size_t width = 10;
    auto shown = [](const Option& option) {
        return std::string(option.name) + (option.value != nullptr ? std::string(" ") + option.value : "");
    };
    for (const Option& option : usage.options)
        if (option.meaning != nullptr) width = std::max(width, shown(option).size());
    for (const Option& option : usage.options) {
        if (option.meaning == nullptr) continue;
        std::string line = "  " + shown(option);
        // Pads each line to width + 6 characters, two of them the indent, so the longest option
        // has four spaces behind it. As width is at least the length of what is shown, the
        // unsigned subtraction cannot go below 0.
        line.append(width + 4 - line.size() + 2, ' ');
        line += option.meaning;
        if (option.byDefault != nullptr) line += std::string(" (default ") + option.byDefault + ")";
        if (option.repeats) line += "; may be repeated";
        text += line + "\n";
    }
    std::string help = "  -h, --help";
    help.append(width + 4 - help.size() + 2, ' ');
    text += help + "this text\n";
    return text;
}

std::vector<Option> joined(std::vector<Option> first, const std::vector<Option>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace cli
