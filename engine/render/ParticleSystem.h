#pragma once
// ParticleSystem: CPU particles emitted over time or by hand, simulated
// every frame and drawn as quads (camera-facing, or along the world's or the
// system's axes: ParticleSystemRenderer::alignment) — every particle of one
// system in one instanced draw call, with the material of the
// ParticleSystemRenderer on the same object (or the default particle
// material) and, in sprite mode, the texture its sprites lie on.
//
// Usual order (hand emission): AddComponent<ParticleSystem>() -> set the
// start values (fields) -> Emit(n) or Emit(params, n) -> particles live
// startLifetime seconds. Play() also emits rateOverTime per second while it
// plays (for `duration` seconds, or forever when looping).
//
// simulationSpeed scales time for this system; 0 stops it completely (no
// aging, no movement, no emission over time). Particles hand-emitted while
// stopped are still simulated.
//
// Large hand-placed sets (thousands of ground decorations) are kept with
// Emit(params, n) and trimmed in place with RemoveParticles.
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleEmitParams.h"
#include "engine/render/ParticleSheet.h"
#include "engine/render/ParticleSystemAnimationMode.h"
#include "engine/render/ParticleSystemSimulationSpace.h"

namespace engine {

class Sprite;

class ParticleSystem final : public Behaviour {
public:
    // Main.
    /// Seconds of one emission cycle, > 0.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    /// Seconds a particle lives, > 0.
    float startLifetime = 5.0f;
    /// World units per second along the shape's direction (local +z).
    float startSpeed = 5.0f;
    /// World units.
    float startSize = 1.0f;
    Color startColor{};
    /// Euler degrees every particle starts turned by.
    Vector3 startRotation3D{0, 0, 0};
    /// Degrees per axis, >= 0: each particle adds a random 0..range to
    /// startRotation3D (a random turn about y: {0, 360, 0}).
    Vector3 startRotation3DRange{0, 0, 0};
    /// Multiplies the world gravity (0, -9.81, 0).
    float gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    /// Multiplies time for this system, >= 0; 0 freezes it.
    float simulationSpeed = 1.0f;
    /// Live particles at most; emissions beyond it are dropped. 0..100000.
    int maxParticles = 1000;
    /// 0: a new random seed at Awake; else a fixed one (reproducible systems).
    std::uint32_t randomSeed = 0;

    // Emission.
    bool emissionEnabled = true;
    /// Particles per second while playing.
    float rateOverTime = 10.0f;

    // Shape: a box around the origin emitting along local +z.
    bool shapeEnabled = true;
    /// World units (in local space).
    Vector3 boxSize{1, 1, 1};

    // Texture sheet: frames played over each particle's life `sheetCycles`
    // times (0: each particle keeps its start frame).
    bool textureSheetEnabled = false;
    /// Grid: cells of the material's texture; Sprites: sheetSprites.
    ParticleSystemAnimationMode sheetMode = ParticleSystemAnimationMode::Grid;
    /// Grid: a tilesX x tilesY grid (1..64 each), first frame top-left.
    int sheetTilesX = 1;
    int sheetTilesY = 1;
    float sheetCycles = 1.0f;
    /// Grid: each particle uses one random row (frames within it).
    bool sheetRandomRow = false;
    /// Each particle starts on a random frame; with sheetCycles 0 it keeps
    /// that frame (one random sprite per particle).
    bool sheetRandomStartFrame = false;
    /// Sprites: the frames, in order (entries without a texture are skipped).
    /// Sprites on different textures are packed into one texture when the
    /// list changes, so the system still draws in one call; quads keep each
    /// sprite's proportions.
    std::vector<std::shared_ptr<Sprite>> sheetSprites;

    /// Emits `count` particles now with the start values.
    void Emit(int count);
    /// Emits `count` particles with `params` overriding the start values.
    void Emit(const ParticleEmitParams& params, int count);

    /// Copies up to out.size() live particles into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Replaces the live particles with the first `count` of `particles`
    /// (count clamped to maxParticles; particles with remainingLifetime <= 0 die).
    void SetParticles(std::span<const Particle> particles, int count);
    void SetParticles(std::span<const Particle> particles) { SetParticles(particles, static_cast<int>(particles.size())); }
    /// Removes, in place, every live particle `predicate` holds for (the
    /// others keep their order); returns how many went.
    /// A template so the test inlines: thousands of particles are scanned.
    template <class Predicate> int RemoveParticles(Predicate&& predicate) {
        const auto removed = static_cast<int>(std::erase_if(particles_, std::forward<Predicate>(predicate)));
        if (removed > 0) ++particlesRevision_;
        return removed;
    }
    /// Removes live particle `index` by moving the last one into its place
    /// (so the order is not kept); constant time.
    void RemoveParticleAt(int index);

    void Play(bool withChildren = true);
    /// Stops emitting over time; live particles finish their lives. With
    /// `clear`, they are removed too.
    void Stop(bool withChildren = true, bool clear = false);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    bool isPlaying() const { return playing_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }

    /// Advances the system by `seconds` of its own time (already scaled by
    /// simulationSpeed). Update calls it; tests may too.
    void Simulate(float seconds);

    /// Live particles, for the renderer. Valid until the next change.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Changes whenever the live particles do (so drawing may reuse what it built).
    std::uint64_t particlesRevision() const { return particlesRevision_; }
    /// The texture-sheet frames as the settings now say (refreshed on call;
    /// cheap when nothing changed). For the renderer.
    const ParticleSheet& sheet() const;
    /// Index of `p`'s frame in sheet().frames().
    int FrameIndex(const Particle& p) const;
    /// The uv transform (xy scale, zw offset) of `p`'s sprite-sheet frame.
    Vector4 FrameUvTransform(const Particle& p) const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F> void ForEachSystem(bool withChildren, F&& f);
    /// A particle with the start values, at a shape point when `shaped`, in
    /// local space; its start rotation drawn from the range when `turned`.
    Particle MakeLocalParticle(bool shaped, bool turned);
    Vector3 StartRotation();
    /// Moves a local-space particle into the simulation space.
    void ToSimulationSpace(Particle& p) const;
    Vector3 ShapePoint();
    float RandomUnit();
    void Add(const Particle& p);
    void ClearParticles();
    void EmitOverTime(float seconds);

    friend class RenderSystem;
    int registrySlot_ = -1; // index in the render system's list while enabled
    std::vector<Particle> particles_;
    std::uint64_t particlesRevision_ = 0;
    std::minstd_rand random_;
    bool playing_ = false;
    bool everPlayed_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    mutable ParticleSheet sheet_; // a cache of the sheet settings
};

} // namespace engine
