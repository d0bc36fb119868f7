#pragma once
// Distance: straight-line distance in 32-bit floats, summed x, y, z in that
// order. Routes of equal length are told apart by the last bit, so every
// part of the navigation library measures with this one function.
#include <cmath>

#include "engine/core/Math.h"

namespace Marrowick::Wildmere::Tools {

inline float Distance(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace Marrowick::Wildmere::Tools
