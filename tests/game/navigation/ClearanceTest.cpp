/*
 * Checks node clearances: for each ground capability, the side of the largest square block, with
 * the node at its north-west corner, whose squares are free and suit that capability, capped by a
 * limit. The first tests compare single nodes with values worked out by hand. The next ones check
 * positions, links and occupancy of generated boards. The last group changes occupancy on a live
 * map and compares the result with a grid recomputed from scratch, so an incremental update has to
 * give exactly what a full rebuild gives.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/navigation/Distance.h"
#include "tests/game/navigation/NavBoard.h"

namespace {

using namespace nav_test;
using C = Clearances;

// Clearances count squares along a block's side. ClearancesOf reports -1 for a capability without
// an entry, so an expected 0 also demands that the entry exists.
struct SquareCase {
    // Becomes part of the gtest name, so it may hold just letters, digits and underscores and must
    // be unique in its suite.
    std::string name;
    int x, y;
    C expected; // Ground, Water, GroundAndWater
};

class EmptyBoardClearance : public ::testing::TestWithParam<SquareCase> {};

// With nothing in the way the Ground value is min(3, 33 - x, 33 - y), as a block may not hang over
// the east or south edge. Square (31, 5) gives min(3, 2, 28) = 2.
TEST_P(EmptyBoardClearance, FollowsTheDistanceToTheEastAndSouthEdges) {
    const auto map = BuildMap(NoSquares());
    EXPECT_EQ(ClearancesOf(*map->node(Id(GetParam().x, GetParam().y))), GetParam().expected);
}

// The board is dry, so Water is 0 in each row and GroundAndWater equals Ground.
INSTANTIATE_TEST_SUITE_P(Nav, EmptyBoardClearance,
                         ::testing::Values(SquareCase{"Corner", 0, 0, {3, 0, 3}}, SquareCase{"Middle", 16, 16, {3, 0, 3}},
                                           SquareCase{"LastColumn", 32, 5, {1, 0, 1}},
                                           SquareCase{"LastRow", 5, 32, {1, 0, 1}},
                                           SquareCase{"SecondToLastColumn", 31, 5, {2, 0, 2}},
                                           SquareCase{"SecondToLastRow", 5, 31, {2, 0, 2}},
                                           SquareCase{"SouthEastCorner", 32, 32, {1, 0, 1}}),
                         [](const auto& info) { return info.param.name; });

struct LayoutCase {
    std::string name;
    // Squares as (x, y) pairs. Water decides which capabilities a square suits, while occupancy
    // rules it out for all three.
    std::vector<std::pair<int, int>> water, occupied;
    int x, y;
    C expected;
};

class LayoutClearance : public ::testing::TestWithParam<LayoutCase> {};

// Turns the two lists into masks indexed by node id, builds the map from them and reads the one
// node under test.
TEST_P(LayoutClearance, IsTheLargestFreeSuitableBlock) {
    Mask water = NoSquares(), occupied = NoSquares();
    for (auto [x, y] : GetParam().water) water[static_cast<std::size_t>(Id(x, y))] = true;
    for (auto [x, y] : GetParam().occupied) occupied[static_cast<std::size_t>(Id(x, y))] = true;
    const auto map = BuildMap(water, occupied);
    EXPECT_EQ(ClearancesOf(*map->node(Id(GetParam().x, GetParam().y))), GetParam().expected);
}

// EastNeighbourWater: the 2 x 2 block at (10, 10) takes in the water at (11, 10), so Ground stops
// at 1, Water is 0 because the node itself is land, and GroundAndWater ignores the difference and
// reaches 3. TwoWestOfOccupied: the 2 x 2 block covers columns 10 and 11 and is free, but the 3 x
// 3 block reaches column 12, which leaves 2.
INSTANTIATE_TEST_SUITE_P(
    Nav, LayoutClearance,
    ::testing::Values(LayoutCase{"EastNeighbourWater", {{11, 10}}, {}, 10, 10, {1, 0, 3}},
                      LayoutCase{"WaterSquare", {{11, 10}}, {}, 11, 10, {0, 1, 3}},
                      LayoutCase{"WaterPool", {{11, 10}, {12, 10}, {11, 11}, {12, 11}, {13, 10}, {13, 11}, {11, 12}, {12, 12}, {13, 12}},
                                 {}, 11, 10, {0, 3, 3}},
                      LayoutCase{"OwnSquareOccupied", {}, {{10, 10}}, 10, 10, {0, 0, 0}},
                      LayoutCase{"EastNeighbourOccupied", {}, {{11, 10}}, 10, 10, {1, 0, 1}},
                      LayoutCase{"TwoWestOfOccupied", {}, {{12, 10}}, 10, 10, {2, 0, 2}},
                      LayoutCase{"SouthEastOccupied", {}, {{11, 11}}, 10, 10, {1, 0, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(NavGraph, WaterSquaresLieHalfAUnitLowerAtTheirSquareCentres) {
    Mask water = NoSquares();
    water[static_cast<std::size_t>(Id(4, 7))] = true;
    const auto map = BuildMap(water);
    // Square centres lie one unit apart from -16, with board y running along world z: x = -16 + 4
    // = -12 and z = -16 + 7 = -9.
    EXPECT_EQ(map->node(Id(4, 7))->position(), (engine::Vector3{-12.0f, -0.5f, -9.0f}));
    EXPECT_EQ(map->node(Id(0, 0))->position(), (engine::Vector3{-16.0f, 0.0f, -16.0f}));
    EXPECT_EQ(map->node(Id(4, 7))->rule().capability, RuleGroundCapability::Water);
    EXPECT_FLOAT_EQ(map->node(Id(4, 7))->rule().influence, 0.5f);
}

// The order of the links is part of what is tested, so the ids are compared as a sequence and not
// as a set. A corner such as (0, 0) has just its east, south and south-east neighbours, hence 3.
TEST(NavGraph, NeighboursComeEastWestSouthNorthThenDiagonals) {
    const auto map = BuildMap(NoSquares());
    const Connection& node = *map->node(Id(5, 5));
    const std::vector<int> expected{Id(6, 5), Id(4, 5), Id(5, 6), Id(5, 4), Id(6, 6), Id(4, 4), Id(6, 4), Id(4, 6)};
    std::vector<int> ids;
    for (int i = 0; i < node.count(); ++i) ids.push_back(node[i]->id());
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(map->node(Id(0, 0))->count(), 3);
    EXPECT_EQ(map->CountCell(), Board::SquareCount());
    EXPECT_EQ(map->width(), Side());
    EXPECT_EQ(map->height(), Side());
}

// Each link's length is the straight-line distance between the two square
// centres to the last bit, on a board centred on the origin and on one far
// away, where the steps between squares round differently.
TEST(NavGraph, EveryLinkMeasuresTheDistanceBetweenItsSquares) {
    std::mt19937 rng(9);
    const ParkModel park = ParkWithWater(RandomWater(rng, 25));
    // ASSERT_EQ compares the floats exactly, with no tolerance, so the stored length has to come
    // out bit for bit as Distance computes it from the final positions.
    for (const engine::Vector3& first : {kFirstTile, engine::Vector3{1000.3f, 0.7f, -2000.1f}}) {
        const ConnectionGrid grid = MapGenerator::GenerateMap(park, first, 3);
        for (int x = 0; x < Side(); ++x)
            for (int y = 0; y < Side(); ++y) {
                const Connection& node = grid.at(x, y);
                for (int i = 0; i < node.count(); ++i)
                    ASSERT_EQ(node.links()[static_cast<std::size_t>(i)].length,
                              Tools::Distance(node.position(), node[i]->position()))
                        << "node (" << x << ", " << y << ") link " << i << " first tile x " << first.x;
            }
    }
}

TEST(NavGraph, OccupancyComesFromLevelZeroOfTheParkModel) {
    ParkModel park;
    PlacedObject object;
    // A tile is 3 squares wide, so tile (2, 3) with square (1, 1) is board square (2 * 3 + 1, 3 *
    // 3 + 1) = (7, 10).
    object.tile = {2, 3};
    object.square = {1, 1};
    object.footprint.flags = {true};
    park.Add(park.nextId(), object);
    const ConnectionGrid grid = MapGenerator::GenerateMap(park, kFirstTile, 3);
    EXPECT_TRUE(grid.at(7, 10).rule().occupied);
    EXPECT_EQ(ClearancesOf(grid.at(7, 10)), (C{0, 0, 0}));
    // The western neighbour is free itself, but its 2 x 2 block takes in (7, 10).
    EXPECT_EQ(ClearancesOf(grid.at(6, 10)), (C{1, 0, 1}));
    EXPECT_FALSE(grid.at(6, 10).rule().occupied);
}

// The build's sweep and the square-by-square block search agree on random
// lakes and random standing objects, for every cap.
TEST(NavGraph, TheBuildSweepGivesTheBlockSearchsClearances) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pos(0, Side() - 1);
    for (int limit : {1, 2, 3, 5}) {
        ParkModel park = ParkWithWater(RandomWater(rng, 15));
        for (int i = 0; i < 40; ++i) {
            PlacedObject object;
            const GlobalSquare g{pos(rng), pos(rng)};
            // Skips a square that already holds an object, so a board ends up with at most 40 of
            // them.
            if (park.OccupantAt(g, 0) != 0) continue;
            object.tile = Board::TileOf(g);
            const SquareCoord sq = Board::SquareOf(g);
            object.square = {static_cast<float>(sq.x), static_cast<float>(sq.y)};
            object.footprint.flags = {true};
            park.Add(park.nextId(), object);
        }
        ConnectionGrid grid = MapGenerator::GenerateMap(park, kFirstTile, limit);
        // The sweep's results must be copied out first: SetClearance below writes into the same
        // grid, and without the copy the values would be compared with themselves.
        std::vector<Clearances> swept;
        for (int x = 0; x < Side(); ++x)
            for (int y = 0; y < Side(); ++y) swept.push_back(ClearancesOf(grid.at(x, y)));
        std::size_t i = 0;
        for (int x = 0; x < Side(); ++x)
            for (int y = 0; y < Side(); ++y) {
                for (RuleGroundCapability c : kCapabilities) MapGenerator::SetClearance(grid, x, y, c, limit);
                // swept was filled in the same x, then y order, so one running index pairs the
                // entries.
                ASSERT_EQ(ClearancesOf(grid.at(x, y)), swept[i++])
                    << "limit " << limit << " node (" << x << ", " << y << ")";
            }
    }
}

// --- Incremental updates ---

class IncrementalMap {
public:
    explicit IncrementalMap(const Mask& water, int limit = 3)
        : water_(water), occupied_(NoSquares()), limit_(limit), map_(BuildMap(water, occupied_, limit)),
          fresh_(BuildGrid(water, occupied_, limit)) {}

    // The node's flag is set before UpdateClearance runs, the order in which the map expects to
    // learn of a change, and occupied_ records the same state for the next rebuild.
    void Set(int x, int y, bool occupied) {
        occupied_[static_cast<std::size_t>(Id(x, y))] = occupied;
        map_->node(Id(x, y))->rule().occupied = occupied;
        map_->UpdateClearance(Id(x, y), occupied);
    }
    // Changes the squares one at a time, so the map passes through partly occupied states. The
    // whole block must lie on the board, as nothing here clips it.
    void Block(int x0, int y0, int size, bool occupied) {
        for (int x = x0; x < x0 + size; ++x)
            for (int y = y0; y < y0 + size; ++y) Set(x, y, occupied);
    }
    C At(int x, int y) const { return ClearancesOf(*map_->node(Id(x, y))); }
    /// The first node whose clearances differ from a fresh build's, as text; empty when none.
    std::string FirstDifference() {
        // fresh_ knows nothing of the changes made since the last comparison until this call hands
        // it occupied_.
        Rebuild(fresh_, occupied_, limit_);
        for (int x = 0; x < Side(); ++x)
            for (int y = 0; y < Side(); ++y)
                if (At(x, y) != ClearancesOf(fresh_.at(x, y)))
                    return "node (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return {};
    }

private:
    // Members are initialised in the order declared here, and map_ and fresh_ are built from
    // occupied_, so it has to stay ahead of them.
    Mask water_, occupied_;
    int limit_;
    std::shared_ptr<Map> map_;
    ConnectionGrid fresh_;
};

// Blocks grow east and south, so a change reaches nodes to the west and north. (8, 8) keeps 2
// because its 2 x 2 block ends at (9, 9), while (11, 11) starts beyond the change and keeps 3.
TEST(NavUpdate, OccupyingZeroesTheNodeAndLowersWhatDependsOnIt) {
    IncrementalMap map(NoSquares());
    map.Set(10, 10, true);
    EXPECT_EQ(map.At(10, 10), (C{0, 0, 0}));
    EXPECT_EQ(map.At(9, 10), (C{1, 0, 1}));
    EXPECT_EQ(map.At(9, 9), (C{1, 0, 1}));
    EXPECT_EQ(map.At(8, 8), (C{2, 0, 2}));
    EXPECT_EQ(map.At(11, 11), (C{3, 0, 3}));
    EXPECT_EQ(map.FirstDifference(), "");
}

TEST(NavUpdate, FreeingAnEdgeNodeGivesOneWhereItsGroundSuits) {
    IncrementalMap map(NoSquares());
    map.Set(32, 4, true);
    map.Set(32, 4, false);
    EXPECT_EQ(map.At(32, 4), (C{1, 0, 1}));
    EXPECT_EQ(map.FirstDifference(), "");
}

// The cases the plain depth-first update gets wrong.
TEST(NavUpdate, AWaterSquareStoodOnAndLeftKeepsNoGroundClearance) {
    Mask water = NoSquares();
    water[static_cast<std::size_t>(Id(12, 12))] = true;
    IncrementalMap map(water);
    map.Set(12, 12, true);
    map.Set(12, 12, false);
    // The square is water again once freed: Ground 0, Water 1 as its neighbours are land, and
    // GroundAndWater 3.
    EXPECT_EQ(map.At(12, 12), (C{0, 1, 3}));
    EXPECT_EQ(map.FirstDifference(), "");
}

TEST(NavUpdate, AGroundChangeDoesNotHideTheOtherCapabilities) {
    IncrementalMap map(NoSquares());
    map.Set(10, 10, true);
    // Index 2 is GroundAndWater, which has to drop along with Ground.
    EXPECT_EQ(map.At(9, 10)[2], 1);
    EXPECT_EQ(map.At(10, 9)[2], 1);
    EXPECT_EQ(map.FirstDifference(), "");
}

TEST(NavUpdate, AFreedBlockGetsItsFullClearanceBack) {
    IncrementalMap map(NoSquares());
    map.Block(10, 10, 3, true);
    // (10, 10) is freed first, while the other eight squares are still occupied, so its clearance
    // has to rise again as they are freed after it.
    map.Block(10, 10, 3, false);
    EXPECT_EQ(map.At(11, 11), (C{3, 0, 3}));
    EXPECT_EQ(map.At(10, 10), (C{3, 0, 3}));
    EXPECT_EQ(map.FirstDifference(), "");
}

TEST(NavUpdate, ALimitOfTwoCapsTheUpdate) {
    IncrementalMap map(NoSquares(), 2);
    map.Block(5, 5, 2, true);
    map.Block(5, 5, 2, false);
    // Open land would allow more than 2 here, so the limit is what holds the value down.
    EXPECT_EQ(map.At(5, 5), (C{2, 0, 2}));
    EXPECT_EQ(map.FirstDifference(), "");
}

// Blocks of 1..3 squares come and go at random over random lakes, as animals
// walk; after every change the map must equal a fresh build.
TEST(NavUpdate, LongRandomSequencesAlwaysMatchAFreshBuild) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        IncrementalMap map(RandomWater(rng, 12));
        std::uniform_int_distribution<int> pos(0, Side() - 1), size(1, 3), coin(0, 1);
        for (int step = 0; step < 200; ++step) {
            const int s = size(rng);
            // The size is drawn first because it bounds the corner: for s = 3 the start is at most
            // 30, and the block ends at square 32. Blocks may overlap earlier ones, so a square is
            // at times set to the state it already has.
            map.Block(std::min(pos(rng), Side() - s), std::min(pos(rng), Side() - s), s, coin(rng) == 1);
            const std::string difference = map.FirstDifference();
            ASSERT_EQ(difference, "") << "seed " << seed << " step " << step;
        }
    }
}

} // namespace
