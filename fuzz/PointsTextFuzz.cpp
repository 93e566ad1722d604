// libFuzzer target: any text as a points file for the command line. A text that reads gives
// one finite point per line of three numbers, and the points written back as lines of
// "%.17g" numbers read as the same points; a text that does not read says where, as
// "NAME:LINE: " with a line the text has, or "NAME: " for the whole text.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "host/bspline/PointsText.h"

namespace {

void check(bool condition) {
    if (!condition) __builtin_trap();
}

bool startsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::string error;
    const auto points = host::readPointsText(in, "points", error);
    if (!points) {
        check(startsWith(error, "points:"));
        if (!startsWith(error, "points: ")) {
            long lines = 1;
            for (char c : text) lines += c == '\n';
            const long line = std::strtol(error.c_str() + 7, nullptr, 10);
            check(line >= 1 && line <= lines);
        }
        return 0;
    }
    check(!points->empty() && error.empty());
    std::string written;
    char line[96];
    for (const auto& p : *points) {
        for (double v : p) check(std::isfinite(v));
        std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", p[0], p[1], p[2]);
        written += line;
    }
    std::istringstream again(written);
    const auto reread = host::readPointsText(again, "again", error);
    check(reread && *reread == *points);
    return 0;
}
