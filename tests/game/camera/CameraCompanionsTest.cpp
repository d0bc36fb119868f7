/*
 * Checks the components that work beside the camera: the button helper, a collider switched by the
 * camera's quarter, a texture swapped by game mode, and the loading of all their fields from a
 * JSON template. The camera tests build a CameraRig and open it before they ask for turns. The
 * texture tests use a bare TestWorld and the GameMode singleton, which they put into PlayMode
 * before building anything, since its mode decides what the component shows first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/board/GameMode.h"
#include "game/camera/CameraManager.h"
#include "game/camera/DayCycleManager.h"
#include "game/camera/EnableOnlyOnRotation.h"
#include "game/camera/GUICameraHelper.h"
#include "game/camera/SwapTextureByGameState.h"
#include "tests/game/camera/CameraRig.h"

using namespace Marrowick::Wildmere;
using namespace Marrowick::Wildmere::testing;
using S = GameMode::States;

namespace {

struct CameraCompanionsTest : ::testing::Test {
    CameraRig rig;
};

TEST_F(CameraCompanionsTest, TheTurnButtonTurnsClockwiseAndTheLightButtonSwitches) {
    auto* helper = engine::SceneObject::Create("Buttons")->AddComponent<GUICameraHelper>();
    // Without a day/night manager the light button does nothing.
    rig.world.Step(1);
    // No expectation follows here: the check is that the call returns while the scene has no
    // DayCycleManager.
    helper->SwitchDayCycle();
    ASSERT_TRUE(rig.Open());

    // The quarter already reads 1 while the status is still Turning, so the index changes when a
    // turn starts, not when it ends. Code that needs the camera at rest must look at the status
    // too.
    helper->Rotation();
    EXPECT_EQ(rig.manager->st(), CameraManager::EStatus::Turning);
    EXPECT_EQ(rig.manager->rotation(), 1);

    auto* day = engine::SceneObject::Create("DayCycle")->AddComponent<DayCycleManager>();
    // No frame runs between creating the manager and this call, so the helper has to find it at
    // once and the mode has to change within the call.
    helper->SwitchDayCycle();
    EXPECT_EQ(day->currentMode(), DayCycleManager::Mode::DayToNight);
}

struct RotationTargetTest : ::testing::TestWithParam<int> {
    CameraRig rig;
};

// Five rounds visit quarters 0, 1, 2, 3 and 0 again, so the collider is seen going on and off for
// each target, and the wrap from 3 to 0 is covered.
TEST_P(RotationTargetTest, TheColliderIsOnOnlyAtItsQuarter) {
    const int target = GetParam();
    engine::SceneObject* gate = engine::SceneObject::Create("Gate");
    auto* collider = gate->AddComponent<engine::BoxCollider>();
    auto* watcher = gate->AddComponent<EnableOnlyOnRotation>();
    watcher->toEnable = collider;
    watcher->rotationTarget = target;
    ASSERT_TRUE(rig.Open());
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE("quarter " + std::to_string(rig.manager->rotation()));
        EXPECT_EQ(collider->enabled(), rig.manager->rotation() == target);
        rig.manager->TurnClockSide();
        ASSERT_TRUE(rig.Settle());
        // One more frame after the turn has ended lets the watcher react to the new quarter,
        // whichever of the two components updates first.
        rig.world.Step(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Quarters, RotationTargetTest, ::testing::Values(0, 1, 2, 3));

// --- Texture swap by mode ---

struct SwapTextureTest : ::testing::Test {
    void SetUp() override { GameMode::instance().ChangeState(S::PlayMode); }

    // The data is filled in before the frame is stepped, so the component finds its entries when
    // it first runs. The test keeps the very material given to the renderer, so top() sees a swap
    // only when it is written to that shared object.
    SwapTextureByGameState* Make(std::vector<SwapTextureByGameState::Datas> data) {
        engine::SceneObject* sign = engine::SceneObject::Create("Sign");
        auto* renderer = sign->AddComponent<engine::MeshRenderer>();
        material = std::make_shared<engine::Material>(nullptr);
        renderer->setSharedMaterial(material);
        auto* swap = sign->AddComponent<SwapTextureByGameState>();
        swap->data = std::move(data);
        world.Step(1);
        return swap;
    }
    std::shared_ptr<engine::Texture> top() const { return material->GetTexture("_TopMap"); }

    engine::testing::TestWorld world;
    std::shared_ptr<engine::Material> material;
    // The two textures have the same size and are told apart by pointer, so the comparisons check
    // which object is set, not its pixels.
    std::shared_ptr<engine::Texture2D> editTexture = std::make_shared<engine::Texture2D>(1, 1);
    std::shared_ptr<engine::Texture2D> playTexture = std::make_shared<engine::Texture2D>(1, 1);
};

TEST_F(SwapTextureTest, EachOfItsModesShowsItsTextureAndOtherModesKeepTheLast) {
    auto* swap = Make({{editTexture, S::EditMode}, {playTexture, S::PlayMode}});
    EXPECT_EQ(top(), playTexture);
    EXPECT_TRUE(swap->enabled());

    GameMode::instance().ChangeState(S::EditMode);
    EXPECT_EQ(top(), editTexture);
    EXPECT_TRUE(swap->enabled());

    // PaintMode has no entry: the component disables itself and leaves the last texture in place.
    GameMode::instance().ChangeState(S::PaintMode);
    EXPECT_EQ(top(), editTexture);
    EXPECT_FALSE(swap->enabled());

    // A disabled component still has to hear of mode changes, or it could not switch itself back
    // on here.
    GameMode::instance().ChangeState(S::PlayMode);
    EXPECT_EQ(top(), playTexture);
    EXPECT_TRUE(swap->enabled());
}

TEST_F(SwapTextureTest, AModeNamedTwiceUsesTheFirstEntryAndNoOtherMode) {
    auto* swap = Make({{playTexture, S::PlayMode}, {editTexture, S::PlayMode}});
    EXPECT_EQ(top(), playTexture);
    // The mask holds one bit per mode, and a mode listed twice must still give one bit. For mode
    // number 2, combining gives 4, while adding 4 twice would give 8, the bit of mode 3, and the
    // component would be enabled in the wrong mode.
    EXPECT_EQ(swap->state(), 1 << static_cast<int>(S::PlayMode));
    GameMode::instance().ChangeState(S::DrawingMode);
    EXPECT_FALSE(swap->enabled());
}

// --- Loading from data ---

TEST(CameraComponentsData, EveryFieldLoadsFromATemplate) {
    engine::testing::TestWorld world;
    GameMode::instance().ChangeState(S::PlayMode);
    std::ifstream file(std::string(WM_TEST_DATA_DIR) + "/camera/camera_rig.json");
    ASSERT_TRUE(file.good());
    engine::Prefab prefab{"camera/camera_rig", nlohmann::json::parse(file)};
    engine::SceneObject* rig = engine::Instantiate(prefab);
    ASSERT_NE(rig, nullptr);
    // A load can return an object and still have logged a problem, so the null check alone is not
    // enough.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);

    const auto* camera = rig->GetComponent<CameraManager>();
    ASSERT_NE(camera, nullptr);
    // References in the template must resolve to the children of this new instance, so addresses
    // are compared.
    EXPECT_EQ(camera->audioListener.get(), &rig->transform().Find("Listener")->sceneObject());
    ASSERT_EQ(camera->colliderGridDelimitor.size(), 4u);
    // The order of the list matters as well as its size, because the camera picks edges by index
    // for each quarter.
    EXPECT_EQ(camera->colliderGridDelimitor[2].get(), &rig->transform().Find("Edges/South")->sceneObject());
    EXPECT_FLOAT_EQ(camera->angularSpeed, 180.0f);
    // The first value is the size when zoomed out (zoom position 1), the second when zoomed in
    // (position 0).
    EXPECT_EQ(camera->cameraZoomLevel, (std::vector<float>{10.0f, 4.0f}));
    EXPECT_FLOAT_EQ(camera->zoomInitSpeed, 0.5f);
    EXPECT_FLOAT_EQ(camera->zoomSpeed, 1.0f);
    EXPECT_FLOAT_EQ(camera->zoomInit, 14.0f);
    EXPECT_FLOAT_EQ(camera->cameraOrientationX_Edit, 50.0f);
    EXPECT_FLOAT_EQ(camera->cameraOrientationX_Play, 25.0f);
    EXPECT_FLOAT_EQ(camera->cameraOrientationX_Speed, 40.0f);
    EXPECT_FLOAT_EQ(camera->cameraSpeedToEdge, 3.0f);
    EXPECT_NE(rig->GetComponent<GUICameraHelper>(), nullptr);

    const auto* day = rig->GetComponent<DayCycleManager>();
    ASSERT_NE(day, nullptr);
    EXPECT_FLOAT_EQ(day->transitionTime, 3.0f);
    EXPECT_FLOAT_EQ(day->skyboxNightAlpha, 0.4f);
    EXPECT_FLOAT_EQ(day->directionalByNight.intensity, 0.3f);
    EXPECT_FLOAT_EQ(day->directionalByNight.color.b, 0.8f);
    EXPECT_FLOAT_EQ(day->gloabalByDay.intensity, 0.9f);
    EXPECT_FLOAT_EQ(day->gradientUpNight.g, 0.2f);
    EXPECT_FLOAT_EQ(day->fxNight.b, 0.9f);
    EXPECT_EQ(day->currentMode(), DayCycleManager::Mode::Day);

    engine::SceneObject& gate = rig->transform().Find("Gate")->sceneObject();
    const auto* onRotation = gate.GetComponent<EnableOnlyOnRotation>();
    ASSERT_NE(onRotation, nullptr);
    EXPECT_EQ(onRotation->toEnable.get(), gate.GetComponent<engine::BoxCollider>());
    EXPECT_EQ(onRotation->rotationTarget, 2);

    const auto* swap = rig->transform().Find("Sign")->sceneObject().GetComponent<SwapTextureByGameState>();
    ASSERT_NE(swap, nullptr);
    // This assertion ends the test on a wrong size, which keeps the indexing below within range.
    ASSERT_EQ(swap->data.size(), 2u);
    EXPECT_EQ(swap->data[0].link, S::EditMode);
    EXPECT_EQ(swap->data[1].link, S::PlayMode);
}

} // namespace
