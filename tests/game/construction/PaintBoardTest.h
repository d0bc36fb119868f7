#pragma once
// A painted board for the painting tests: a camera looking straight down on
// the board (screen up = world +z), the touch dispatcher, the board with
// eight paints (0 ground ... 7 water) and the brush with its splash. After
// SetUp one frame has run, so every square carries paint 0 and its effects.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "game/board/GameMode.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TouchEventManager.h"
#include "game/construction/PaintGrid.h"
#include "tests/game/touch/TopDownCamera.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {

/// Global square coordinates (0..32 on each axis).
using Square = std::pair<int, int>;

class PaintBoardTest : public ::testing::Test {
protected:
    static constexpr int kPaints = 8;
    static constexpr int kGridLayer = 8;

    /// Palette entry k of paint n, distinct for every (n, k).
    static engine::Color FloorColor(int n, int k) { return {0.1f * static_cast<float>(n), 0.5f * static_cast<float>(k), 0.2f, 1.0f}; }
    static engine::Color FxColor(int n, int k) { return {0.2f, 0.1f * static_cast<float>(n), 0.5f * static_cast<float>(k), 1.0f}; }
    static engine::Color UiColor(int n) { return {1.0f, 0.1f * static_cast<float>(n), 0.0f, 1.0f}; }

    void SetUp() override {
        engine::Input::Reset();
        GameMode::instance().ChangeState(GameMode::States::PlayMode);
        engine::LayerMask::SetLayerName(kGridLayer, "Grid");
        camera = MakeTopDownCamera();
        dispatcher = engine::SceneObject::Create("Touch")->AddComponent<TouchEventManager>();

        engine::SceneObject* board = engine::SceneObject::Create("Grid");
        board->layer = kGridLayer;
        grid = board->AddComponent<Grid>();
        for (int n = 0; n < kPaints; ++n) grid->textureMap.push_back(Paint(n));

        splash = engine::SceneObject::Create("Splash")->AddComponent<engine::ParticleSystem>();
        splash->playOnAwake = false;
        painter = engine::SceneObject::Create("Painter")->AddComponent<PaintGrid>();
        painter->Fx = splash;
        world.Step();
    }
    void TearDown() override { engine::Input::Reset(); }

    /// Paint n: two palette entries, three effects per square without spread.
    static Grid::TextureMap Paint(int n) {
        Grid::TextureMap paint;
        paint.floorColor = {FloorColor(n, 0), FloorColor(n, 1)};
        paint.fxColor = {FxColor(n, 0), FxColor(n, 1)};
        paint.colorInUI = UiColor(n);
        paint.fxDensityRngCoef = 0.0f;
        return paint;
    }

    static IVector2 TileOf(Square g) { return {g.first / 3, g.second / 3}; }
    static IVector2 SquareIn(Square g) { return {g.first % 3, g.second % 3}; }
    /// World centre of a global square.
    static engine::Vector3 CentreOf(Square g) {
        return {static_cast<float>(g.first) - 16.0f, 0.0f, static_cast<float>(g.second) - 16.0f};
    }
    int PaintOf(Square g) const {
        return grid->GetTile(TileOf(g))->GetTextureID(SquareIn(g).x + 3 * SquareIn(g).y);
    }
    engine::Color PixelOf(Square g) const { return grid->paintTexture()->GetPixel(g.first, g.second); }
    /// Every square carrying `paint`.
    std::set<Square> SquaresWith(int paint) const {
        std::set<Square> out;
        for (int x = 0; x < 33; ++x) {
            for (int y = 0; y < 33; ++y) {
                if (PaintOf({x, y}) == paint) out.insert({x, y});
            }
        }
        return out;
    }
    engine::ParticleSystem& Effects(int paint) const { return *painter->particles[static_cast<std::size_t>(paint)].get(); }
    /// Effects of `paint` lying on square g.
    int EffectsOn(int paint, Square g) const {
        const engine::Vector3 c = CentreOf(g);
        int count = 0;
        for (const engine::Particle& p : Effects(paint).particles()) {
            if (std::abs(p.position.x - c.x) < 0.5f && std::abs(p.position.z - c.z) < 0.5f) ++count;
        }
        return count;
    }

    engine::ScreenPoint ScreenOf(const engine::Vector3& world) const {
        const engine::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Frame(std::vector<engine::InputEvent> events = {}) {
        world.input().PushFrame(events);
        world.Step();
    }
    void FingerDown(const engine::Vector3& at) { Frame({engine::InputEvent::TouchDown(0, ScreenOf(at))}); }
    void FingerTo(const engine::Vector3& at) { Frame({engine::InputEvent::TouchMove(0, ScreenOf(at))}); }
    void FingerUp(const engine::Vector3& at) { Frame({engine::InputEvent::TouchUp(0, ScreenOf(at))}); }

    engine::testing::TestWorld world;
    engine::Camera* camera = nullptr;
    TouchEventManager* dispatcher = nullptr;
    Grid* grid = nullptr;
    PaintGrid* painter = nullptr;
    engine::ParticleSystem* splash = nullptr;
};

} // namespace Marrowick::Wildmere::testing
