#pragma once
// Particle: one live particle of a ParticleSystem, as GetParticles and
// SetParticles exchange them. Positions and velocities are in the system's
// simulation space (its local space, or world space).
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};          // world units per second
    Vector3 rotation3D{0, 0, 0};        // Euler degrees applied after facing the camera
    Vector3 angularVelocity3D{0, 0, 0}; // degrees per second
    float startSize = 1.0f;             // world units
    Color startColor{};
    float startLifetime = 1.0f;         // seconds, > 0
    float remainingLifetime = 1.0f;     // seconds; the particle dies at 0
    std::uint32_t randomSeed = 0;       // picks the sprite-sheet row when rows are random

    /// 0 when born, 1 when it dies.
    float normalizedAge() const {
        return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

} // namespace engine
