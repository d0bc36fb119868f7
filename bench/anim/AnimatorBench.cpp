// Cost of animation per frame: 200 animated critters (a looping three-track
// idle, with a cross-faded hop every second for each) stepped through whole
// engine frames, against the same scene without animation. The
// "frame_share_%" counter is the time per frame as a share of a 16.7 ms
// frame (the goal for the animators' extra cost is at most 1 %).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr int kCritters = 200;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kFrameBudgetSeconds = 0.0167;

constexpr const char* kIdle = R"({ "loop": true, "interpolation": "smooth", "tracks": [
    { "path": "Body/Head", "property": "localPosition",
      "keys": [ { "time": 0, "value": [0, 1, 0] }, { "time": 0.5, "value": [0, 1.1, 0] }, { "time": 1, "value": [0, 1, 0] } ] },
    { "path": "Body", "property": "localRotation",
      "keys": [ { "time": 0, "value": [0, 0, -5] }, { "time": 0.5, "value": [0, 0, 5] }, { "time": 1, "value": [0, 0, -5] } ] },
    { "property": "localScale",
      "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 0.5, "value": [1.05, 0.95, 1.05] }, { "time": 1, "value": [1, 1, 1] } ] } ] })";

constexpr const char* kController = R"({
    "parameters": [ { "name": "Hop", "type": "trigger" }, { "name": "Scared", "type": "bool" } ],
    "layers": [ { "states": [
        { "name": "Idle", "clip": "Idle" },
        { "name": "Hop", "clip": { "tracks": [ { "property": "localPosition",
            "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.25, "value": [0, 0.5, 0] }, { "time": 0.5, "value": [0, 0, 0] } ] } ] } },
        { "name": "Hide" } ],
      "transitions": [
        { "from": "Idle", "to": "Hop", "conditions": [ { "parameter": "Hop", "mode": "If" } ], "duration": 0.1 },
        { "from": "Hop", "to": "Idle", "exitTime": 1.0, "duration": 0.1 },
        { "from": "Any State", "to": "Hide", "conditions": [ { "parameter": "Scared", "mode": "If" } ] } ] } ] })";

/// One engine with kCritters objects Critter/Body/Head.
struct CritterScene {
    CritterScene() {
        Log::setStderrEnabled(false);
        for (int i = 0; i < kCritters; ++i) {
            SceneObject* critter = SceneObject::Create("Critter " + std::to_string(i));
            SceneObject* body = SceneObject::Create("Body", &critter->transform());
            SceneObject::Create("Head", &body->transform());
            critters.push_back(critter);
        }
    }
    Engine engine; // declared first: it must outlive the objects' creation
    std::vector<SceneObject*> critters;
};

/// Runs `frame` once per benchmark iteration and reports the mean wall time
/// per frame as a percentage of a 16.7 ms frame.
template <class Frame> void RunFrames(benchmark::State& state, Frame&& frame) {
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) frame();
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["frame_share_%"] =
        benchmark::Counter(elapsed.count() / kFrameBudgetSeconds * 100.0, benchmark::Counter::kAvgIterations);
}

std::shared_ptr<const AnimationController> BenchController() {
    auto idle = Clip::Parse(kIdle, "Idle");
    return AnimationController::Parse(
        kController, "bench", [idle](std::string_view name) { return name == "Idle" ? idle : nullptr; });
}

// Baseline: the same objects and engine frame with nothing animated.
void BM_Frame_NoAnimation(benchmark::State& state) {
    CritterScene scene;
    RunFrames(state, [&] { scene.engine.Step(kFrameSeconds); });
}
BENCHMARK(BM_Frame_NoAnimation);

void BM_Frame_200Animators(benchmark::State& state) {
    CritterScene scene;
    auto controller = BenchController();
    std::vector<Animator*> animators;
    for (SceneObject* critter : scene.critters) {
        Animator* animator = critter->AddComponent<Animator>();
        animator->setRuntimeAnimatorController(controller);
        animators.push_back(animator);
    }
    scene.engine.Step(kFrameSeconds); // binds
    int frame = 0;
    RunFrames(state, [&] {
        // Each critter hops once a second, staggered, so cross-fades run all the time.
        for (int i = frame % 60; i < kCritters; i += 60) animators[i]->SetTrigger("Hop");
        scene.engine.Step(kFrameSeconds);
        ++frame;
    });
}
BENCHMARK(BM_Frame_200Animators);

void BM_Frame_200ClipPlayers(benchmark::State& state) {
    CritterScene scene;
    auto idle = Clip::Parse(kIdle, "Idle");
    for (SceneObject* critter : scene.critters) {
        ClipPlayer* player = critter->AddComponent<ClipPlayer>();
        player->setClip(idle);
        player->Play();
    }
    scene.engine.Step(kFrameSeconds);
    RunFrames(state, [&] { scene.engine.Step(kFrameSeconds); });
}
BENCHMARK(BM_Frame_200ClipPlayers);

} // namespace
} // namespace engine
