// A whole frame of the game scene in play mode, with rendering on the null
// device (simulation only), against the 16.7 ms of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/board/GameMode.h"
#include "game/ui/GameProgram.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kFrameBudgetSeconds = 0.0167;

void BM_GameSceneFrameInPlayMode(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    engine::Engine engine;
    engine.GetOrAddSystem<engine::InputSystem>();
    engine::Screen::SetResolution(1280, 720);
    engine::RenderSettings::ResetToDefaults();
    engine::RenderSystem::Get(); // the null device: no drawing
    engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
    Marrowick::Wildmere::GameProgram::Install();
    if (!engine::SceneManager::LoadSceneNow("Game")) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    Marrowick::Wildmere::GameMode::instance().ChangeState(Marrowick::Wildmere::GameMode::States::PlayMode);
    for (int i = 0; i < 300; ++i) engine.Step(kFrame); // past the opening zoom
    for (auto _ : state) engine.Step(kFrame);
    // Elapsed time over the budget of all the frames run, in percent.
    state.counters["frame_share_%"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_GameSceneFrameInPlayMode)->Unit(benchmark::kMicrosecond);
} // namespace
