#pragma once
// DemoScene: builds the engine's demo scene in code under its own object —
// the main camera, a warm directional light under a sky gradient, a lit
// ground the size of the park board, a few toy models made of soft
// primitives (some turning), a particle burst that repeats, and an
// interface button ("Demo Button") that logs "Demo button clicked" and sets
// off a burst — so a run of the program shows rendering, lighting,
// particles, the interface and the frame loop.
// Everything is built in Awake, inside one AwakeBatch so each component has
// its settings before it wakes (the burst's fixed random seed keeps runs
// reproducible).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class SceneObject;
} // namespace engine

namespace wildmere::app {

class DemoScene : public engine::Behaviour {
public:
    /// Side of the square ground, world units.
    float boardSize = 33.0f;
    /// Particles per burst, 0..1000.
    int burstCount = 40;
    /// Seconds of scaled time between bursts, > 0.
    float burstInterval = 2.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildView();
    void BuildBoard();
    void BuildModels();
    void BuildBurst();
    void BuildInterface();
    void Burst();
    void OnButtonClicked();

    engine::Ref<engine::ParticleSystem> burst_;
    float sinceBurst_ = 0.0f;
};

} // namespace wildmere::app
