#include "host/bspline/StoredForm.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace host {
namespace {

template <typename T>
void put(std::vector<uint8_t>& out, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // every build is little-endian
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <typename T>
bool get(const std::vector<uint8_t>& in, size_t& at, T& value) {
    if (in.size() - at < sizeof(T)) return false;
    std::memcpy(&value, in.data() + at, sizeof(T));
    at += sizeof(T);
    return true;
}

}  // namespace

std::vector<uint8_t> encodeStoredForm(const BSplineValues& v) {
    std::vector<uint8_t> out;
    put<uint8_t>(out, 1);
    put<int32_t>(out, static_cast<int32_t>(v.points.size()));
    for (const auto& p : v.points)
        for (double c : p) put<double>(out, c);
    put<double>(out, v.radiusX);
    put<double>(out, v.radiusY);
    for (int32_t i : {v.radialDivisions, v.primitive, v.wireFrameMode, v.showControlPoints,
                      v.crossSectionRotation, v.resolution})
        put<int32_t>(out, i);
    return out;
}

std::optional<BSplineValues> decodeStoredForm(const std::vector<uint8_t>& in) {
    BSplineValues v;
    size_t at = 0;
    uint8_t formatVersion;
    int32_t count;
    if (!get(in, at, formatVersion) || !get(in, at, count) || count < 0) return std::nullopt;
    if ((in.size() - at) / 24 < static_cast<size_t>(count)) return std::nullopt;
    v.points.resize(static_cast<size_t>(count));
    for (auto& p : v.points)
        for (double& c : p) get(in, at, c);
    bool ok = get(in, at, v.radiusX) && get(in, at, v.radiusY);
    for (int32_t* i : {&v.radialDivisions, &v.primitive, &v.wireFrameMode, &v.showControlPoints,
                       &v.crossSectionRotation, &v.resolution})
        ok = ok && get(in, at, *i);
    if (!ok || at != in.size()) return std::nullopt;
    return v;
}

std::optional<BSplineValues> parseObjectJson(const std::string& text, const BSplineValues& defaults,
                                             std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the object description must be a JSON object";
        return std::nullopt;
    }
    BSplineValues v = defaults;
    auto number = [&](const char* key, double& out) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number()) {
            error = std::string("\"") + key + "\" must be a number";
            return false;
        }
        out = j[key].get<double>();
        return true;
    };
    auto integer = [&](const char* key, int32_t& out) {
        if (!j.contains(key)) return true;
        const auto& value = j[key];
        if (value.is_boolean()) {
            out = value.get<bool>() ? 1 : 0;
            return true;
        }
        const bool fits = value.is_number_unsigned() ? value.get<uint64_t>() <= INT32_MAX
                                                     : value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
                                                           value.get<int64_t>() <= INT32_MAX;
        if (!fits) {
            error = std::string("\"") + key + "\" must be a 32-bit integer";
            return false;
        }
        out = static_cast<int32_t>(value.get<int64_t>());
        return true;
    };
    if (j.contains("points")) {
        const auto& list = j["points"];
        if (!list.is_array()) {
            error = "\"points\" must be a list of [x, y, z]";
            return std::nullopt;
        }
        v.points.clear();
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& p = list[i];
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number()) {
                error = "point " + std::to_string(i) + " is not three numbers";
                return std::nullopt;
            }
            v.points.push_back({p[0].get<double>(), p[1].get<double>(), p[2].get<double>()});
        }
    }
    if (!number("radiusX", v.radiusX) || !number("radiusY", v.radiusY) ||
        !integer("radialDivisions", v.radialDivisions) || !integer("resolution", v.resolution) ||
        !integer("crossSectionRotation", v.crossSectionRotation) ||
        !integer("wireFrameMode", v.wireFrameMode) || !integer("primitive", v.primitive) ||
        !integer("showControlPoints", v.showControlPoints))
        return std::nullopt;
    return v;
}

std::optional<BSplineValues> readObjectJsonFile(const std::string& path, const BSplineValues& defaults,
                                                std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto values = parseObjectJson(text.str(), defaults, error);
    if (!values) error = path + ": " + error;
    return values;
}

std::string toHex(const std::vector<uint8_t>& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace host
