/*
 * Keeps a list of live particles and ages, moves, drops and emits them on the CPU. Update scales
 * the frame time and calls Simulate, which advances and removes particles before EmitOverTime
 * turns elapsed time into a count for Emit. Emission by hand and over time share one path:
 * MakeLocalParticle, ToSimulationSpace, then Add, which enforces the limit. Changes to the list
 * raise particlesRevision_, so the renderer can tell when its instances are stale. Random start
 * values draw from random_, so with a fixed seed the order of draws decides the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
constexpr Vector3 kGravity{0.0f, -9.81f, 0.0f};
// Upper bound on maxParticles wherever it is applied; a negative maxParticles counts as 0 there.
constexpr int kParticleLimit = 100000;
} // namespace

void ParticleSystem::Awake() {
    random_.seed(randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(Random::Range(1, 0x7fffffff)));
}

void ParticleSystem::Start() {
    // Stop sets everPlayed_ too, so a system played or stopped by hand before Start keeps that
    // state.
    if (playOnAwake && !everPlayed_) Play(false);
}

void ParticleSystem::OnEnable() { RenderSystem::Get().Add(*this); }

void ParticleSystem::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Remove(*this);
}

void ParticleSystem::Update() {
    float seconds = Time::deltaTime() * std::max(simulationSpeed, 0.0f);
    if (seconds > 0.0f) Simulate(seconds);
}

template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : sceneObject().GetComponentsInChildren<ParticleSystem>(true)) f(*system);
}

// `index` must name a live particle. A loop that removes while counting up has to test the same
// index again, since it now holds the former last particle.
void ParticleSystem::RemoveParticleAt(int index) {
    particles_[static_cast<std::size_t>(index)] = particles_.back();
    particles_.pop_back();
    ++particlesRevision_;
}

void ParticleSystem::ClearParticles() {
    particles_.clear();
    ++particlesRevision_;
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // Calling Play on a playing system keeps its cycle time and the fraction of a particle
        // still owed; only a stopped one restarts. Live particles stay either way.
        if (!s.playing_) {
            s.time_ = 0.0f;
            s.emitAccumulator_ = 0.0f;
        }
        s.playing_ = true;
        s.everPlayed_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEachSystem(withChildren, [clear](ParticleSystem& s) {
        s.playing_ = false;
        s.everPlayed_ = true;
        if (clear) s.ClearParticles();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.ClearParticles(); });
}

// Gives 0..1 with both ends included. The engine's smallest value is 1, so it is subtracted to let
// 0 occur.
float ParticleSystem::RandomUnit() {
    return static_cast<float>(random_() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

Vector3 ParticleSystem::ShapePoint() {
    if (!shapeEnabled) return Vector3(0.0f);
    // Centred on the origin: a side of 2 gives -1..1. Braces evaluate left to right, so x, y and z
    // draw in a fixed order.
    return {(RandomUnit() - 0.5f) * boxSize.x, (RandomUnit() - 0.5f) * boxSize.y, (RandomUnit() - 0.5f) * boxSize.z};
}

Vector3 ParticleSystem::StartRotation() {
    Vector3 rotation = startRotation3D;
    // Only ranged axes draw, so systems without a range keep their random sequence.
    for (int axis = 0; axis < 3; ++axis) {
        if (startRotation3DRange[axis] != 0.0f) rotation[axis] += RandomUnit() * startRotation3DRange[axis];
    }
    return rotation;
}

Particle ParticleSystem::MakeLocalParticle(bool shaped, bool turned) {
    Particle p;
    p.position = shaped ? ShapePoint() : Vector3(0.0f);
    p.velocity = Vector3(0, 0, startSpeed);
    p.rotation3D = turned ? StartRotation() : startRotation3D;
    p.startSize = startSize;
    p.startColor = startColor;
    // Kept above zero because Simulate drops a particle once its remaining life reaches 0.
    p.startLifetime = std::max(startLifetime, 1e-4f);
    p.remainingLifetime = p.startLifetime;
    p.randomSeed = static_cast<std::uint32_t>(random_());
    return p;
}

// Converted once, at emission: in World space the stored values no longer follow later moves of
// the transform.
void ParticleSystem::ToSimulationSpace(Particle& p) const {
    if (simulationSpace != ParticleSystemSimulationSpace::World) return;
    p.position = transform().TransformPoint(p.position);
    p.velocity = transform().TransformDirection(p.velocity);
}

void ParticleSystem::Add(const Particle& p) {
    // A dropped particle has already used its random numbers, so a full system still advances its
    // random sequence.
    if (static_cast<int>(particles_.size()) >= std::clamp(maxParticles, 0, kParticleLimit)) return;
    particles_.push_back(p);
    ++particlesRevision_;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Particle p = MakeLocalParticle(true, true);
        ToSimulationSpace(p);
        Add(p);
    }
}

void ParticleSystem::Emit(const ParticleEmitParams& params, int count) {
    for (int i = 0; i < count; ++i) {
        // An explicit position skips the shape's random point altogether.
        bool shaped = !params.position || params.applyShapeToPosition;
        Particle p = MakeLocalParticle(shaped, !params.rotation3D);
        Vector3 shapeOffset = p.position;
        ToSimulationSpace(p);
        if (params.position) {
            bool world = simulationSpace == ParticleSystemSimulationSpace::World;
            // The offset is turned as a vector, without the system's translation. Using p.position
            // here would add that translation on top of the explicit position.
            Vector3 offset = world ? transform().TransformVector(shapeOffset) : shapeOffset;
            p.position = *params.position + (params.applyShapeToPosition ? offset : Vector3(0.0f));
        }
        // Overrides come after ToSimulationSpace, so they are stored as given and not transformed.
        if (params.velocity) p.velocity = *params.velocity;
        if (params.startSize) p.startSize = *params.startSize;
        if (params.startColor) p.startColor = *params.startColor;
        if (params.startLifetime) p.startLifetime = p.remainingLifetime = std::max(*params.startLifetime, 1e-4f);
        if (params.rotation3D) p.rotation3D = *params.rotation3D;
        Add(p);
    }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles, int count) {
    std::size_t n = std::min({static_cast<std::size_t>(std::max(count, 0)), particles.size(),
                              static_cast<std::size_t>(std::clamp(maxParticles, 0, kParticleLimit))});
    // Its revision change also covers the particles added below. Dead entries among the first n
    // are skipped, not replaced by later ones.
    ClearParticles();
    for (std::size_t i = 0; i < n; ++i) {
        if (particles[i].remainingLifetime > 0.0f) particles_.push_back(particles[i]);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    ++particlesRevision_;
    Vector3 gravity = kGravity * gravityModifier;
    for (Particle& p : particles_) {
        p.remainingLifetime -= seconds;
        // Velocity is updated before position, so the move already includes this step's gravity.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation3D += p.angularVelocity3D * seconds;
    }
    // Dead particles go before emission, which frees room under maxParticles; new ones are first
    // aged in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
    if (playing_) EmitOverTime(seconds);
}

void ParticleSystem::EmitOverTime(float seconds) {
    float cycle = std::max(duration, 1e-3f);
    // A one-shot system emits only for what is left of its cycle: at 4.9 of 5 seconds, a 0.3
    // second step emits for 0.1.
    float emitting = looping ? seconds : std::min(seconds, std::max(cycle - time_, 0.0f));
    if (emissionEnabled && rateOverTime > 0.0f) {
        emitAccumulator_ += emitting * rateOverTime;
        // The fraction carries over, so low rates survive short frames: 10 per second at 60 frames
        // per second adds about 0.17 a frame, or one particle every six frames.
        int count = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(count);
        Emit(count);
    }
    time_ += seconds;
    if (time_ >= cycle) {
        if (looping) {
            // Keeps the overshoot: with a 5 second cycle, 5.2 becomes 0.2.
            time_ = std::fmod(time_, cycle);
        } else {
            time_ = cycle;
            playing_ = false;
        }
    }
}

// Const for callers, yet it refreshes the cached sheet_ in place, so a later call can change the
// frames behind an earlier reference.
const ParticleSheet& ParticleSystem::sheet() const {
    if (!textureSheetEnabled) {
        sheet_.UseWhole();
    } else if (sheetMode == ParticleSystemAnimationMode::Sprites) {
        sheet_.UseSprites(sheetSprites);
    } else {
        sheet_.UseGrid(sheetTilesX, sheetTilesY);
    }
    return sheet_;
}

// Reads sheet_ as it stands, so sheet() must have been called since the settings last changed.
// Example for a 4 x 2 grid with random rows, random start and one cycle: seed 7 gives row 7 % 2 =
// 1 and start 7 / 2 % 4 = 3; at half its life the step is 2, so the index is 4 + (3 + 2) % 4 = 5.
int ParticleSystem::FrameIndex(const Particle& p) const {
    const int frames = static_cast<int>(sheet_.frames().size());
    if (!textureSheetEnabled || frames <= 1) return 0;
    // With random grid rows a particle plays along its own row; else along every frame.
    const bool ownRow = sheetMode == ParticleSystemAnimationMode::Grid && sheetRandomRow;
    // Must clamp as UseGrid does, or the row count derived below would not match the frames built.
    const int columns = std::clamp(sheetTilesX, 1, ParticleSheet::kMaxTiles);
    const auto rowLength = static_cast<std::uint32_t>(ownRow ? columns : frames);
    const auto rows = static_cast<std::uint32_t>(frames) / rowLength;
    const std::uint32_t row = ownRow ? p.randomSeed % rows : 0;
    // The remainder chose the row, so the quotient chooses the start; using the seed itself would
    // tie the two choices together.
    const std::uint32_t start = sheetRandomStartFrame ? (p.randomSeed / rows) % rowLength : 0;
    // Stays below 1 so that one cycle ends on the last frame: with 4 frames, an age of 1 would
    // give step 4 and wrap to the first.
    const float age = std::clamp(p.normalizedAge(), 0.0f, 0.9999f);
    const float played = std::floor(age * static_cast<float>(rowLength) * std::max(sheetCycles, 0.0f));
    const auto step = static_cast<std::uint32_t>(std::fmod(played, static_cast<float>(rowLength)));
    return static_cast<int>(row * rowLength + (start + step) % rowLength);
}

Vector4 ParticleSystem::FrameUvTransform(const Particle& p) const {
    const std::span<const ParticleSheet::Frame> frames = sheet().frames();
    return frames[static_cast<std::size_t>(FrameIndex(p))].uvTransform;
}

} // namespace engine
