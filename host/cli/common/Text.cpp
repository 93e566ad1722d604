/*
 * Splits comma lists and writes numbers and points as text for the commands.
 */
#include <charconv>
#include <sstream>

#include "host/cli/common/Command.h"

namespace cli {

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, ',')) parts.push_back(part);
    // getline yields no empty part after a final comma, so it is added here: "1,2," gives "1", "2"
    // and "". An empty text gives no parts.
    if (!text.empty() && text.back() == ',') parts.push_back("");
    return parts;
}

void appendNumber(std::string& text, double value) {
    char digits[64];
    // Seventeen significant digits let any finite double be read back exactly, and to_chars
    // ignores the locale.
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

}  // namespace cli
