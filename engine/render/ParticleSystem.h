#pragma once
// ParticleSystem: CPU particles emitted over time or by hand, simulated
// every frame and drawn as camera-facing quads — every particle of one
// system in one instanced draw call, with the material of the
// ParticleSystemRenderer on the same object (or the default particle material).
//
// Usual order (hand emission): AddComponent<ParticleSystem>() -> set the
// start values (fields) -> Emit(n) or Emit(params, n) -> particles live
// startLifetime seconds. Play() also emits rateOverTime per second while it
// plays (for `duration` seconds, or forever when looping).
//
// simulationSpeed scales time for this system; 0 stops it completely (no
// aging, no movement, no emission over time). Particles hand-emitted while
// stopped are still simulated.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleEmitParams.h"
#include "engine/render/ParticleSystemSimulationSpace.h"

namespace engine {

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

    // Texture sheet: frames of a tilesX x tilesY grid, first frame top-left,
    // played over each particle's life `sheetCycles` times.
    bool textureSheetEnabled = false;
    int sheetTilesX = 1;
    int sheetTilesY = 1;
    float sheetCycles = 1.0f;
    /// Each particle uses one random row (frames within it).
    bool sheetRandomRow = false;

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
    /// A particle with the start values, at a shape point when `shaped`, in local space.
    Particle MakeLocalParticle(bool shaped);
    /// Moves a local-space particle into the simulation space.
    void ToSimulationSpace(Particle& p) const;
    Vector3 ShapePoint();
    float RandomUnit();
    void Add(const Particle& p);
    void EmitOverTime(float seconds);

    friend class RenderSystem;
    int registrySlot_ = -1; // index in the render system's list while enabled
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool playing_ = false;
    bool everPlayed_ = false;
    float time_ = 0.0f;
    float emitAccumulator_ = 0.0f;
};

} // namespace engine
