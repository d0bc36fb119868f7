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
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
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
    void OnDestroy() override;

private:
    void BuildView();
    void BuildBoard();
    void BuildModels();
    void BuildBurst();
    void BuildInterface();
    void Burst();
    void OnButtonClicked();
    /// The still models' names, colours and screen positions (pixels), so a
    /// test can find them in a screenshot.
    nlohmann::json DumpModels() const;

    engine::Ref<engine::ParticleSystem> burst_;
    std::vector<std::pair<engine::Ref<engine::SceneObject>, engine::Color>> stillModels_;
    float sinceBurst_ = 0.0f;
};

} // namespace wildmere::app
