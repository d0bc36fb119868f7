/*
 * Compares routes found through a map's compact search graph with those of ReferenceSearch, and
 * checks when that graph is built, cleared and abandoned. Assign ties a graph to a grid's nodes,
 * Ready builds it, and adding a link or setting a new board makes it stale, so the next search has
 * to build it anew. When a link leads out of the grid the graph cannot be used and the search
 * follows the nodes' own links. Routes are compared node by node, so ties between equally long
 * routes must also be settled alike.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "game/navigation/AStar.h"
#include "game/navigation/CheckRule.h"
#include "game/navigation/SearchGraph.h"
#include "tests/game/navigation/NavBoard.h"
#include "tests/game/navigation/ReferenceSearch.h"

namespace {

using namespace nav_test;
using Tools::AStar;
using Tools::IConnection;

// Asks the map for its graph on every call, since that request is what rebuilds a graph cleared by
// an earlier change.
std::vector<IConnection*> GraphRoute(Map& map, IConnection* from, IConnection* to, const CheckRule& rule) {
    std::vector<IConnection*> route;
    AStar::Process(map.searchGraph(), from, to, rule, route);
    return route;
}

// Random queries against the reference, through the map's compact links
// asked for by name and as the nodes lead a plain search to them.
void ExpectReferenceRoutes(Map& map, std::mt19937& rng, const std::string& label) {
    std::uniform_int_distribution<int> id(0, Board::SquareCount() - 1), size(1, 3), cap(0, 2);
    for (int query = 0; query < 30; ++query) {
        const CheckRule rule{size(rng), kCapabilities[static_cast<std::size_t>(cap(rng))]};
        // Nodes are looked up by id for each query, because a new board replaces the node objects
        // and older pointers would dangle. Two separate statements also fix the order of the
        // draws.
        IConnection* from = map.node(id(rng));
        IConnection* to = map.node(id(rng));
        const auto reference = ReferenceSearch(from, to, &rule);
        ASSERT_EQ(GraphRoute(map, from, to, rule), reference) << label << " query " << query;
        // Takes no graph: the search finds it through the nodes themselves.
        ASSERT_EQ(AStar::Process(from, to, &rule), reference) << label << " plain query " << query;
    }
}

// A change made to a map whose compact links were already built and used.
struct ChangeCase {
    std::string name;
    // Gets the generator too, so that each of the three rounds makes a different change.
    std::function<void(Map&, std::mt19937&)> change;
};

class NavSearchGraphChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(NavSearchGraphChange, RoutesAfterTheChangeEqualTheReference) {
    std::mt19937 rng(17);
    const auto map = BuildMap(RandomWater(rng, 20));
    // Not just a check of the start: it makes sure the graph has been built and used, so that the
    // change meets one that could be out of date.
    ExpectReferenceRoutes(*map, rng, "before");
    for (int round = 0; round < 3; ++round) {
        GetParam().change(*map, rng);
        ExpectReferenceRoutes(*map, rng, "round " + std::to_string(round));
    }
}

// Flips 40 randomly drawn nodes. One drawn twice goes back to its former state, and the flag is
// set before each UpdateClearance.
void Occupy(Map& map, std::mt19937& rng) {
    std::uniform_int_distribution<int> id(0, Board::SquareCount() - 1);
    for (int k = 0; k < 40; ++k) {
        const int n = id(rng);
        const bool occupied = !map.node(n)->rule().occupied;
        map.node(n)->rule().occupied = occupied;
        map.UpdateClearance(n, occupied);
    }
}

// Sets weights directly on the nodes, without telling the map, so a search must not rely on
// weights copied earlier.
void Weigh(Map& map, std::mt19937& rng) {
    std::uniform_real_distribution<float> weight(0.0f, 2.5f);
    for (int n = 0; n < Board::SquareCount(); ++n) map.node(n)->setWeight(weight(rng));
}

// Replaces every node of the map, with new water and nobody standing on it.
void NewBoard(Map& map, std::mt19937& rng) { map.SetMap(BuildGrid(RandomWater(rng, 20), NoSquares())); }

// Nodes of the west edge have five links, room for three more: one each
// round to somewhere across the board.
void Link(Map& map, std::mt19937& rng) {
    std::uniform_int_distribution<int> id(0, Board::SquareCount() - 1);
    // Visits y = 2, 7, 12, 17, 22 and 27, clear of the corners. Three rounds of one link each
    // bring a node from five to at most eight, the most it can hold; a draw that hits an existing
    // neighbour adds nothing.
    for (int y = 2; y < Side() - 2; y += 5) map.node(Id(0, y))->AddConnection(map.node(id(rng)));
}

INSTANTIATE_TEST_SUITE_P(Nav, NavSearchGraphChange,
                         ::testing::Values(ChangeCase{"Occupancy", Occupy}, ChangeCase{"Weights", Weigh},
                                           ChangeCase{"NewBoard", NewBoard}, ChangeCase{"AddedLinks", Link}),
                         [](const auto& info) { return info.param.name; });

TEST(NavSearchGraph, KnowsItsNodesByBlockIndexAndLeavesOutSelfLinks) {
    ConnectionGrid grid(1, 3);
    Connection& a = grid.Add(0, {0.0f, 0.0f, 0.0f});
    Connection& b = grid.Add(1, {1.0f, 0.0f, 0.0f});
    grid.Add(2, {2.0f, 0.0f, 0.0f});
    // The node's link to itself is left out of the steps, so only the one to b remains below.
    a.AddConnection(&a);
    a.AddConnection(&b);
    const Connection outside(9, {5.0f, 0.0f, 0.0f});
    SearchGraph graph;
    graph.Assign(grid);
    graph.Ready();
    ASSERT_TRUE(graph.usable());
    EXPECT_EQ(graph.IndexOf(&b), 1);
    // Being a Connection is not enough: a node outside the assigned grid has no index and gives
    // -1.
    EXPECT_EQ(graph.IndexOf(&outside), -1);
    const auto steps = graph.steps(RuleGroundCapability::Ground);
    ASSERT_EQ(steps[0].size(), 1u);
    EXPECT_EQ(steps[0][0].to, 1);
    EXPECT_EQ(steps[0][0].length, 1.0f);
}

TEST(NavSearchGraph, ALinkAddedClearsItAndAGridThatOutlivesItStopsNamingIt) {
    ConnectionGrid grid(1, 2);
    Connection& a = grid.Add(0, {0.0f, 0.0f, 0.0f});
    Connection& b = grid.Add(1, {1.0f, 0.0f, 0.0f});
    // Held by pointer so that it can be destroyed before the grid whose nodes refer to it.
    auto graph = std::make_unique<SearchGraph>();
    graph->Assign(grid);
    ASSERT_TRUE(graph->Ready());
    EXPECT_EQ(a.searchGraph(), graph.get());
    // The node knows its graph since Assign, which is how adding a link can clear it. Ready then
    // builds it again with the new step.
    a.AddConnection(&b);
    EXPECT_FALSE(graph->built());
    EXPECT_TRUE(graph->Ready());
    EXPECT_EQ(graph->steps(RuleGroundCapability::Ground)[0].size(), 1u);
    graph.reset();
    EXPECT_EQ(a.searchGraph(), nullptr);
    // A link added now leads to no graph (ASan would catch a freed one).
    b.AddConnection(&a);
    EXPECT_EQ(b.count(), 1);
}

// The steps are filtered by the neighbour's ground type alone. No clearance is set on these nodes,
// yet they are listed, so size and occupancy are left for the search to check.
TEST(NavSearchGraph, EachCapabilityLeavesOutTheNeighboursWhoseGroundNeverAdmitsIt) {
    ConnectionGrid grid(1, 3);
    Connection& land = grid.Add(0, {0.0f, 0.0f, 0.0f});
    Connection& lake = grid.Add(1, {1.0f, 0.0f, 0.0f});
    Connection& shore = grid.Add(2, {2.0f, 0.0f, 0.0f});
    lake.rule().capability = RuleGroundCapability::Water;
    land.AddConnection(&lake);
    land.AddConnection(&shore);
    SearchGraph graph;
    graph.Assign(grid);
    graph.Ready();
    const auto targets = [&](RuleGroundCapability capability) {
        std::vector<int> to;
        for (const SearchGraph::Step& step : graph.steps(capability)[0]) to.push_back(step.to);
        return to;
    };
    EXPECT_EQ(targets(RuleGroundCapability::Ground), (std::vector<int>{2}));
    EXPECT_EQ(targets(RuleGroundCapability::Water), (std::vector<int>{1}));
    EXPECT_EQ(targets(RuleGroundCapability::GroundAndWater), (std::vector<int>{1, 2}));
}

TEST(NavSearchGraph, ALinkOutOfTheBlockMakesItUnusableAndTheSearchReadsTheNodes) {
    ConnectionGrid grid(1, 2);
    Connection& a = grid.Add(0, {0.0f, 0.0f, 0.0f});
    Connection& b = grid.Add(1, {1.0f, 0.0f, 0.0f});
    Connection outside(2, {2.0f, 0.0f, 0.0f});
    // Without a Ground clearance of 1 the nodes would refuse the rule, and no route could be found
    // either way.
    for (Connection* node : {&a, &b, &outside}) node->rule().capClear[0] = 1;
    a.AddConnection(&b);
    b.AddConnection(&outside);
    SearchGraph graph;
    graph.Assign(grid);
    graph.Ready();
    // Built and usable are separate states: the graph has been worked out, but the link from b
    // leads to a node it cannot index. The search below still reaches that node through the links
    // of a and b.
    EXPECT_TRUE(graph.built());
    EXPECT_FALSE(graph.usable());
    const CheckRule rule{1, RuleGroundCapability::Ground};
    std::vector<IConnection*> route;
    AStar::Process(graph, &a, &outside, rule, route);
    EXPECT_EQ(route, (std::vector<IConnection*>{&a, &b, &outside}));
}

TEST(NavSearchGraph, TheMapBuildsItOnFirstUseAndClearsItOnSetMap) {
    const auto map = BuildMap(NoSquares());
    // Asking the map for its graph builds it, whereas asking a node, as the last test does, just
    // returns the pointer.
    EXPECT_TRUE(map->searchGraph().built());
    EXPECT_EQ(map->searchGraph().size(), Board::SquareCount());
    map->SetMap(BuildGrid(WaterMaze(), NoSquares()));
    const CheckRule rule{1, RuleGroundCapability::Ground};
    // Fetched after SetMap, which replaces the nodes. The maze's gaps lie at alternating ends, so
    // the route has to wind through the whole board.
    IConnection* from = map->node(Id(0, 0));
    IConnection* to = map->node(Id(32, 32));
    EXPECT_EQ(GraphRoute(*map, from, to, rule), ReferenceSearch(from, to, &rule));
}

TEST(NavSearchGraph, AMapsNodesLeadAPlainSearchToItsGraphWhichItBuildsOnFirstUse) {
    const auto map = BuildMap(WaterMaze());
    Connection* from = map->node(Id(0, 0));
    Connection* to = map->node(Id(32, 32));
    SearchGraph* graph = from->searchGraph();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(to->searchGraph(), graph);
    // Must come before anything that builds the graph, or the plain search below would not be
    // shown to do it.
    EXPECT_FALSE(graph->built());
    const CheckRule rule{1, RuleGroundCapability::Ground};
    EXPECT_EQ(AStar::Process(from, to, &rule), ReferenceSearch(from, to, &rule));
    EXPECT_TRUE(graph->usable());
    EXPECT_EQ(&map->searchGraph(), graph);
    // A node moved out of the block is no longer one of its nodes.
    const Connection moved(std::move(*map->node(Id(5, 5))));
    EXPECT_EQ(moved.searchGraph(), nullptr);
}

} // namespace
