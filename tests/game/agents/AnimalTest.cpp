/*
 * Tests animal behaviour from plain arithmetic up to whole walks on a board. The first cases call
 * static helpers of IABase for directions, block centres and weighted choice, without placing an
 * animal. The board tests share one path: build a template in code, place it, enter play mode,
 * step the world, then compare the animal's node id with the park's records and the navigation
 * map. Placement comes before EnterPlay, because the animals are taken off the park to walk and
 * are put back on it when they stop. The last tests cover heat maps, a vehicle that depends on its
 * passengers, and blocks at the board's edge.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Random.h"
#include "game/agents/IABase.h"
#include "game/agents/IAEntity.h"
#include "game/agents/IAManager.h"
#include "game/agents/IATrigger.h"
#include "game/agents/ICharacterHolder.h"
#include "game/navigation/BaseAgent.h"
#include "game/navigation/MapGenerator.h"
#include "tests/game/agents/AnimalBoardTest.h"

namespace Marrowick::Wildmere::testing {
namespace {

using D = Directions;

// The target is measured from the fixed start (1, 5, 1) used in the test.
struct DirectionCase {
    std::string name;
    engine::Vector3 to;
    D expected;
};

class AnimalDirection : public ::testing::TestWithParam<DirectionCase> {};

TEST_P(AnimalDirection, ComesFromTheSignsOfTheDisplacement) {
    // The start is at height 5 and the targets at height 0, so a result that depended on y would
    // break the "Same" case. East is +x and north is -z: going to (2, 0, 0) gives dx = 1 and dz =
    // -1, hence NORTH_EAST.
    EXPECT_EQ(IABase::GetDirection({1, 5, 1}, GetParam().to), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Animal, AnimalDirection,
                         ::testing::Values(DirectionCase{"Same", {1, 0, 1}, D::NONE},
                                           DirectionCase{"East", {2, 0, 1}, D::EAST},
                                           DirectionCase{"West", {0, 0, 1}, D::WEST},
                                           DirectionCase{"North", {1, 0, 0}, D::NORTH},
                                           DirectionCase{"SouthWest", {0, 0, 2}, D::SOUTH_WEST},
                                           DirectionCase{"NorthEast", {2, 0, 0}, D::NORTH_EAST}),
                         [](const auto& info) { return info.param.name; });

// The square is a position inside the tile and may be fractional for even sizes. A tile is three
// squares wide, so tile (2, 3) with square (1, 2) is global square (2*3+1, 3*3+2) = (7, 11).
struct BlockCase {
    std::string name;
    IVector2 tile;
    engine::Vector2 square;
    int size;
    GlobalSquare centre; // the node centred SetOccupation spreads from
};

class AnimalBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(AnimalBlock, CentreNodeMatchesTheFootprint) {
    const BlockCase& c = GetParam();
    // Even blocks are centred between squares and take the higher one: tile (1, 0) with (1.5, 2.5)
    // gives (4.5, 2.5), so the centre node is (5, 3).
    EXPECT_EQ(IABase::GetIDFromPosTile(c.tile, c.square, c.size), Board::NodeOf(c.centre).value);
    // The way back from id to position must return the same centre, since other tests here rely on
    // it to locate an animal.
    EXPECT_EQ(IABase::GetPosFromID(Board::NodeOf(c.centre).value), (IVector2{c.centre.x, c.centre.y}));
}

// A 2-block centred at 0.5 covers squares 0 and 1, so its centred block
// (offsets -1 and 0) spreads from square 1.
INSTANTIATE_TEST_SUITE_P(Animal, AnimalBlock,
                         ::testing::Values(BlockCase{"One", {2, 3}, {1, 2}, 1, {7, 11}},
                                           BlockCase{"TwoAtHalf", {0, 0}, {0.5f, 0.5f}, 2, {1, 1}},
                                           BlockCase{"TwoAtOneAndAHalf", {1, 0}, {1.5f, 2.5f}, 2, {5, 3}},
                                           BlockCase{"Three", {4, 4}, {1, 1}, 3, {13, 13}}),
                         [](const auto& info) { return info.param.name; });

// The weights add up to 4, so the expected shares are 1/4, 1/4 and 2/4. Over 4000 draws the
// standard deviation of a share is below 0.01, which leaves the 0.05 tolerance ample room for
// chance.
TEST(AnimalChoice, WeightsOneOneTwoPickTheLastAboutHalfTheTime) {
    engine::testing::TestWorld world;
    std::vector<DataEnum_Animation_RandomDelayed> animations(3);
    animations[0].delay = 1;
    animations[1].delay = 1;
    animations[2].delay = 2;
    std::map<int, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[IABase::SelectAnimation(animations)];
    EXPECT_NEAR(counts[2] / 4000.0, 0.5, 0.05);
    EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.05);
    // With nothing to choose from the result is -1, which a caller must not use as an index.
    EXPECT_EQ(IABase::SelectAnimation(std::vector<DataEnum_Animation_RandomDelayed>{}), -1);
}

// --- Animals on a board ---

TEST_F(AnimalBoardTest, AnimalsWanderOnTheirGroundAndNeverShareASquare) {
    // A lake in the middle: the zebra must stay out of it, the crocodile may swim.
    std::vector<GlobalSquare> lake;
    // Covers squares 12 to 19 on both axes, 64 in all.
    for (int x = 12; x < 20; ++x)
        for (int y = 12; y < 20; ++y) lake.push_back({x, y});
    ASSERT_TRUE(Do(Stroke(lake, 7)).ok());
    // The three blocks start on dry land without touching: the zebra on (10, 10), the lion on x 9
    // to 10 and y 12 to 13, the crocodile on x 13 to 14 and y 10 to 11.
    ASSERT_TRUE(Place(Animal("Zebra", 1, "Ground", false, true), {3, 3}, {1, 1}).ok());
    ASSERT_TRUE(Place(Animal("Lion", 2, "Ground", false, true), {3, 4}, {0.5f, 0.5f}).ok());
    ASSERT_TRUE(Place(Animal("Crocodile", 2, "GroundAndWater", true, true), {4, 3}, {1.5f, 1.5f}).ok());
    EnterPlay();
    // Keyed by object name, which works because the three templates have different names.
    std::map<std::string, int> start;
    for (IABase* animal : Animals()) {
        ASSERT_TRUE(animal->running());
        start[animal->sceneObject().name()] = animal->nodeId();
    }
    for (int second = 0; second < 20; ++second) {
        world.Step(60);
        ExpectAnimalsApart("second " + std::to_string(second));
    }
    for (IABase* animal : Animals()) EXPECT_NE(animal->nodeId(), start[animal->sceneObject().name()]);
}

TEST_F(AnimalBoardTest, LeavingPlayPutsEachAnimalBackOnTheParkWhereItStands) {
    ASSERT_TRUE(Place(Animal("Zebra", 1, "Ground", false, true), {5, 5}, {1, 1}).ok());
    // Read straight after placing, while the zebra is still the last object added.
    const ObjectId id = LastId();
    EnterPlay();
    world.Step(240);
    IABase* zebra = Animals().front();
    LeavePlay();
    EXPECT_FALSE(zebra->running());
    const PlacedObject* record = park().Find(id);
    ASSERT_NE(record, nullptr);
    const IVector2 square = IABase::GetPosFromID(zebra->nodeId());
    // The record keeps a tile and a square within it, so both are joined into a global square
    // before the comparison. The casts lose nothing for a one-square animal, whose position is a
    // whole square.
    EXPECT_EQ(Board::ToGlobal(record->tile, {static_cast<int>(record->square.x), static_cast<int>(record->square.y)}),
              (GlobalSquare{square.x, square.y}));
    EXPECT_EQ(park().OccupantAt({square.x, square.y}, 0), id);
    EXPECT_FALSE(generator->IsWalking(id));
    // The next play mode starts from there.
    EnterPlay();
    EXPECT_TRUE(zebra->running());
    ExpectAnimalsApart("second play");
}

TEST_F(AnimalBoardTest, ATouchPausesTheWalkUntilTheReactionHasPassed) {
    ASSERT_TRUE(Place(Animal("Zebra", 1, "Ground", false, true), {5, 5}, {1, 1}).ok());
    EnterPlay();
    IABase* zebra = Animals().front();
    // The template made in code names no touch trigger, so the test supplies both the object and
    // the trigger name.
    zebra->touchTrigger.item = &zebra->sceneObject();
    zebra->touchTrigger.trigger = "Touch";
    world.Step(30);
    zebra->TriggerTouch();
    EXPECT_TRUE(zebra->touch);
    EXPECT_EQ(zebra->GetComponent<BaseAgent>()->State(), Tools::PathState::PAUSED);
    world.Step(3); // without an animation controller the reaction lasts no time
    EXPECT_FALSE(zebra->touch);
}

TEST_F(AnimalBoardTest, InterestPointsFillTheHeatMapOfTheirKind) {
    auto* point = engine::SceneObject::Create("Pond")->AddComponent<IAEntity>();
    point->attractivness = 9;
    world.Step();
    IAManager& manager = IAManager::instance();
    // The test itself has not registered the point before this call, yet the answer is false; the
    // point's value still reaches the heat map below.
    EXPECT_FALSE(manager.RegisterIA(point));
    manager.ProvideMap(generator->map);
    HeatMap* heat = manager.heatmap(EntityType::None);
    ASSERT_NE(heat, nullptr);
    EXPECT_EQ(heat->size(), Board::SquareCount());
    // The point is given no position, and its value is expected at square (16, 16).
    EXPECT_EQ((*heat)[Board::NodeOf({16, 16}).value]->attractivness, 9);
    engine::Object::Destroy(&point->sceneObject());
    // The step lets the destruction go through before the manager's list is read.
    world.Step();
    EXPECT_TRUE(manager.instances().empty());
}

// A vehicle's seats as a plain count.
struct Seats : engine::Behaviour, ICharacterHolder {
    int held = 0;
    int HeldCharacterCount() const override { return held; }
};

TEST_F(AnimalBoardTest, ATriggeredVehicleDrivesOnlyWhileItCarriesSomeone) {
    ASSERT_TRUE(Place(Animal("Car", 1, "Ground", false, true, "IATrigger"), {5, 5}, {1, 1}).ok());
    EnterPlay();
    auto* car = engine::SceneObject::FindObjectOfType<IATrigger>();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->running()) << "play mode alone does not start it";
    // Someone must be aboard before the vehicle is started and stepped, because it stops as soon
    // as the count is zero.
    auto* seats = car->sceneObject().AddComponent<Seats>();
    seats->held = 1;
    car->TriggerStart();
    world.Step(120);
    EXPECT_TRUE(car->running());
    seats->held = 0;
    world.Step(10);
    EXPECT_FALSE(car->running());
    // An occupant id of 0 means a free square, so any other value shows that the car is recorded
    // on the park again.
    EXPECT_NE(park().OccupantAt({IABase::GetPosFromID(car->nodeId()).x, IABase::GetPosFromID(car->nodeId()).y}, 0), 0u)
        << "back on the park where it stopped";
}

TEST_F(AnimalBoardTest, BlocksAtTheBoardEdgeStayInTheirColumn) {
    ASSERT_TRUE(Place(Animal("Lion", 2, "Ground", false, true), {0, 0}, {0.5f, 0.5f}).ok());
    world.Step();
    IABase* lion = Animals().front();
    // The block of two spreads over offsets -1 and 0, that is x 4 to 5 and y -1 to 0. Row -1 is
    // off the board: stepping back one id from (5, 0) or (4, 0) would land on the end of the
    // column before, (4, 32) or (3, 32), which must stay free.
    lion->SetOccupation(Board::NodeOf({5, 0}).value, 2, true, true);
    EXPECT_TRUE(generator->map->node(Board::NodeOf({5, 0}).value)->rule().occupied);
    EXPECT_TRUE(generator->map->node(Board::NodeOf({4, 0}).value)->rule().occupied);
    EXPECT_FALSE(generator->map->node(Board::NodeOf({3, 32}).value)->rule().occupied);
    EXPECT_FALSE(generator->map->node(Board::NodeOf({4, 32}).value)->rule().occupied);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
