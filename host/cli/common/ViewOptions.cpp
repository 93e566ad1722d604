/*
 * Reads the numbers, pairs and placements that the view commands take. The parse functions answer
 * true or false and print nothing; failTransform() and transformOf() report the refusal and return
 * the exit code.
 */
#include "host/cli/common/ViewOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/cli/common/Command.h"

namespace cli {
namespace {

// The whole text must be a number. strtod accepts "inf" and "nan", which isfinite refuses; "1e999"
// overflows and sets errno. errno is cleared first because strtod does not reset it.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

Option transformOption() {
    return {"--transform", "SX,SY,SZ,RX,RY,RZ,TX,TY,TZ",
            "the object's placement: scale, rotation about x, y, z in degrees, translation", "1,1,1,0,0,0,0,0,0"};
}

bool parseInteger(const std::string& text, int32_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // long may be wider than 32 bits, so the range is tested as well as errno: "2147483648" is
    // refused. `out` is set on success alone.
    if (errno != 0 || end != text.c_str() + text.size() || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

int failTransform(const std::string& text) {
    return failInput("--transform wants nine numbers sx,sy,sz,rx,ry,rz,tx,ty,tz, not \"" + text + "\"");
}

bool parseTransform(const std::string& text, host::Transform& out) {
    const std::vector<std::string> parts = splitCommas(text);
    if (parts.size() != 9) return false;
    // All nine are read before `out` is touched, so a refused text changes nothing in it.
    // "1,1,1,0,0,90,5,0,0" turns by 90 degrees about z and moves by 5 along x.
    double v[9];
    for (size_t i = 0; i < 9; ++i)
        if (!parseNumber(parts[i], v[i])) return false;
    for (int k = 0; k < 3; ++k) {
        out.scale[k] = v[k];
        out.rotation[k] = v[3 + k];
        out.translation[k] = v[6 + k];
    }
    return true;
}

int transformOf(const Given& given, host::Transform& out) {
    // Without the option `out` keeps the values the caller gave it.
    if (!given.has("--transform")) return 0;
    const std::string text = given.get("--transform");
    if (!parseTransform(text, out)) return failTransform(text);
    // A scale of 0 on one or two axes flattens the object and is let through.
    if (out.scale[0] == 0.0 && out.scale[1] == 0.0 && out.scale[2] == 0.0)
        return failInput("--transform \"" + text + "\" scales the object to a point: the views would show nothing");
    return 0;
}

bool parseIntegerPair(const std::string& text, int32_t& a, int32_t& b) {
    const std::vector<std::string> parts = splitCommas(text);
    // `a` may already be set when the answer is false: "3,x" stores 3 and then fails.
    return parts.size() == 2 && parseInteger(parts[0], a) && parseInteger(parts[1], b);
}

}  // namespace cli
