#pragma once
// ParticleBatch: the instance data of one particle system's draw — every
// live particle's quad placed in the world, turned (facing the camera, or
// along the world's or the system's axes, then by its own rotation3D), sized
// (keeping its sheet frame's proportions), coloured and given its frame's uv.
//
// It runs for thousands of particles every frame, so it is written with
// plain arithmetic that stays fast in unoptimised builds too, and only
// appends to the caller's buffer (no allocation once the buffer has grown).
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCall.h"
#include "engine/render/ParticleSystemRenderSpace.h"

namespace engine {

class ParticleSystem;

class ParticleBatch {
public:
    /// Appends one instance per live particle of `system`, in particle
    /// order. `cameraRotation` is the drawing camera's world rotation.
    static void Append(const ParticleSystem& system, ParticleSystemRenderSpace alignment,
                       const Quaternion& cameraRotation, std::vector<InstanceData>& out);
};

} // namespace engine
