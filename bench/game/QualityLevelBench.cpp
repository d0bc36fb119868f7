// The cost of a frame of the game scene (a park with a lake, play mode) at
// each quality level, on the null device (simulation and draw preparation
// only) and, headless, on the software renderer (SDL's offscreen driver):
// the Low and Medium levels against High in the same run. Arguments:
// quality level, then 1 for the software renderer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/SceneFiles.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screen.h"
#include "game/board/GameMode.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/ui/GameProgram.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 960;
constexpr int kHeight = 540;

// A lake of water squares in the middle of the board.
void PaintLake() {
    const Marrowick::Wildmere::Grid* grid = Marrowick::Wildmere::Grid::instance();
    if (!grid) return;
    for (int x = 10; x < 22; ++x) {
        for (int y = 12; y < 20; ++y) grid->GetTile(x / 3, y / 3)->SetTexture(x % 3 + 3 * (y % 3), 7);
    }
}

void BM_GameFrameAtQualityLevel(benchmark::State& state) {
    engine::Log::setStderrEnabled(false);
    engine::Engine engine;
    engine.GetOrAddSystem<engine::InputSystem>();
    engine::Screen::SetResolution(kWidth, kHeight);
    engine::RenderSettings::ResetToDefaults();
    if (state.range(1) == 1) {
        std::string error;
        auto window = engine::RenderWindow::Create({"bench", kWidth, kHeight, true, false, false}, &error);
        if (!window) {
            state.SkipWithError(("no offscreen OpenGL: " + error).c_str());
            return;
        }
        engine::RenderSystem::Get().UseWindow(std::move(window));
    }
    // Set before the scene loads, so the starting ground effects follow it too.
    engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    engine::SceneFiles::Install(std::string(WM_ASSETS_DIR) + "/scenes");
    Marrowick::Wildmere::GameProgram::Install();
    if (!engine::SceneManager::LoadSceneNow("Game")) {
        state.SkipWithError("the game scene does not load");
        return;
    }
    engine.Step(kFrame);
    PaintLake();
    using Marrowick::Wildmere::GameMode;
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    GameMode::instance().ChangeState(GameMode::States::PlayMode); // the water surface is built
    for (int i = 0; i < 120; ++i) engine.Step(kFrame); // past the opening zoom
    for (auto _ : state) engine.Step(kFrame);
    state.counters["scene_px"] = engine::RenderSystem::Get().sceneWidth();
    engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kHigh);
}
BENCHMARK(BM_GameFrameAtQualityLevel)
    ->ArgsProduct({{engine::QualitySettings::kHigh, engine::QualitySettings::kMedium, engine::QualitySettings::kLow},
                   {0, 1}})
    ->ArgNames({"quality", "software"})
    ->Unit(benchmark::kMillisecond);
} // namespace
