/*
 * Runs the priority queue and the route search beside plainer models and demands the same answers,
 * ties included. The queue's model is a list in push order, searched in full for the next entry to
 * pop; both sides get the same random operations, so a difference shows at the step where it
 * arises. The search is first pinned down on small boards with expected routes written out, then
 * compared node for node with a reference search on random boards. The random engines have fixed
 * seeds, so a failing step or query can be repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "game/navigation/AStar.h"
#include "game/navigation/CheckRule.h"
#include "game/navigation/PriorityQueue.h"
#include "tests/game/navigation/NavBoard.h"
#include "tests/game/navigation/ReferenceSearch.h"

namespace {

using namespace nav_test;
using Tools::AStar;
using Tools::IConnection;

// Reduces a route to its node ids, so that a failed comparison prints numbers a reader can place
// on the board instead of pointers.
std::vector<int> Ids(const std::vector<IConnection*>& route) {
    std::vector<int> ids;
    for (const IConnection* n : route) ids.push_back(n->id());
    return ids;
}

// The step number is both the item and its age: a pop that returns the wrong one of two equals
// shows up as a different step.
TEST(NavQueue, PopsTheSmallestPriorityAndTheOldestOfEquals) {
    Tools::PriorityQueue queue;
    EXPECT_TRUE(queue.empty());
    // The plain list scan, kept beside the heap for every operation.
    std::vector<std::pair<float, int>> list;
    std::mt19937 rng(3);
    // Priorities are 0 to 3 in halves, seven values for 2000 steps, so ties are frequent; halves
    // are exact in a float. Two of the three op values push, so the queue tends to grow and pops
    // are tried at many sizes.
    std::uniform_int_distribution<int> priority(0, 6), op(0, 2);
    for (int step = 0; step < 2000; ++step) {
        // The draw comes first, so it is used up even when an empty list forces a push.
        if (op(rng) != 0 || list.empty()) {
            const float p = static_cast<float>(priority(rng)) * 0.5f;
            queue.Push(p, step);
            list.emplace_back(p, step);
            continue;
        }
        std::size_t best = 0;
        // The strict comparison moves best for a smaller value but not for an equal one, so the
        // oldest of equals stays chosen: with 1.0, 0.5, 0.5 it goes from index 0 to 1 and stops
        // there.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[best].first > list[i].first) best = i;
        ASSERT_FALSE(queue.empty());
        ASSERT_EQ(queue.Pop(), list[best].second);
        // Erasing in place keeps the rest in push order, which is the list's only record of age.
        // Swapping the last entry into the gap would be quicker but would spoil the tie rule.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
        ASSERT_EQ(queue.Count(), static_cast<int>(list.size()));
    }
}

// The queue against the plain list scan for priorities that share buckets
// (close values), span the whole float range with signs and both zeros, and
// across a Clear in the middle.
struct QueueCase {
    // Becomes the suffix of the test's name, so it has to be unique within the suite and made of
    // letters, digits or underscores.
    std::string name;
    std::vector<float> priorities;
};

class NavQueueOrder : public ::testing::TestWithParam<QueueCase> {};

// Works as the test above, but draws from the case's own priorities, so repeated values still give
// ties, and afterwards drains what is left.
TEST_P(NavQueueOrder, MatchesTheListScan) {
    Tools::PriorityQueue queue;
    std::vector<std::pair<float, int>> list;
    std::mt19937 rng(7);
    const std::vector<float>& priorities = GetParam().priorities;
    // Both bounds are inclusive, hence the minus one; a case therefore needs at least one
    // priority.
    std::uniform_int_distribution<std::size_t> pick(0, priorities.size() - 1);
    std::uniform_int_distribution<int> op(0, 2);
    for (int step = 0; step < 3000; ++step) {
        // Both sides are emptied halfway with entries usually still queued. Items pushed from here
        // on are 1500 or more, so a smaller number popped later would be one that survived the
        // Clear.
        if (step == 1500) {
            queue.Clear();
            list.clear();
        }
        if (op(rng) != 0 || list.empty()) {
            const float p = priorities[pick(rng)];
            queue.Push(p, step);
            list.emplace_back(p, step);
            continue;
        }
        std::size_t best = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[best].first > list[i].first) best = i;
        ASSERT_FALSE(queue.empty()) << "step " << step;
        ASSERT_EQ(queue.Pop(), list[best].second) << "step " << step;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
        ASSERT_EQ(queue.Count(), static_cast<int>(list.size()));
    }
    // The random phase pops just one time in three, so many entries are still waiting. Draining
    // them checks the order of a large queue down to its last entry, and that nothing is left
    // beyond what the list knows.
    while (!list.empty()) {
        std::size_t best = 0;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[best].first > list[i].first) best = i;
        ASSERT_FALSE(queue.empty());
        ASSERT_EQ(queue.Pop(), list[best].second);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(best));
    }
    EXPECT_TRUE(queue.empty());
}

// Numbers taken and queued later, against a list of every push in which a
// held one counts as popped once a larger key was popped: Passed says that
// of each held number, and one queued while not passed pops in its place.
TEST_P(NavQueueOrder, HeldNumbersPopWhereTheyWouldHave) {
    // One entry for each number handed out, by Push or by Take. Entries are marked instead of
    // erased, because a later Passed check needs to know what was popped and when. Held and gone
    // together mean a number that was passed and so never entered the queue.
    struct Listed {
        float priority;
        std::uint32_t number;
        int item;
        bool held;
        bool gone;
        /// Numbers taken before it was popped.
        std::uint32_t poppedAt;
    };
    // Orders by priority, then by number. Using only less-than lets -0.0 and 0.0 count as equal:
    // with number 5 at -0.0 and number 3 at 0.0 neither is smaller, so number 3 comes first.
    const auto before = [](const Listed& a, const Listed& b) {
        return a.priority < b.priority || (!(b.priority < a.priority) && a.number < b.number);
    };
    Tools::PriorityQueue queue;
    std::vector<Listed> list;
    // Mirrors the queue's own counter. A plain Push and a Take each use up one number; queuing a
    // held entry uses none, as it brings its own.
    std::uint32_t numbers = 0;
    std::mt19937 rng(11);
    const std::vector<float>& priorities = GetParam().priorities;
    std::uniform_int_distribution<std::size_t> pick(0, priorities.size() - 1);
    // Of the five values one pushes, one takes a number, one brings a held number back and two
    // pop. Pops are thus as frequent as new entries, and the empty queue is met as well.
    std::uniform_int_distribution<int> op(0, 4);
    for (int step = 0; step < 3000; ++step) {
        const int kind = op(rng);
        const float p = priorities[pick(rng)];
        if (kind == 0) {
            queue.Push(p, step);
            list.push_back({p, numbers++, step, false, false, 0});
        } else if (kind == 1) {
            // Take hands out the number the next Push would have had, without queuing anything.
            ASSERT_EQ(queue.Take(), numbers);
            list.push_back({p, numbers++, step, true, false, 0});
        } else if (kind == 2) {
            // The oldest held number still listed: queued unless passed.
            const auto held = std::find_if(list.begin(), list.end(), [](const Listed& e) { return e.held && !e.gone; });
            if (held == list.end()) continue;
            // An entry counts against the held one if it was really popped, was popped after the
            // held number was taken, and sorts behind it. If number 4 is taken, the counter stands
            // at 5: a pop from then on records 5 or more and counts, while an earlier pop recorded
            // at most 4 and does not.
            const bool passed = std::any_of(list.begin(), list.end(), [&](const Listed& e) {
                return e.gone && !e.held && e.poppedAt > held->number && before(*held, e);
            });
            ASSERT_EQ(queue.Passed(held->priority, held->number), passed) << "step " << step;
            // A passed one stays held and goes; the other is queued.
            held->gone = passed;
            held->held = passed;
            // Pushing with the old number puts the entry among its equals where it would have
            // stood had it been queued at once; a fresh number would send it behind them.
            if (!passed) queue.Push(held->priority, held->number, held->item);
        } else {
            // The first queued entry in list order; held ones before it go.
            auto best = list.end();
            for (auto e = list.begin(); e != list.end(); ++e)
                if (!e->gone && !e->held && (best == list.end() || before(*e, *best))) best = e;
            if (best == list.end()) {
                ASSERT_TRUE(queue.empty());
                continue;
            }
            ASSERT_FALSE(queue.empty()) << "step " << step;
            ASSERT_EQ(queue.Pop(), best->item) << "step " << step;
            best->gone = true;
            // Records the counter, not the step, so that it can be compared directly with a held
            // entry's number.
            best->poppedAt = numbers;
        }
    }
}

// Twelve values from 20 to about 20.00011. Floats near 20 are about 0.0000019 apart, so steps of
// 0.00001 remain distinct and the queue has to tell them apart.
std::vector<float> CloseValues() {
    std::vector<float> values;
    for (int k = 0; k < 12; ++k) values.push_back(20.0f + static_cast<float>(k) * 1e-5f);
    return values;
}

INSTANTIATE_TEST_SUITE_P(
    Nav, NavQueueOrder,
    ::testing::Values(QueueCase{"OneBucket", CloseValues()},
                      QueueCase{"WholeRange", {-1e30f, -3.5f, -1e-30f, -0.0f, 0.0f, 1e-30f, 0.75f, 1.0f, 33.0f,
                                               45.2548f, 1e30f, std::numeric_limits<float>::infinity()}},
                      QueueCase{"SharedEndBuckets", {-2.0f, 0.0f, 1e-3f, 0.01f, 0.0624f, 0.0625f, 4095.0f,
                                                     4096.0f, 5000.0f, 1e6f, 1e30f}},
                      QueueCase{"BoardDistances", {1.0f, 1.41421354f, 1.5f, 2.0f, 2.23606801f, 22.627417f,
                                                   22.6274185f, 45.254834f}}),
    [](const auto& info) { return info.param.name; });

// Start and goal are the same node, so the route holds it once, not twice and not an empty list.
TEST(NavSearch, StartAtTheGoalIsTheStartAlone) {
    const auto map = BuildMap(NoSquares());
    const CheckRule rule{1, RuleGroundCapability::Ground};
    EXPECT_EQ(Ids(AStar::Process(map->node(40), map->node(40), &rule)), (std::vector<int>{40}));
}

TEST(NavSearch, AnOpenStraightLineIsWalkedSquareBySquare) {
    const auto map = BuildMap(NoSquares());
    const CheckRule rule{1, RuleGroundCapability::Ground};
    EXPECT_EQ(Ids(AStar::Process(map->node(Id(2, 5)), map->node(Id(6, 5)), &rule)),
              (std::vector<int>{Id(2, 5), Id(3, 5), Id(4, 5), Id(5, 5), Id(6, 5)}));
}

// The goal is the middle of a three by three pond. Four dry squares lie two away from it in a
// straight line, (8, 10), (12, 10), (10, 8) and (10, 12); the expected end is the one on the
// start's side.
TEST(NavSearch, AnUnreachableGoalEndsAtTheNearestAdmittedNode) {
    Mask water = NoSquares();
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y) water[static_cast<std::size_t>(Id(x, y))] = true;
    const auto map = BuildMap(water);
    const CheckRule rule{1, RuleGroundCapability::Ground};
    const auto route = AStar::Process(map->node(Id(2, 10)), map->node(Id(10, 10)), &rule);
    EXPECT_EQ(route.back()->id(), Id(8, 10));
    EXPECT_EQ(route.front()->id(), Id(2, 10));
}

// The eight squares round the start are occupied and the start itself is free. The result is still
// a route of one node, so a caller finds the start in it.
TEST(NavSearch, NoAdmittingNeighbourLeavesTheStartAlone) {
    Mask occupied = NoSquares();
    for (int x = 4; x <= 6; ++x)
        for (int y = 4; y <= 6; ++y) occupied[static_cast<std::size_t>(Id(x, y))] = !(x == 5 && y == 5);
    const auto map = BuildMap(NoSquares(), occupied);
    const CheckRule rule{1, RuleGroundCapability::Ground};
    EXPECT_EQ(Ids(AStar::Process(map->node(Id(5, 5)), map->node(Id(20, 20)), &rule)), (std::vector<int>{Id(5, 5)}));
}

TEST(NavSearch, EqualDistancesExpandInNeighbourOrder) {
    // A diagonal goal is one step; round a blocked square the two diagonal
    // detours tie and the one queued first (south-east before north-east) wins.
    const auto map = BuildMap(NoSquares());
    const CheckRule rule{1, RuleGroundCapability::Ground};
    EXPECT_EQ(Ids(AStar::Process(map->node(Id(5, 5)), map->node(Id(6, 6)), &rule)),
              (std::vector<int>{Id(5, 5), Id(6, 6)}));
    // With (6, 5) occupied, the ways over (6, 6) and (6, 4) both cost two diagonals, about 2.83.
    // The expected route also shows that a diagonal step may pass the corner of an occupied
    // square.
    Mask occupied = NoSquares();
    occupied[static_cast<std::size_t>(Id(6, 5))] = true;
    const auto walled = BuildMap(NoSquares(), occupied);
    EXPECT_EQ(Ids(AStar::Process(walled->node(Id(5, 5)), walled->node(Id(7, 5)), &rule)),
              (std::vector<int>{Id(5, 5), Id(6, 6), Id(7, 5)}));
}

TEST(NavSearch, OnlyAdmittingNodesAreEnteredForBigAnimals) {
    Mask water = WaterMaze();
    const auto map = BuildMap(water);
    const CheckRule rule{2, RuleGroundCapability::Ground};
    const auto route = AStar::Process(map->node(Id(0, 16)), map->node(Id(32, 16)), &rule);
    // Begins at 1 because the start is where the animal already stands; the rule is demanded of
    // the nodes it enters.
    for (std::size_t i = 1; i < route.size(); ++i) EXPECT_TRUE(route[i]->CheckRules(&rule));
}

// Many boards, capabilities and sizes: the fast search gives the plain
// reference's route node for node.
TEST(NavSearch, RoutesEqualThePlainReferenceSearch) {
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> id(0, Board::SquareCount() - 1), size(1, 3), cap(0, 2);
    for (int board = 0; board < 12; ++board) {
        const auto map = BuildMap(board == 0 ? WaterMaze() : RandomWater(rng, 20));
        for (int query = 0; query < 25; ++query) {
            // Braces evaluate their parts from left to right, so size is drawn before capability
            // with each compiler; start and goal are separate statements for the same reason.
            const CheckRule rule{size(rng), kCapabilities[static_cast<std::size_t>(cap(rng))]};
            IConnection* from = map->node(id(rng));
            IConnection* to = map->node(id(rng));
            ASSERT_EQ(Ids(AStar::Process(from, to, &rule)), Ids(ReferenceSearch(from, to, &rule)))
                << "board " << board << " query " << query;
        }
    }
}

// The same on a board far from the origin (its squares are not evenly
// spaced in floats) and on one whose nodes carry entry weights, where cheaper
// ways are found late and nodes are expanded again.
TEST(NavSearch, RoutesEqualTheReferenceFarAwayAndWithWeights) {
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> id(0, Board::SquareCount() - 1), size(1, 2);
    std::uniform_real_distribution<float> weight(0.0f, 2.5f);
    for (bool weighted : {false, true}) {
        auto map = std::make_shared<Map>();
        // Near 2000 neighbouring floats are about 0.00012 apart, so positions get rounded and
        // steps that would be equal near the origin can differ slightly in length. Both searches
        // must resolve those differences alike.
        const engine::Vector3 first = weighted ? kFirstTile : engine::Vector3{1000.3f, 0.7f, -2000.1f};
        map->SetMap(MapGenerator::GenerateMap(ParkWithWater(RandomWater(rng, 20)), first, 3));
        if (weighted)
            for (int n = 0; n < Board::SquareCount(); ++n) map->node(n)->setWeight(weight(rng));
        // The 40 queries share one map, so anything a search left behind in the nodes could
        // disturb the next one.
        for (int query = 0; query < 40; ++query) {
            const CheckRule rule{size(rng), RuleGroundCapability::GroundAndWater};
            IConnection* from = map->node(id(rng));
            IConnection* to = map->node(id(rng));
            ASSERT_EQ(Ids(AStar::Process(from, to, &rule)), Ids(ReferenceSearch(from, to, &rule)))
                << (weighted ? "weighted" : "far away") << " query " << query;
        }
    }
}

TEST(NavSearch, ARouteIntoTheCallersBufferMatchesTheReturnedOne) {
    const auto map = BuildMap(WaterMaze());
    const CheckRule rule{1, RuleGroundCapability::Ground};
    // The buffer starts with an unrelated node, so the test fails if the route is appended instead
    // of replacing what was there.
    std::vector<IConnection*> buffer{map->node(3)};
    AStar::Process(map->node(Id(0, 16)), map->node(Id(32, 16)), &rule, buffer);
    EXPECT_EQ(buffer, AStar::Process(map->node(Id(0, 16)), map->node(Id(32, 16)), &rule));
}

} // namespace
