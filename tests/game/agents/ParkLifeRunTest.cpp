// A minute of a full park: the animals keep to their ground and apart, and
// every one of them gets somewhere. The ten-minute run is the soak test's.
#include "tests/game/agents/ParkLifeTest.h"

namespace Marrowick::Wildmere::testing {
namespace {

TEST_F(ParkLifeTest, AMinuteOfAFullParkKeepsEveryAnimalOnItsGroundApartAndMoving) {
    BuildPark(2);
    ASSERT_FALSE(HasFatalFailure());
    StartWatching();
    Play(60);
    for (const auto& [animal, watch] : watches) EXPECT_GT(watch.travelled, 1.0f) << animal->sceneObject().name();
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
