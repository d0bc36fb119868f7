#pragma once
// SearchGraph: a compact copy of a board graph's links for the route search
// — per node up to eight steps (the neighbour's index in the node block and
// the link's length) in flat arrays, self-links left out. Nodes are
// known by their index in the block they were built from (ConnectionGrid
// order). Only the links are copied: weights, occupancy and clearances are
// read from the nodes during each search, so they may change freely.
//
// Each capability has its own steps, in link order, leaving out neighbours
// whose ground does not suit it: a map gives such a node clearance 0 for
// that capability (Map::GetClearanceAt, MapGenerator), so it never admits
// an agent of it and a search through the steps meets what it would meet
// through the nodes. A node's ground is read at the build and must not
// change while the copy is kept (a map only sets it in a new graph).
//
// Map owns one and assigns it its block on SetMap; the block's grid then
// names the graph to its nodes (Connection::searchGraph), and the copy is
// made when a search first needs it (Ready). A link added to a node
// (AddConnection) clears the graph, so the copy is made again on the next
// Ready. A block with a link to a node outside it gives an unusable graph
// (usable() false).
#include <cstdint>
#include <span>
#include <vector>

#include "game/navigation/Connection.h"
#include "game/navigation/ConnectionGrid.h"

namespace Marrowick::Wildmere {

class SearchGraph {
public:
    struct Step {
        int to;
        float length;
    };

    SearchGraph() = default;
    /// Its grid names the graph, so it stays where it was made.
    SearchGraph(const SearchGraph&) = delete;
    SearchGraph& operator=(const SearchGraph&) = delete;
    /// Its grid stops naming it.
    ~SearchGraph();

    /// Makes this the graph of `grid`'s block (the grid outlives the graph,
    /// or is assigned another first), named by the grid, forgetting any
    /// copy.
    void Assign(ConnectionGrid& grid);
    /// Makes the copy of the assigned block unless one is built; then
    /// usable(). False, building nothing, when no grid is assigned.
    bool Ready();
    /// Forgets the copy: built() and usable() are false until the next
    /// Ready (its storage is kept for that build).
    void Clear();

    /// The copy was made since the last Clear.
    bool built() const { return built_; }
    /// Built, and every link leads to a node of the block.
    bool usable() const { return usable_; }
    int size() const { return static_cast<int>(nodes_.size()); }
    /// Index of `node` in the block, or -1 when it is not one of its nodes.
    int IndexOf(const Tools::IConnection* node) const;
    Connection& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    /// The steps of every node for one capability.
    class StepTable {
    public:
        StepTable(const Step* steps, const std::uint8_t* counts) : steps_(steps), counts_(counts) {}
        /// The steps of node `index`.
        std::span<const Step> operator[](int index) const {
            const auto at = static_cast<std::size_t>(index);
            return {steps_ + at * Connection::kMaxNeighbours, counts_[at]};
        }

    private:
        const Step* steps_;
        const std::uint8_t* counts_;
    };

    /// The steps as built for agents of `capability`.
    StepTable steps(RuleGroundCapability capability) const {
        const auto table = static_cast<std::size_t>(CapabilityIndex(capability)) * nodes_.size();
        return {steps_.data() + table * Connection::kMaxNeighbours, stepCounts_.data() + table};
    }

private:
    /// Copies the links of the assigned block.
    void Build();

    /// The grid from Assign, or null.
    ConnectionGrid* grid_ = nullptr;
    /// The block the copy was made of; empty when none is built.
    std::span<Connection> nodes_;
    /// Per capability (CapabilityIndex order), per node, kMaxNeighbours
    /// slots, the first stepCounts_ in use.
    std::vector<Step> steps_;
    std::vector<std::uint8_t> stepCounts_;
    /// Each node's ground, read at the build.
    std::vector<RuleGroundCapability> grounds_;
    bool built_ = false;
    bool usable_ = false;
};

} // namespace Marrowick::Wildmere
