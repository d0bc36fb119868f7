#pragma once
// Map: the board's navigation graph (level 0 of a BaseMap of Connection
// nodes) and its clearance bookkeeping while animals come and go.
//
// Usual order: SetMap(MapGenerator's grid) replaces the whole graph (the Map
// object itself lives on, so holders see the new graph); then for every
// occupancy change the caller sets the node's `occupied` and calls
// UpdateClearance. After any sequence of changes every clearance equals
// what a fresh build gives for the same ground and occupancy.
//
// Node pointers are valid until the next SetMap; keep ids across rebuilds.
#include <utility>
#include <vector>

#include "game/navigation/BaseMap.h"
#include "game/navigation/Connection.h"
#include "game/navigation/ConnectionGrid.h"
#include "game/navigation/SearchGraph.h"

namespace Marrowick::Wildmere {

class HeatMap;

class Map : public Tools::BaseMap {
public:
    Map() = default;
    /// Its grid names its search graph, so a map stays where it was made.
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    /// Replaces the graph with `grid`'s nodes (taken). std::runtime_error
    /// "Error in map creation, multiple cell with same id" on a duplicate id.
    void SetMap(ConnectionGrid grid);
    /// The level-0 node `id` as a board node, or null.
    Connection* node(int id) const;
    /// The clearance node `id` should have for `capability` from its own
    /// ground and occupancy and its south, east and south-east neighbours:
    /// 0 when occupied or its ground does not suit; 1 on the last row or
    /// column; else one more than the smallest of the three, capped at
    /// limitCapability.
    int GetClearanceAt(int id, RuleGroundCapability capability) const;
    /// Recomputes node `id`'s clearances after its `occupied` flag changed
    /// and every clearance that depends on them (the nodes north, west and
    /// north-west of it, transitively), each after the nodes it reads.
    void UpdateClearance(int id, bool occupied);
    /// The compact links of the current graph, which AStar finds through the
    /// nodes; built on first use after each SetMap and after a link is
    /// added to a node; valid until the next SetMap. Not for use from two
    /// threads at once.
    SearchGraph& searchGraph();
    /// Sets every level-0 node's weight to 0.
    void ResetWeights() { ApplyHeatMap(nullptr); }
    /// With no heat map, ResetWeights; a heat map changes nothing.
    void ApplyHeatMap(const HeatMap* heatMap);

    int width() const { return width_; }
    int height() const { return height_; }
    int stampId() const { return stampId_; }

    /// Cap on the clearances the incremental update computes.
    int limitCapability = 3;

private:
    void Spread(RuleGroundCapability capability, Connection& from);
    void QueueDependants(RuleGroundCapability capability, const Connection& node);

    ConnectionGrid block_;
    SearchGraph searchGraph_;
    int width_ = 0;
    int height_ = 0;
    int stampId_ = 0;
    /// Nodes still to recompute, popped highest x + z first (a node's
    /// clearance reads only nodes of larger x + z).
    std::vector<std::pair<float, Connection*>> pending_;
};

} // namespace Marrowick::Wildmere
