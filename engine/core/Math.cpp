#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quaternion FromEuler(const Vector3& d) {
    // Applied to a vector in the order Z, X, Y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

float WrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // fmod of a value just below 0 can round to exactly 360.
    return w >= 360.0f ? 0.0f : w;
}

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of FromEuler (Y * X * Z). Elements of the rotation matrix
    // (column-major glm: m[col][row]).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sinX = -m[2][1];
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float x = std::asin(sinX);
    float y, z;
    if (std::fabs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {WrapDegrees(x * kRadToDeg), WrapDegrees(y * kRadToDeg), WrapDegrees(z * kRadToDeg)};
}

bool Approximately(float a, float b, float epsilon) { return std::fabs(a - b) <= epsilon; }

int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }

int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

// nearbyint follows the current rounding mode, which is never changed from
// the default round-half-to-even.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

float SmoothStep(float from, float to, float p) {
    const float c = std::clamp(p, 0.0f, 1.0f);
    return from + (to - from) * (3.0f * c * c - 2.0f * c * c * c);
}

} // namespace math
} // namespace engine
