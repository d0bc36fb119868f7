// The game's dump sections in a scene without the board, the camera or the
// day/night manager: those keys are left out, the mode is always there.
#include <gtest/gtest.h>

#include "engine/app/StateDump.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/board/GameMode.h"
#include "game/services/GameStateDump.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

class GameStateDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameMode::instance().ChangeState(GameMode::States::EditMode);
        engine::StateDump::ClearSections();
        GameStateDump::Register();
    }
    void TearDown() override { engine::StateDump::ClearSections(); }
    engine::testing::TestWorld world;
};

TEST_F(GameStateDumpTest, LeavesOutWhatTheSceneLacks) {
    // A main camera without the board camera has no camera section.
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->AddComponent<engine::Camera>();
    world.Step();
    const nlohmann::json dump = engine::StateDump::Build();
    EXPECT_EQ(dump["mode"], "EditMode");
    for (const char* absent : {"light", "camera", "paints", "objects"}) EXPECT_FALSE(dump.contains(absent)) << absent;
}

} // namespace
} // namespace Marrowick::Wildmere::testing
