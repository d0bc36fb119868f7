// Ten minutes of game time in a full park (about a minute of wall time
// without a renderer): no animal on unsuitable ground, no two blocks on one
// square, none still for a minute beside a free square; the swimmers swim,
// the flamingos drink, every animal plays its idle variants. Labelled
// "soak": run with ./test soak, not by default.
#include "tests/game/agents/ParkLifeTest.h"

namespace Marrowick::Wildmere::testing {
namespace {

constexpr int kMinutes = 10;

TEST_F(ParkLifeTest, TenMinutesOfAFullParkKeepEveryAnimalOnItsGroundApartAndAlive) {
    BuildPark(3);
    ASSERT_FALSE(HasFatalFailure());
    StartWatching();
    Play(kMinutes * 60);
    ASSERT_FALSE(HasFatalFailure());
    bool swam = false;
    bool drank = false;
    for (const auto& [animal, watch] : watches) {
        const std::string name = animal->sceneObject().name();
        EXPECT_GT(watch.travelled, 20.0f) << name;
        EXPECT_GE(watch.played.size(), 4u) << name << ": walking, resting and two idle variants at least";
        if (name == "Crocodile" || name == "Hippopotamus") swam |= watch.swam;
        if (name == "Flamingo") drank |= watch.played.count("Drink") > 0;
    }
    EXPECT_TRUE(swam) << "a crocodile or a hippopotamus swam";
    EXPECT_TRUE(drank) << "a flamingo drank";
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
