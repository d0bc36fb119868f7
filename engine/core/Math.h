#pragma once
// Math vocabulary of the engine and the game: vectors, quaternions, matrices
// and colours. Rotations follow the engine's conventions: Euler angles in
// degrees, applied Z, then X, then Y (roll, pitch, yaw) like common engines,
// so "euler (45, 90, 0)" means pitch 45 then yaw 90.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Linear RGBA colour, components 0..1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& from, const Color& to, float t);
};

namespace math {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

/// Quaternion from Euler angles in degrees (Z, then X, then Y).
Quaternion FromEuler(const Vector3& degrees);
/// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& q);
/// Rotation of `degrees` about `axis` (need not be normalised).
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Wraps an angle in degrees to [0, 360).
float WrapDegrees(float degrees);
bool Approximately(float a, float b, float epsilon = 1e-5f);
/// Largest integer <= v, smallest integer >= v.
int FloorToInt(float v);
int CeilToInt(float v);
/// Nearest integer, halves to even (2.5 gives 2, 3.5 gives 4).
int RoundToInt(float v);
/// Eases from `from` to `to`: p clamped to 0..1, s = 3p^2 - 2p^3, from + (to - from) * s.
float SmoothStep(float from, float to, float p);
} // namespace math

} // namespace engine
