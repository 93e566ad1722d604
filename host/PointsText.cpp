/*
 * Turns text with one point per line into a list of coordinate triples, from a file or, for the
 * path "-", from standard input. Each line is cut into fields, blank and comment lines are
 * skipped, and the first malformed line ends the reading with its name and line number in the
 * error. Points already read are then dropped, so a caller gets a complete list or nothing.
 */
#include "host/PointsText.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

namespace host {
namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ','; }

// The fields of a line without its comment: runs of characters between separators.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    // Without a '#', find gives npos and substr keeps the whole line. "1, 2,3 # start" yields "1",
    // "2" and "3"; repeated separators make no empty fields.
    const std::string text = line.substr(0, line.find('#'));
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isSeparator(text[at])) ++at;
        const size_t start = at;
        while (at < text.size() && !isSeparator(text[at])) ++at;
        if (at > start) fields.push_back(text.substr(start, at - start));
    }
    return fields;
}

// A finite decimal number written in full, read the same in every locale.
bool readNumber(const std::string& text, double& value) {
    // from_chars does not accept a leading '+', so it is stepped over here.
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(begin, end, value);
    // The end check refuses "1.5x", where parsing stops early; isfinite refuses "inf" and "nan",
    // which from_chars accepts.
    return read.ec == std::errc() && read.ptr == end && std::isfinite(value);
}

bool isCount(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::optional<PointList> readPointsText(std::istream& in, const std::string& name, std::string& error) {
    PointList points;
    std::string line;
    bool first = true;
    for (long number = 1; std::getline(in, line); ++number) {
        const std::vector<std::string> fields = fieldsOf(line);
        if (fields.empty()) continue;
        // Only the first line with fields may be a count line. A later "count 5" is taken as a
        // point and refused for having two fields.
        const bool countLine = first && fields[0] == "count";
        first = false;
        if (countLine) {
            if (fields.size() == 2 && isCount(fields[1])) continue;
            error = name + ":" + std::to_string(number) + ": expected \"count N\" with a whole number N";
            return std::nullopt;
        }
        std::array<double, 3> p{};
        bool good = fields.size() == 3;
        for (size_t i = 0; good && i < 3; ++i) good = readNumber(fields[i], p[i]);
        if (!good) {
            std::string shown = line.substr(0, line.find_last_not_of("\r\n") + 1);
            // 57 characters plus the three dots keep the quoted line at 60.
            if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
            error = name + ":" + std::to_string(number) + ": expected three numbers x y z, not \"" + shown + "\"";
            return std::nullopt;
        }
        points.push_back(p);
    }
    // getline ends the loop in the same way at the end of the data and on a read error; bad()
    // tells them apart.
    if (in.bad()) {
        error = name + ": cannot be read";
        return std::nullopt;
    }
    if (points.empty()) {
        error = name + ": no control points (expected lines of three numbers x y z)";
        return std::nullopt;
    }
    return points;
}

std::optional<PointList> readPointsFile(const std::string& path, std::string& error) {
    if (path == "-") return readPointsText(std::cin, "stdin", error);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    return readPointsText(file, path, error);
}

}  // namespace host
