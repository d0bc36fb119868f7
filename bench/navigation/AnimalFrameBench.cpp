// A play-mode frame of a board with walking animals, simulation only (no
// render system), against the same board without animals. The counter is
// the frame's share of a 60 Hz frame (16.7 ms), in percent.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "game/board/GameMode.h"
#include "game/board/Grid.h"
#include "game/construction/ParkEditor.h"
#include "game/construction/PlaceAction.h"
#include "game/navigation/MapGenerator.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace Marrowick::Wildmere;
constexpr double kFrameBudgetSeconds = 0.0167;

// Builds the prefab from JSON in memory, so no asset file is read for it: a decoration of one
// square with a BaseAgent and an IABase on the same object.
std::shared_ptr<const engine::Prefab> Zebra() {
    nlohmann::json decoration = {{"type", "Decoration"}, {"_cadastreWidth", 1}, {"_cadastreHeight", 1},
                                 {"_levelQt", 1}, {"canBeOnWater", false}, {"canBeOnDirt", true}};
    decoration["cadastre"] = {1};
    const nlohmann::json agent = {
        {"type", "BaseAgent"}, {"rule", {{"clearance", 1}, {"capability", "Ground"}}}, {"defaulSpeed", 2.0f}};
    const nlohmann::json ia = {{"type", "IABase"}, {"chancesDirection", 20.0f}, {"chancesOnWait", 0.0f}};
    return std::make_shared<const engine::Prefab>(
        engine::Prefab{"Animaux/Zebra", {{"name", "Zebra"}, {"components", nlohmann::json::array({decoration, agent, ia})}}});
}

// state.range(0) is the number of animals, 0 being the baseline. The board is built and stepped
// once before anything is placed on it, and all of this setup stays outside the timed loop.
void BM_PlayModeFrame(benchmark::State& state) {
    engine::testing::TestWorld world;
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    engine::LayerMask::SetLayerName(8, "Grid");
    engine::SceneObject* object = engine::SceneObject::Create("Grid");
    object->layer = 8;
    Grid* grid = object->AddComponent<Grid>();
    // Eight paints that differ only in red, from 0.0 to 0.7.
    for (int n = 0; n < 8; ++n) {
        Grid::TextureMap paint;
        paint.floorColor = {engine::Color{0.1f * static_cast<float>(n), 0.5f, 0.2f, 1.0f}};
        paint.fxColor = paint.floorColor;
        paint.fxDensity = 0;
        grid->textureMap.push_back(paint);
    }
    engine::SceneObject::Create("MapGenerator")->AddComponent<MapGenerator>();
    world.Step();
    const auto zebra = Zebra();
    // Two animals a tile, on every other tile square: room to walk between them.
    for (int i = 0; i < state.range(0); ++i) {
        // i / 2 gives each pair one tile; eleven tiles fill a line, then y moves on by 2. Animals
        // 22 and 23 land on tile (0, 2), and the last of 60 on (7, 4).
        const TileCoord tile{(i / 2) % 11, (i / 2) / 11 * 2};
        ParkEditor::Do(*grid, PlaceAction::Make(zebra, tile, {static_cast<float>(i % 2) * 2.0f, 1.0f}));
    }
    // The animals went in during play mode; leaving and entering it again starts play with them on
    // the board.
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    world.Step();
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    world.Step(120);
    for (auto _ : state) world.Step();
    // kIsRate with kInvert yields time divided by the value: 1000 frames in 1.67 s give 1.67 /
    // (1000 * 0.0167 / 100) = 10 percent.
    state.counters["frame_share_%"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameBudgetSeconds / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlayModeFrame)->Arg(0)->Arg(60)->Unit(benchmark::kMicrosecond);

} // namespace
