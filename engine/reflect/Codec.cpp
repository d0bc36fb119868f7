/*
 * Converts Quaternion and Color fields to and from JSON, with ReadFloats as the shared check for
 * number arrays. Both types are parsed into locals first, so a thrown FieldError leaves the field
 * unchanged.
 */
#include "engine/reflect/Codec.h"

#include <cstdio>

namespace engine::reflect {

namespace detail {
void ReadFloats(const nlohmann::json& j, float* out, int minimum, int count) {
    // A shorter array leaves the rest of out as the caller set it, so defaults must be in place
    // beforehand.
    if (!j.is_array() || static_cast<int>(j.size()) < minimum || static_cast<int>(j.size()) > count) {
        throw FieldError("expected an array of " + std::to_string(count) + " numbers, got " + j.dump());
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError("expected numbers, got " + j.dump());
        out[i] = j[i].get<float>();
    }
}
} // namespace detail

void Codec<Quaternion>::Read(Quaternion& q, const nlohmann::json& j, ReadContext&) {
    Vector3 euler{0.0f};
    detail::ReadFloats(j, &euler[0], 3, 3);
    q = math::FromEuler(euler);
}

nlohmann::json Codec<Quaternion>::Write(const Quaternion& q, const WriteContext&) {
    Vector3 e = math::ToEuler(q);
    return {e.x, e.y, e.z};
}

void Codec<Color>::Read(Color& c, const nlohmann::json& j, ReadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length is checked too, because sscanf would ignore text after the last digit pair.
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
        if (!ok) throw FieldError("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + j.dump());
        // "#FF8000" scans to 255, 128, 0 and keeps a at 255, giving about 1, 0.5, 0, 1.
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return;
    }
    // Alpha starts at 1, so [r, g, b] reads as opaque.
    float v[4] = {1, 1, 1, 1};
    detail::ReadFloats(j, v, 3, 4);
    c = {v[0], v[1], v[2], v[3]};
}

nlohmann::json Codec<Color>::Write(const Color& c, const WriteContext&) { return {c.r, c.g, c.b, c.a}; }

} // namespace engine::reflect
