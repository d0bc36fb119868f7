// Painting one square through the brush (PaintGrid::TryPaintTile: paint id,
// palette, pixel and upload, effect removal and emission, splash) against its
// bare work done directly on the engine (one Texture2D pixel written, then
// the square's three effects emitted into a ParticleSystem), in the same run.
//
// Two brush cases: a square toggling between two paints that lie nowhere
// else (the old paint's system holds only this square's effects), and a
// square toggling between the ground, which covers the rest of the board
// (33 x 33 x 3 effects in one system), and another paint.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitParams.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "game/board/GameMode.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/construction/PaintGrid.h"
#include "game/construction/ParkEditor.h"

namespace {
using namespace Marrowick::Wildmere;

constexpr int kPaints = 8;
constexpr int kEffectsPerSquare = 3;
const IVector2 kTile{5, 5};
const IVector2 kSquare{1, 1};

Grid::TextureMap Paint(int n) {
    Grid::TextureMap paint;
    paint.floorColor = {{0.1f * static_cast<float>(n), 0.6f, 0.2f, 1.0f}, {0.1f * static_cast<float>(n), 0.5f, 0.3f, 1.0f}};
    paint.fxColor = {{0.9f, 0.9f, 0.2f, 1.0f}, {0.8f, 0.7f, 0.2f, 1.0f}};
    paint.fxDensity = kEffectsPerSquare;
    paint.fxDensityRngCoef = 0.0f;
    return paint;
}

// The board with every square on the ground paint and its effects, the brush and its splash.
struct PaintedBoard {
    engine::Engine engine;
    Grid* grid = nullptr;
    PaintGrid* painter = nullptr;

    PaintedBoard() {
        engine::Log::setStderrEnabled(false);
        engine::LayerMask::SetLayerName(8, "Grid");
        engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
        eye->tag = "MainCamera";
        eye->AddComponent<engine::Camera>();
        engine::SceneObject* board = engine::SceneObject::Create("Grid");
        board->layer = 8;
        grid = board->AddComponent<Grid>();
        for (int n = 0; n < kPaints; ++n) grid->textureMap.push_back(Paint(n));
        auto* splash = engine::SceneObject::Create("Splash")->AddComponent<engine::ParticleSystem>();
        splash->playOnAwake = false;
        painter = engine::SceneObject::Create("Painter")->AddComponent<PaintGrid>();
        painter->Fx = splash;
        engine.Step(1.0 / 60.0); // the tiles paint their squares
    }
};

void TogglePaint(benchmark::State& state, int first, int second) {
    PaintedBoard board;
    const engine::Vector3 splashAt = board.grid->TileToWorldPosition(kTile, kSquare);
    int paint = first;
    for (auto _ : state) {
        paint = paint == first ? second : first;
        board.painter->currentColorSelect = paint;
        board.painter->TryPaintTile(kTile, kSquare, splashAt);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_TryPaintTile_AmongOtherPaints(benchmark::State& state) { TogglePaint(state, 1, 2); }
BENCHMARK(BM_TryPaintTile_AmongOtherPaints);

void BM_TryPaintTile_OverFullGround(benchmark::State& state) { TogglePaint(state, 0, 1); }
BENCHMARK(BM_TryPaintTile_OverFullGround);

// One square painted through the park: a one-square paint action checked,
// applied and recorded as a gesture of the history (which, once full, drops
// its oldest gesture for each new one).
void BM_PaintSquareThroughAction(benchmark::State& state) {
    PaintedBoard board;
    const GlobalSquare g = Board::ToGlobal(Board::Tile(kTile), Board::Square(kSquare));
    int paint = 1;
    for (auto _ : state) {
        paint = paint == 1 ? 2 : 1;
        const ActionResult result = ParkEditor::Do(*board.grid, PaintAction{{{g, {paint, paint % 2}}}});
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintSquareThroughAction);

// Undoing a brush stroke of 100 squares (a 10 x 10 block over the ground),
// each redone untimed before the next undo.
void BM_UndoStroke100Squares(benchmark::State& state) {
    PaintedBoard board;
    for (int i = 0; i < 100; ++i) ParkEditor::PaintInStroke(*board.grid, {{10 + i % 10, 10 + i / 10}, {3, 0}});
    ParkEditor::EndStroke(*board.grid);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParkEditor::Undo(*board.grid));
        state.PauseTiming();
        ParkEditor::Redo(*board.grid);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_UndoStroke100Squares);

// The baseline: the pixel and the effects of one square, written directly.
void BM_PixelAndEffectsDirect(benchmark::State& state) {
    engine::Engine engine;
    const int side = GameSettings::squareByLine();
    auto texture = engine::Texture2D::Create(side, side, engine::FilterMode::Point, engine::WrapMode::Clamp);
    auto* effects = engine::SceneObject::Create("Effects")->AddComponent<engine::ParticleSystem>();
    effects->playOnAwake = false;
    effects->simulationSpeed = 0.0f;
    effects->simulationSpace = engine::ParticleSystemSimulationSpace::World;
    effects->maxParticles = PaintGrid::kMaxParticles;
    const Grid::TextureMap paint = Paint(1);
    const engine::Vector3 centre{0.0f, 0.0f, 0.0f};
    int k = 0;
    for (auto _ : state) {
        k ^= 1;
        texture->SetPixel(16, 16, paint.floorColor[static_cast<std::size_t>(k)]);
        texture->Apply();
        // Keeps the system below its cap, so every emission is real work.
        if (effects->particleCount() + kEffectsPerSquare > PaintGrid::kMaxParticles) effects->Clear();
        for (int e = 0; e < kEffectsPerSquare; ++e) {
            engine::ParticleEmitParams params;
            params.position = centre + engine::Vector3(0.1f * static_cast<float>(e), 0.0f, 0.0f);
            params.startColor = paint.fxColor[static_cast<std::size_t>(k)];
            params.startSize = paint.size;
            params.rotation3D = engine::Vector3(0.0f, 30.0f, 0.0f);
            effects->Emit(params, 1);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PixelAndEffectsDirect);

} // namespace
