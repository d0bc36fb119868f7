#pragma once
// Distance: straight-line distance in 32-bit floats, summed x, y, z in that
// order. Routes of equal length are told apart by the last bit, so every
// part of the navigation library measures with this one function.
#include <cmath>

#include "engine/core/Math.h"

namespace Marrowick::Wildmere::Tools {

/// The square of Distance(a, b): Distance is exactly its square root, so a
/// caller may keep the root of a square it has already seen.
inline float SquaredDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

inline float Distance(const engine::Vector3& a, const engine::Vector3& b) { return std::sqrt(SquaredDistance(a, b)); }

} // namespace Marrowick::Wildmere::Tools
