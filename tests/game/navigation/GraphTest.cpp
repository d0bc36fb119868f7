/*
 * Tests the navigation graph from its parts up to its text interface. Plain nodes and board nodes
 * are linked, indexed and asked whether they admit a rule; maps are filled level by level and
 * searched for the nearest node; weights and heat maps are changed and read back. The last tests
 * run the JSON documents that list a board's nodes and a route. Failures matter as much as results
 * here: several tests fix the exception type, and some the exact message.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "game/navigation/BaseConnection.h"
#include "game/navigation/BaseMap.h"
#include "game/navigation/CheckRule.h"
#include "game/navigation/Connection.h"
#include "game/navigation/HeatMap.h"
#include "game/navigation/NavigationVerbs.h"
#include "tests/game/navigation/NavBoard.h"

namespace {

using namespace nav_test;
using Tools::BaseConnection;

// A map whose levels can be filled directly.
class TestMap : public Tools::BaseMap {
public:
    // Opens the first level when the map has none; on later calls the nodes join whichever level
    // is on top.
    void AddNodes(std::vector<std::unique_ptr<Tools::IConnection>> nodes) {
        if (LevelCount() == 0) AddLevel();
        for (auto& n : nodes) AddToTopLevel(std::move(n));
    }
};

// Makes plain nodes without links from (id, position) pairs, keeping the list's order, and hands
// their ownership to the caller.
std::vector<std::unique_ptr<Tools::IConnection>> Nodes(std::vector<std::pair<int, engine::Vector3>> list) {
    std::vector<std::unique_ptr<Tools::IConnection>> nodes;
    for (auto& [id, p] : list) nodes.push_back(std::make_unique<BaseConnection>(id, p));
    return nodes;
}

TEST(NavGraph, ANeighbourIsAddedOnceAndIndexedInRange) {
    BaseConnection a(0, {0, 0, 0}), b(1, {1, 0, 0});
    a.AddConnection(&b);
    a.AddConnection(&b);
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(a[0], &b);
    // Indexing is checked at both ends, as the index is signed and -1 must not wrap round to a
    // valid place.
    EXPECT_THROW(a[1], std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    // A plain node accepts a missing rule, whereas a board node throws on one.
    EXPECT_TRUE(a.CheckRules(nullptr));
    EXPECT_EQ(a.weight(), 0.0f);
}

TEST(NavGraph, ABoardNodeTakesEightNeighboursAndMeasuresEach) {
    Connection centre(0, {0, 0, 0});
    std::vector<std::unique_ptr<Connection>> around;
    // All nine neighbours share one position, 3 and 4 units off along the axes, so each link
    // measures sqrt(9 + 16) = 5.
    for (int i = 1; i <= 9; ++i) around.push_back(std::make_unique<Connection>(i, engine::Vector3{3, 0, 4}));
    for (int i = 0; i < 8; ++i) centre.AddConnection(around[static_cast<std::size_t>(i)].get());
    // The node is full by now, yet a neighbour it already has is ignored and does not throw. A
    // ninth new one throws below.
    centre.AddConnection(around[0].get());
    EXPECT_EQ(centre.count(), 8);
    EXPECT_EQ(centre.links()[3].length, 5.0f);
    EXPECT_THROW(centre.AddConnection(around[8].get()), std::length_error);
    EXPECT_THROW(centre[8], std::out_of_range);
}

// A board node reads its links from the grid until they are asked for as a
// list; read either way, and after the node is moved, they are the same.
TEST(NavGraph, ABoardNodesLinksAreTheSameReadFromTheGridWrittenOrMoved) {
    using Link = Tools::IConnection::Link;
    const auto fields = [](const Link& link) { return std::tuple(link.node, link.id, link.length); };
    ConnectionGrid grid = MapGenerator::GenerateMap(ParkWithWater(WaterMaze()), kFirstTile, 3);
    for (const Connection& node : grid.nodes()) {
        std::vector<std::tuple<Tools::IConnection*, int, float>> read, written;
        // Must run before links() is called on the node, because that call writes the list and the
        // reading from the grid would no longer be tested.
        node.ForEachLink([&](const Link& link) { read.push_back(fields(link)); });
        for (const Link& link : node.links()) written.push_back(fields(link));
        ASSERT_EQ(read, written) << "node " << node.id();
        ASSERT_EQ(static_cast<int>(written.size()), node.count()) << "node " << node.id();
    }
    // Moved out of its block before writing them, a node keeps the links
    // it had there.
    ConnectionGrid fresh = MapGenerator::GenerateMap(ParkWithWater(WaterMaze()), kFirstTile, 3);
    // fresh has to outlive this node, whose links still point at the nodes in fresh's block.
    const Connection moved(std::move(fresh.at(3, 5)));
    const Connection& same = grid.at(3, 5);
    ASSERT_EQ(moved.count(), same.count());
    for (int i = 0; i < moved.count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The two grids hold different node objects, so pointers cannot be compared directly. The
        // link's id from the untouched grid serves as index into fresh, since a generated grid
        // stores its nodes in id order.
        EXPECT_EQ(moved.links()[at].node, &fresh.nodes()[static_cast<std::size_t>(same.links()[at].id)]) << i;
        EXPECT_EQ(moved.links()[at].length, same.links()[at].length) << i;
    }
}

// Without a level, indexing and counting throw, while listing ids and searching for the nearest
// node give an empty result.
TEST(NavGraph, AMapWithoutLevelsRefusesLookUps) {
    TestMap map;
    EXPECT_THROW(map[0], std::out_of_range);
    EXPECT_THROW(map.CountCell(), std::out_of_range);
    EXPECT_TRUE(map.GetIds().empty());
    EXPECT_EQ(map.GetNearest({0, 0, 0}, nullptr), nullptr);
}

TEST(NavGraph, NearestTakesTheLowestIdOnTiesAndTheFirstNodeWhenNoneAdmits) {
    TestMap map;
    // Ids 5 and 3 both lie one unit from the origin. The higher one is added first, so returning 3
    // shows that the id settles the tie and not the order of adding.
    map.AddNodes(Nodes({{5, {1, 0, 0}}, {3, {-1, 0, 0}}, {9, {4, 0, 0}}}));
    EXPECT_EQ(map.GetIds(), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(map.GetNearest({0, 0, 0}, nullptr)->id(), 3);
    EXPECT_EQ(map.GetNearest({3.9f, 0, 0}, nullptr)->id(), 9);
    // Once a level exists, an unknown id gives null and no longer throws.
    EXPECT_EQ(map[7], nullptr);

    const auto board = BuildMap(NoSquares());
    // Clearances are capped at 3, so nothing on the board admits a size of 4 and the search falls
    // back to node 0. The swimmer ends there too, as the board is dry.
    const CheckRule impossible{4, RuleGroundCapability::Ground};
    EXPECT_EQ(board->GetNearest({5, 0, 5}, &impossible)->id(), 0);
    const CheckRule swimmer{1, RuleGroundCapability::Water};
    EXPECT_EQ(board->GetNearest({5, 0, 5}, &swimmer)->id(), 0);
    const CheckRule walker{1, RuleGroundCapability::Ground};
    // Square (16, 16) has its centre at -16 + 16 = 0 on both axes, the closest to (0.2, 0.2).
    EXPECT_EQ(board->GetNearest({0.2f, 0, 0.2f}, &walker)->id(), Id(16, 16));
}

TEST(NavGraph, AbstractLevelsComeInOrderWithoutDuplicates) {
    TestMap map;
    map.AddNodes(Nodes({{0, {0, 0, 0}}}));
    try {
        // The map has just level 0, so the next one has to be 1. FAIL ends the test if nothing is
        // thrown; the try block is there so the message can be compared.
        map.SetAbstractLevel(Nodes({{1, {0, 0, 0}}}), 3);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Missing abstract level between 1 and 3");
    }
    map.SetAbstractLevel(Nodes({{1, {0, 0, 0}}}), 1);
    EXPECT_EQ(map.LevelCount(), 2);
    try {
        // Id 1 is already on level 1. The refusal must also leave the number of levels as it was.
        map.SetAbstractLevel(Nodes({{2, {0, 0, 0}}, {1, {0, 0, 0}}}), 1);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Map already contains cell with id 1!");
    }
    EXPECT_EQ(map.LevelCount(), 2);
}

TEST(NavGraph, SetMapRefusesADuplicateId) {
    Map map;
    // Room for two nodes. The grid takes the repeated id without complaint and refuses just the
    // third node for lack of room; the duplicate comes to light in SetMap.
    ConnectionGrid grid(1, 2);
    grid.Add(4, {0, 0, 0});
    grid.Add(4, {1, 0, 0});
    EXPECT_THROW(grid.Add(5, {2, 0, 0}), std::length_error);
    try {
        map.SetMap(std::move(grid));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error in map creation, multiple cell with same id");
    }
}

// A node admits a rule if it has an entry for the capability, that entry is at least the size
// asked for, and the node is free. With a clearance of 2, size 2 passes and size 3 does not;
// occupancy then refuses size 2 as well. A rule that is not a CheckRule, or none, throws.
TEST(NavGraph, ANodeAdmitsByClearanceCapabilityAndOccupancy) {
    Connection node(0, {0, 0, 0});
    const CheckRule two{2, RuleGroundCapability::Ground};
    EXPECT_FALSE(node.CheckRules(&two)) << "no entry for the capability";
    node.rule().clearance(RuleGroundCapability::Ground) = 2;
    EXPECT_TRUE(node.CheckRules(&two));
    const CheckRule three{3, RuleGroundCapability::Ground};
    EXPECT_FALSE(node.CheckRules(&three));
    node.rule().occupied = true;
    EXPECT_FALSE(node.CheckRules(&two));
    Rule other;
    EXPECT_THROW(node.CheckRules(&other), std::runtime_error);
    EXPECT_THROW(node.CheckRules(nullptr), std::runtime_error);
}

TEST(NavGraph, WeightsResetOnlyWithoutAHeatMap) {
    const auto map = BuildMap(NoSquares());
    map->node(7)->setWeight(2.0f);
    HeatMap heat;
    // Applying an empty heat map leaves the weight set by hand in place; it takes ResetWeights to
    // clear it.
    map->ApplyHeatMap(&heat);
    EXPECT_EQ(map->node(7)->weight(), 2.0f);
    map->ResetWeights();
    EXPECT_EQ(map->node(7)->weight(), 0.0f);
}

TEST(NavGraph, HeatMapsKeepTheFirstNodeAndReplaceAttractiveness) {
    HeatMap heat;
    heat.AddNode({1, 2}, 5);
    // The id is taken, so this second node is dropped and the weight stays 1.
    heat.AddNode({9, 9}, 5);
    EXPECT_EQ(heat[5]->weight, 1);
    heat.AddAttractiveness(5, 7);
    // Replaces the 7 and does not add to it, giving 3. For id 6, which has no node, the next call
    // creates none.
    heat.AddAttractiveness(5, 3);
    heat.AddAttractiveness(6, 3);
    EXPECT_EQ(heat[5]->attractivness, 3);
    EXPECT_EQ(heat[6], nullptr);
    heat.ClearNodes();
    EXPECT_EQ(heat[5], nullptr);
}

TEST(NavVerbs, TheDocumentsListEveryNodeAndTheRoute) {
    Mask water = NoSquares();
    water[static_cast<std::size_t>(Id(1, 0))] = true;
    const auto map = BuildMap(water);
    const nlohmann::json nav = NavigationVerbs::NavJson(*map);
    ASSERT_EQ(nav["nodes"].size(), static_cast<std::size_t>(Board::SquareCount()));
    // The list is indexed by node id. The entry starts with the clearances of a lone water square:
    // Ground 0, Water 1, GroundAndWater 3.
    EXPECT_EQ(nav["nodes"][Id(1, 0)], nlohmann::json::array({0, 1, 3, 0}));
    std::string error;
    // World x and z of both ends, then size and capability. -13.9 is closest to the centre at -14,
    // which is column 2. The water at (1, 0) between the ends does not admit a Ground walker, so
    // the route has to go round it.
    const auto route = NavigationVerbs::RouteJson(*map, "-16 -16 -13.9 -16 1 Ground", error);
    ASSERT_TRUE(route) << error;
    EXPECT_EQ((*route)["start"], Id(0, 0));
    EXPECT_EQ((*route)["end"], Id(2, 0));
    EXPECT_EQ((*route)["route"].front(), Id(0, 0));
    EXPECT_EQ((*route)["route"].back(), Id(2, 0));
}

TEST(NavVerbs, ABadRouteArgumentIsRefusedWithItsForm) {
    const auto map = BuildMap(NoSquares());
    // In turn: too few values, an unknown capability, a clearance of 0 and a word too many. All
    // four give the same message.
    for (const char* arguments : {"1 2 3", "0 0 1 1 1 Swim", "0 0 1 1 0 Ground", "0 0 1 1 1 Ground extra"}) {
        std::string error;
        EXPECT_FALSE(NavigationVerbs::RouteJson(*map, arguments, error)) << arguments;
        EXPECT_EQ(error, "route: expected X1 Z1 X2 Z2 CLEARANCE CAPABILITY FILE") << arguments;
    }
}

} // namespace
