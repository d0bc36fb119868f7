#pragma once
// MapGenerator: builds the board's navigation graph from the park model —
// one node per square (id = NodeId of its global square), water squares
// half a unit lower, level-0 occupancy as `occupied`, clearances for the
// three capabilities and links to the up to eight neighbours in the order
// east, west, south, north, south-east, north-west, north-east, south-west
// (X+1, X-1, Y+1, Y-1, ...; searches keep the first of equals).
//
// Usual order: instance() finds or makes the generator; its Start makes
// `map` and builds it; each entry into play mode rebuilds it one frame
// later (after the animals took themselves off the board); the level
// loader calls UpdateMap once a park is in place. Nothing else rebuilds.
//
// GenerateMap(park, ...) is the pure build, usable without a scene.
#include <memory>
#include <set>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "game/board/GameState.h"
#include "game/board/ParkModel.h"
#include "game/navigation/Map.h"

namespace Marrowick::Wildmere {

class MapGenerator : public GameState {
public:
    MapGenerator();
    ~MapGenerator() override;

    /// The generator of the running scene: the stored one, else the first
    /// found in the scene, else a new object "MapGenerator" carrying one.
    static MapGenerator* instance();

    /// The graph of `park`. `firstTileCentre` is tile (0, 0)'s centre in
    /// world units; clearances are capped at `capabilityLimit` (>= 1).
    /// Objects in `walking` (animals that took themselves off the board for
    /// play mode) do not count as obstacles.
    static ConnectionGrid GenerateMap(const ParkModel& park, const engine::Vector3& firstTileCentre, int capabilityLimit,
                                 const std::set<ObjectId>& walking = {});
    /// The graph of the running board (Grid::instance()); an empty grid without one.
    ConnectionGrid GenerateMap() const;
    /// map->SetMap(GenerateMap()); nothing without a board.
    void UpdateMap();
    /// Clearance of node (x, y) for `capability` from the nodes' rules: the
    /// side of the largest block of free suitable squares whose smallest-X,
    /// smallest-Y corner is (x, y), capped at `capabilityLimit`, found by
    /// searching the block square by square. GenerateMap gives every node the
    /// same values in one sweep from the east and south edges.
    static void SetClearance(ConnectionGrid& grid, int x, int y, RuleGroundCapability capability, int capabilityLimit);

    /// Marks placed object `id` as walking (not an obstacle for the next
    /// builds) or back on the board.
    void SetWalking(ObjectId id, bool walking);
    bool IsWalking(ObjectId id) const { return walking_.contains(id); }

    /// The graph; the same object for the generator's life (Start sets its cap).
    std::shared_ptr<Map> map;

    /// Cap on clearances, squares (>= 1); scene data.
    int capabilityLimit = 3;

    void OnStateEnable(GameMode::States previousState) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static engine::Routine RebuildNextFrame(MapGenerator* self);

    std::set<ObjectId> walking_;
    static inline engine::Ref<MapGenerator> _instance;
};

} // namespace Marrowick::Wildmere
