#pragma once
// NavBoard: navigation graphs of the default 33 x 33 board built from a park
// model in code (no scene), and the helpers the navigation tests and
// benchmarks share: water layouts, clearances per node, a fresh rebuild to
// compare an incrementally updated map against.
#include <array>
#include <memory>
#include <random>
#include <vector>

#include "game/board/BoardCoordinates.h"
#include "game/board/ParkModel.h"
#include "game/navigation/MapGenerator.h"

namespace nav_test {

using namespace Marrowick::Wildmere;

/// Centre of tile (0, 0) of a board centred on the origin.
inline const engine::Vector3 kFirstTile{-15.0f, 0.0f, -15.0f};
inline int Side() { return Board::SquaresPerSide(); }
inline int Id(int x, int y) { return Board::NodeOf({x, y}).value; }

/// Squares by node id.
using Mask = std::vector<bool>;
inline Mask NoSquares() { return Mask(static_cast<std::size_t>(Board::SquareCount()), false); }

inline ParkModel ParkWithWater(const Mask& water) {
    ParkModel park;
    for (int id = 0; id < Board::SquareCount(); ++id)
        if (water[static_cast<std::size_t>(id)]) park.SetPaint({id / Side(), id % Side()}, {GameSettings::waterColor, -1});
    return park;
}

/// Marks `occupied` on every node and recomputes all clearances from scratch,
/// as a fresh build with that occupancy gives them.
inline void Rebuild(ConnectionGrid& grid, const Mask& occupied, int limit = 3) {
    for (Connection& node : grid.nodes()) node.rule().occupied = occupied[static_cast<std::size_t>(node.id())];
    for (int x = 0; x < Side(); ++x)
        for (int y = 0; y < Side(); ++y)
            for (RuleGroundCapability c : kCapabilities) MapGenerator::SetClearance(grid, x, y, c, limit);
}

inline ConnectionGrid BuildGrid(const Mask& water, const Mask& occupied, int limit = 3) {
    ConnectionGrid grid = MapGenerator::GenerateMap(ParkWithWater(water), kFirstTile, limit);
    Rebuild(grid, occupied, limit);
    return grid;
}

inline std::shared_ptr<Map> BuildMap(const Mask& water, const Mask& occupied = NoSquares(), int limit = 3) {
    auto map = std::make_shared<Map>();
    map->limitCapability = limit;
    map->SetMap(BuildGrid(water, occupied, limit));
    return map;
}

using Clearances = std::array<int, 3>;
inline Clearances ClearancesOf(const Connection& node) {
    Clearances c{};
    for (RuleGroundCapability cap : kCapabilities)
        c[static_cast<std::size_t>(CapabilityIndex(cap))] = node.rule().clearance(cap).value_or(-1);
    return c;
}

/// Water in blobs: `blobs` random rectangles of 1..5 squares a side.
inline Mask RandomWater(std::mt19937& rng, int blobs) {
    Mask water = NoSquares();
    std::uniform_int_distribution<int> pos(0, Side() - 1), len(1, 5);
    for (int b = 0; b < blobs; ++b) {
        const int x0 = pos(rng), y0 = pos(rng), w = len(rng), h = len(rng);
        for (int x = x0; x < std::min(Side(), x0 + w); ++x)
            for (int y = y0; y < std::min(Side(), y0 + h); ++y) water[static_cast<std::size_t>(Id(x, y))] = true;
    }
    return water;
}

/// A maze of water: every fourth column is water except one gap per wall,
/// alternating between the north and south ends.
inline Mask WaterMaze() {
    Mask water = NoSquares();
    for (int x = 3; x < Side(); x += 4) {
        const bool gapNorth = (x / 4) % 2 == 0;
        for (int y = 0; y < Side(); ++y) {
            const bool gap = gapNorth ? y < 2 : y >= Side() - 2;
            if (!gap) water[static_cast<std::size_t>(Id(x, y))] = true;
        }
    }
    return water;
}

} // namespace nav_test
