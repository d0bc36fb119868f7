#pragma once
// ParticleBatch: the instance data of one particle system's draw — every
// live particle's quad placed in the world, turned (facing the camera, or
// along the world's or the system's axes, then by its own rotation3D), sized
// (keeping its sheet frame's proportions), coloured and given its frame's uv.
//
// It runs for thousands of particles every frame, so it is written with
// plain arithmetic that stays fast in unoptimised builds too, and keeps its
// last instances to reuse while nothing changed. One per drawn system.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawCall.h"
#include "engine/render/ParticleSystemAnimationMode.h"
#include "engine/render/ParticleSystemRenderSpace.h"

namespace engine {

class ParticleSystem;

class ParticleBatch {
public:
    /// Appends one instance per live particle of `system`, in particle
    /// order. `cameraRotation` is the drawing camera's world rotation.
    /// Still effects (ground cover) are drawn every frame unchanged, so the
    /// instances are rebuilt only when something they depend on changed (the
    /// particles, the sheet, the quads' turn, the system's placement) and
    /// otherwise copied from the last call.
    void Append(const ParticleSystem& system, ParticleSystemRenderSpace alignment, const Quaternion& cameraRotation,
                std::vector<InstanceData>& out);

private:
    // Everything the instances are made from besides the particles' values.
    struct Inputs {
        std::uint64_t particlesRevision = 0;
        std::uint64_t sheetRevision = 0;
        bool textureSheetEnabled = false;
        ParticleSystemAnimationMode sheetMode{};
        bool sheetRandomRow = false;
        int sheetTilesX = 0;
        bool sheetRandomStartFrame = false;
        float sheetCycles = 0.0f;
        Quaternion baseRotation{1, 0, 0, 0};
        bool local = false;
        Matrix4 toWorld{1.0f};
        float spaceScale = 1.0f;
        bool operator==(const Inputs&) const = default;
    };
    static Inputs InputsOf(const ParticleSystem& system, ParticleSystemRenderSpace alignment,
                           const Quaternion& cameraRotation);
    void Build(const ParticleSystem& system, const Inputs& inputs);

    std::optional<Inputs> built_;
    std::vector<InstanceData> instances_;
};

} // namespace engine
