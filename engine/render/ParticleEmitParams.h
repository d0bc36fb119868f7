#pragma once
// ParticleEmitParams: what ParticleSystem::Emit(params, count) sets instead
// of the system's start values; unset fields keep the system's values.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct ParticleEmitParams {
    std::optional<Vector3> position;   // simulation space; replaces the shape's point
    std::optional<Vector3> velocity;   // world units per second
    std::optional<float> startSize;
    std::optional<Color> startColor;
    std::optional<float> startLifetime;
    std::optional<Vector3> rotation3D; // Euler degrees
    /// With a position: add the shape's random point to it.
    bool applyShapeToPosition = false;
};

} // namespace engine
