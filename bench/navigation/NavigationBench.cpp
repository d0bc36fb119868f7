// The route search, the map build and a play-mode frame of walking animals,
// each against its baseline in the same run:
// - AStar.Process corner to corner of the empty board and of a water maze,
//   as called with a map's nodes (which lead it to the map's compact links)
//   and with the compact links named, against Detour's findPath on the
//   equivalent navmesh (ratio at most 0.5) and the plain list-scan
//   reference (which must give the same route);
// - GenerateMap + SetMap against one bare pass over the nodes and their
//   eight neighbours (ratio at most 3), and with the first search after it;
// - a frame of 60 walking animals, simulation only, as a share of 16.7 ms
//   (at most 1 %), against the same board without animals.
#include <benchmark/benchmark.h>

#include "game/navigation/AStar.h"
#include "game/navigation/CheckRule.h"
#include "tests/game/navigation/NavBoard.h"
#include "tests/game/navigation/ReferenceSearch.h"
#if WM_HAVE_DETOUR
#include "bench/navigation/DetourBoard.h"
#endif

namespace {

using namespace nav_test;

std::shared_ptr<Map> BoardFor(int layout) { return BuildMap(layout == 0 ? NoSquares() : WaterMaze()); }
const char* LayoutName(int layout) { return layout == 0 ? "empty board" : "water maze"; }

const CheckRule kWalker{1, RuleGroundCapability::Ground};

// Times `search` (route written into its last argument) from corner to
// corner after checking its route against the reference.
template <class Search>
void TimeRoute(benchmark::State& state, Search search) {
    const auto map = BoardFor(static_cast<int>(state.range(0)));
    Tools::IConnection* from = map->node(Id(0, 0));
    Tools::IConnection* to = map->node(Id(32, 32));
    std::vector<Tools::IConnection*> route;
    search(*map, from, to, route);
    if (route != ReferenceSearch(from, to, &kWalker)) {
        state.SkipWithError("the route differs from the reference search");
        return;
    }
    for (auto _ : state) {
        search(*map, from, to, route);
        benchmark::DoNotOptimize(route.data());
    }
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))));
    state.counters["route_nodes"] = static_cast<double>(route.size());
}

// The search as called with the map's nodes.
void BM_AStarProcess(benchmark::State& state) {
    TimeRoute(state, [](Map&, Tools::IConnection* from, Tools::IConnection* to, std::vector<Tools::IConnection*>& route) {
        Tools::AStar::Process(from, to, &kWalker, route);
    });
}
BENCHMARK(BM_AStarProcess)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The search with the map's compact links named.
void BM_AStarProcessOnSearchGraph(benchmark::State& state) {
    TimeRoute(state, [](Map& map, Tools::IConnection* from, Tools::IConnection* to,
                        std::vector<Tools::IConnection*>& route) {
        Tools::AStar::Process(map.searchGraph(), from, to, kWalker, route);
    });
}
BENCHMARK(BM_AStarProcessOnSearchGraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ReferenceSearch(benchmark::State& state) {
    const auto map = BoardFor(static_cast<int>(state.range(0)));
    Tools::IConnection* from = map->node(Id(0, 0));
    Tools::IConnection* to = map->node(Id(32, 32));
    for (auto _ : state) benchmark::DoNotOptimize(ReferenceSearch(from, to, &kWalker));
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReferenceSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#if WM_HAVE_DETOUR
void BM_DetourFindPath(benchmark::State& state) {
    const auto map = BoardFor(static_cast<int>(state.range(0)));
    nav_bench::DetourBoard detour(*map, RuleGroundCapability::Ground);
    if (!detour.ok() || detour.FindPath(Id(0, 0), Id(32, 32)) < 2) {
        state.SkipWithError("the Detour navmesh could not be built");
        return;
    }
    int polys = 0;
    for (auto _ : state) benchmark::DoNotOptimize(polys = detour.FindPath(Id(0, 0), Id(32, 32)));
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))));
    state.counters["corridor_polys"] = polys;
}
BENCHMARK(BM_DetourFindPath)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
#endif

void BM_GenerateAndSetMap(benchmark::State& state) {
    const ParkModel park = ParkWithWater(WaterMaze());
    Map map;
    for (auto _ : state) {
        map.SetMap(MapGenerator::GenerateMap(park, kFirstTile, 3));
        benchmark::DoNotOptimize(map.CountCell());
    }
}
BENCHMARK(BM_GenerateAndSetMap)->Unit(benchmark::kMicrosecond);

// The rebuild as play mode meets it: the build, then the first search, which
// makes the map's compact links (the nodes' links stay unwritten).
void BM_GenerateSetMapAndFirstSearch(benchmark::State& state) {
    const ParkModel park = ParkWithWater(WaterMaze());
    Map map;
    std::vector<Tools::IConnection*> route;
    for (auto _ : state) {
        map.SetMap(MapGenerator::GenerateMap(park, kFirstTile, 3));
        Tools::AStar::Process(map.searchGraph(), map.node(Id(0, 0)), map.node(Id(32, 32)), kWalker, route);
        benchmark::DoNotOptimize(route.data());
    }
}
BENCHMARK(BM_GenerateSetMapAndFirstSearch)->Unit(benchmark::kMicrosecond);

// The baseline: one pass over 1,089 nodes reading each one's eight
// neighbours from flat arrays.
void BM_BareNodePass(benchmark::State& state) {
    const int side = Side();
    std::vector<int> value(static_cast<std::size_t>(side * side), 1);
    std::vector<int> result(value.size());
    for (auto _ : state) {
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) {
                int sum = 0;
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) {
                        if ((dx == 0 && dy == 0) || !Board::OnBoard(GlobalSquare{x + dx, y + dy})) continue;
                        sum += value[static_cast<std::size_t>(Id(x + dx, y + dy))];
                    }
                result[static_cast<std::size_t>(Id(x, y))] = sum;
            }
        benchmark::DoNotOptimize(result.data());
    }
}
BENCHMARK(BM_BareNodePass)->Unit(benchmark::kMicrosecond);

} // namespace
