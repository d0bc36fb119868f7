// The board check at scene load: a scene whose board lacks the ground or the
// water paint is reported naming its file, and the scene still runs.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/SceneFiles.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "game/board/GameMode.h"
#include "game/board/Grid.h"
#include "game/ui/BoardSceneCheck.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

const std::string kFolder = std::string(WM_TEST_DATA_DIR) + "/scene";
constexpr const char* kNeeds = ": Grid.textureMap needs entries 0 (ground) and 7 (water)";

struct CheckCase {
    const char* scene;
    bool reported;
};

class BoardSceneCheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    void SetUp() override {
        engine::Input::Reset();
        GameMode::instance().ChangeState(GameMode::States::PlayMode);
        engine::SceneFiles::Install(kFolder);
        BoardSceneCheck::Install();
    }
    engine::testing::TestWorld world;
};

TEST_P(BoardSceneCheckTest, ReportsAMissingGroundOrWaterPaintNamingTheFile) {
    const CheckCase& c = GetParam();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene));
    world.Step(3); // the tiles paint their starting ground: no crash without paints
    ASSERT_NE(Grid::instance(), nullptr);
    const std::string message = kFolder + "/" + c.scene + ".json" + kNeeds;
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error, message), c.reported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BoardSceneCheckTest,
                         ::testing::Values(CheckCase{"NoWater", true}, CheckCase{"NoPaints", true},
                                           CheckCase{"EightPaints", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(BoardSceneCheckSource, NamesTheSceneWhenItHasNoFile) {
    engine::testing::TestWorld world;
    engine::SceneFiles::Install(kFolder);
    EXPECT_EQ(BoardSceneCheck::SourceOf("NoWater"), kFolder + "/NoWater.json");
    EXPECT_EQ(BoardSceneCheck::SourceOf("Built"), "scene 'Built'");
}

} // namespace
} // namespace Marrowick::Wildmere::testing
