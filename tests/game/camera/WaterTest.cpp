// The water surface built from the paint, the water effect in open water,
// the scrolling texture and the generated normal map.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "game/board/IVector2.h"
#include "game/camera/ScrollingUVs.h"
#include "game/camera/WaterFx.h"
#include "game/camera/WaterMesh.h"
#include "game/camera/WaterNormalMap.h"
#include "tests/game/board/BoardWorld.h"

using namespace Marrowick::Wildmere;
using board_test::BoardWorld;
using engine::Vector2;
using engine::Vector3;
using S = GameMode::States;

namespace {

constexpr int kWater = 7;

struct WaterTest : ::testing::Test {
    // Paint the board before calling this: the step builds the mesh from the squares as they are
    // then, and later paint waits for the next entry into play.
    WaterMesh* MakeSurface() {
        engine::SceneObject* object = engine::SceneObject::Create("Water");
        filter = object->AddComponent<engine::MeshFilter>();
        auto* water = object->AddComponent<WaterMesh>();
        board.world.Step();
        return water;
    }
    // Valid only after MakeSurface, which sets the filter and runs the step that gives it a mesh.
    const engine::Mesh& mesh() const { return *filter->sharedMesh; }
    // Paints a square block of water, global squares x0..x1, y0..y1.
    void Lake(int x0, int y0, int x1, int y1) const {
        for (int x = x0; x <= x1; ++x) {
            for (int y = y0; y <= y1; ++y) board.Paint(x, y, kWater);
        }
    }

    BoardWorld board;
    engine::MeshFilter* filter = nullptr;
};

// Square (0, 0) spans 0 to 1 on x and z, at height 0.01. Its four corners are shared by two
// triangles, and both sub-meshes hold the same six indices, so each draws the whole surface.
TEST_F(WaterTest, OneWaterSquareInTheCornerGivesOneQuadOnBothSubMeshes) {
    board.Paint(0, 0, kWater);
    MakeSurface();
    const std::vector<Vector3> expected{{0, 0.01f, 1}, {0, 0.01f, 0}, {1, 0.01f, 0}, {1, 0.01f, 1}};
    EXPECT_EQ(mesh().vertices(), expected);
    ASSERT_EQ(mesh().subMeshCount(), 2);
    for (int sub = 0; sub < 2; ++sub) {
        EXPECT_EQ(mesh().GetTriangles(sub), (std::vector<std::uint32_t>{2, 1, 0, 3, 2, 0})) << sub;
    }
}

TEST_F(WaterTest, TextureCoordinatesSpanTheWholeBoard) {
    board.Paint(32, 32, kWater);
    MakeSurface();
    // The board has 33 squares on an axis, so square 32 runs from 32/33, about 0.97, to exactly 1.
    // The coordinates depend on the place on the board, not on the single quad.
    const float a = 1.0f / 33.0f;
    const std::vector<Vector2> expected{{32 * a, 1}, {32 * a, 32 * a}, {1, 32 * a}, {1, 1}};
    ASSERT_EQ(mesh().uv().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh().uv()[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(mesh().uv()[i].y, expected[i].y, 1e-6f) << i;
    }
}

TEST_F(WaterTest, ABoardWithoutWaterGivesAnEmptyMesh) {
    MakeSurface();
    EXPECT_EQ(mesh().vertexCount(), 0);
}

// Each water square adds four vertices of its own. The 2 x 2 lake painted outside play leaves the
// count at 4 even after a step; returning to play brings 1 + 4 squares, or 20 vertices, with no
// step in between.
TEST_F(WaterTest, PaintReachesTheSurfaceAtTheNextEntryIntoPlayOnly) {
    board.Paint(5, 5, kWater);
    WaterMesh* water = MakeSurface();
    ASSERT_EQ(mesh().vertexCount(), 4);
    GameMode::instance().ChangeState(S::EditMode);
    board.world.Step();
    EXPECT_FALSE(water->sceneObject().activeSelf()) << "the surface is off outside play";
    Lake(10, 10, 11, 11);
    board.world.Step();
    EXPECT_EQ(mesh().vertexCount(), 4);
    GameMode::instance().ChangeState(S::PlayMode);
    EXPECT_TRUE(water->sceneObject().activeSelf());
    EXPECT_EQ(mesh().vertexCount(), 4 * 5);
}

// Being on water is not enough: square (10, 13) is water but has land at x = 9, and (0, 13) has
// the board's end beside it. Both must keep the effect off.
TEST_F(WaterTest, TheEffectPlaysInOpenWaterOnly) {
    struct Case {
        const char* name;
        Vector2 square; // global square whose centre the object stands on
        bool playing;
    };
    // A lake over squares 10..16 and a strip of water along the board's edge.
    Lake(10, 10, 16, 16);
    Lake(0, 10, 1, 16);
    const Case cases[] = {
        {"middle of the lake", {13, 13}, true},
        {"next to land", {10, 13}, false},
        {"on water at the board's edge", {0, 13}, false},
        {"on land", {5, 5}, false},
        {"back in the middle", {14, 12}, true},
        {"off the board", {-3, 13}, false},
    };
    engine::SceneObject* effect = engine::SceneObject::Create("Splash");
    // With its own start switched off, the system can only be playing because WaterFx started it.
    effect->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    engine::SceneObject* swimmer = engine::SceneObject::Create("Swimmer");
    auto* fx = swimmer->AddComponent<WaterFx>();
    fx->Fxs = effect;
    board.world.Step();
    ASSERT_NE(fx->fx(), nullptr);
    // The cases run in order on one object, so the effect has to stop on leaving open water and
    // start again on coming back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Square centres lie at the global index minus 16, so square 13 is at -3 and square 16 at
        // the origin.
        swimmer->transform().setPosition({c.square.x - 16.0f, 0.0f, c.square.y - 16.0f});
        board.world.Step();
        EXPECT_EQ(fx->fx()->isPlaying(), c.playing);
    }
    // Whatever the name suggests, squares off the board give false: x = 33 is one past the last
    // column and y = -1 is before the first row. Only the water square gives true.
    EXPECT_FALSE(WaterFx::IsWaterOrOut(IVector2(33, 12)));
    EXPECT_FALSE(WaterFx::IsWaterOrOut(IVector2(12, -1)));
    EXPECT_TRUE(WaterFx::IsWaterOrOut(IVector2(12, 12)));
}

TEST_F(WaterTest, ATemplateEffectIsCopiedUnderTheObject) {
    engine::SceneObject* effect = engine::SceneObject::Create("Splash template");
    effect->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    engine::SceneObject* swimmer = engine::SceneObject::Create("Swimmer");
    auto* fx = swimmer->AddComponent<WaterFx>();
    fx->Fxs = effect;
    // Set before the first step, because that step sets up the effect. With the flag on, fx() must
    // belong to a child of the swimmer.
    fx->isFxPrefab = true;
    board.world.Step();
    ASSERT_NE(fx->fx(), nullptr);
    EXPECT_EQ(fx->fx()->sceneObject().parentObject(), swimmer);
}

TEST_F(WaterTest, ScrollingMovesTheNamedTextureWhileTheRendererIsOn) {
    engine::SceneObject* object = engine::SceneObject::Create("Scroll");
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->setSharedMaterial(engine::Material::Create("Standard"));
    auto* scroll = object->AddComponent<ScrollingUVs>();
    // Rates are offsets per second, so one second should move the texture by about 0.5 and -0.25.
    // The tolerances leave room for the last frame.
    scroll->uvAnimationRate = {0.5f, -0.25f};
    board.world.StepSeconds(1.0);
    const auto material = renderer->materials()[0];
    const Vector2 moved = material->GetTextureOffset("_MainTex");
    EXPECT_NEAR(moved.x, scroll->uvOffset().x, 1e-6f);
    EXPECT_NEAR(moved.x, 0.5f, 0.02f);
    EXPECT_NEAR(moved.y, -0.25f, 0.01f);
    EXPECT_NE(renderer->sharedMaterials[0], nullptr);
    // With the renderer off, a further step must leave _MainTex at the offset read before, while
    // _BumpMap is still compared with the component's own offset.
    renderer->setEnabled(false);
    board.world.Step();
    EXPECT_EQ(material->GetTextureOffset("_MainTex"), moved);
    EXPECT_NEAR(material->GetTextureOffset("_BumpMap").x, scroll->uvOffset().x, 1e-6f);
}

// The renderer has one material, so index 2 does not exist. The component disables itself on the
// error, which is why three frames log it once.
TEST_F(WaterTest, ScrollingAMaterialTheRendererLacksIsAClearErrorOnce) {
    engine::SceneObject* object = engine::SceneObject::Create("Scroll");
    object->AddComponent<engine::MeshRenderer>()->setSharedMaterial(engine::Material::Create("Standard"));
    auto* scroll = object->AddComponent<ScrollingUVs>();
    scroll->materialIndex = 2;
    board.world.Step(3);
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, "has no material 2"), 1u);
    EXPECT_FALSE(scroll->enabled());
}

TEST(WaterNormalMap, NormalsPointUpAndTheMapRepeatsSeamlessly) {
    engine::testing::TestWorld world;
    const auto map = MakeWaterNormalMap(64);
    ASSERT_EQ(map->width(), 64);
    // Turns a colour channel from 0..1 back into a normal component from -1..1, so 0.5 becomes 0
    // and 1 stays 1.
    auto normal = [&](int x, int y) {
        const engine::Color c = map->GetPixel(x, y);
        return Vector3(c.r * 2 - 1, c.g * 2 - 1, c.b * 2 - 1);
    };
    // The largest change between horizontal neighbours inside the map is the yardstick for the
    // edges. If the step from pixel 63 back to pixel 0 is no bigger, apart from a small tolerance,
    // tiling shows no seam.
    float largestStep = 0.0f;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 63; ++x) largestStep = std::max(largestStep, glm::length(normal(x + 1, y) - normal(x, y)));
        EXPECT_GT(normal(0, y).z, 0.8f);
        EXPECT_NEAR(glm::length(normal(0, y)), 1.0f, 0.03f);
    }
    for (int y = 0; y < 64; ++y) {
        EXPECT_LE(glm::length(normal(0, y) - normal(63, y)), largestStep + 0.02f) << "wraps at row " << y;
        // Here y serves as the column index, comparing the top and bottom rows.
        EXPECT_LE(glm::length(normal(y, 0) - normal(y, 63)), largestStep + 0.02f) << "wraps at column " << y;
    }
}

} // namespace
