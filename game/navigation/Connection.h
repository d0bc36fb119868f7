#pragma once
// Connection: a navigation node of the board with its own Rule and up to
// eight neighbours kept inline (a board square has no more), so a graph of
// them is built without an allocation per node. It admits an agent's
// CheckRule when its clearance for the asked capability is at least the
// agent's size and nothing stands on it. Handing CheckRules any other
// record (or none) throws std::runtime_error "Rules not compatible";
// setRules copies a Rule in and ignores anything else. A ninth neighbour
// throws std::length_error.
//
// Moving a node keeps its links as they are: only move nodes before linking
// (ConnectionGrid never moves them). A link added to a node clears the
// search graph made of its grid (see SearchGraph), to be made again when
// next used.
//
// A node of a board grid may take its links from the grid's GridLinks
// instead: it writes them into its own array the first time they are asked
// for as a list (links(), operator[], AddConnection), so a board is built
// without writing eight links per node, and a search through a SearchGraph
// never needs them written. Asking from two threads at once for the first
// time is not safe.
//
// It carries only what a board node needs (no list of its own, no held rule
// pointer), so a board's 1,089 nodes are quick to make and to free: its
// weight and position sit beside the rule, which the search reads together.
#include <array>
#include <stdexcept>
#include <type_traits>

#include "game/navigation/CheckRule.h"
#include "game/navigation/GridLinks.h"
#include "game/navigation/IConnection.h"
#include "game/navigation/Rule.h"

namespace Marrowick::Wildmere {

class SearchGraph;

class Connection final : public Tools::IConnection {
public:
    static constexpr int kMaxNeighbours = 8;

    using Links = std::array<Link, kMaxNeighbours>;

    Connection(int id, const engine::Vector3& position) : id_(id), position_(position) {}
    /// A node linked at once by `fill`, called as fill(links) with the
    /// node's own link array; it writes the first links, their lengths
    /// already measured, and returns how many (0..8, else std::length_error).
    /// Taken as they are: for a builder that links each neighbour once.
    template <class Fill>
        requires std::is_invocable_r_v<int, Fill&, Links&>
    Connection(int id, const engine::Vector3& position, Fill&& fill) : id_(id), position_(position) {
        const int count = fill(links_);
        if (count < 0 || count > kMaxNeighbours) throw std::length_error("a board node has at most eight neighbours");
        count_ = count;
    }
    /// The node of `grid`'s cell (x, y), its id the cell's index, linked as
    /// `grid` gives it; `grid` must outlive the node.
    Connection(const GridLinks& grid, int x, int y, const engine::Vector3& position)
        : id_(grid.IndexOf(x, y)), position_(position), count_(grid.Count(x, y)), grid_(&grid) {}
    Connection(Connection&& other) noexcept;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection& operator=(Connection&&) = delete;

    Rule& rule() { return rule_; }
    const Rule& rule() const { return rule_; }
    /// The node's own rule record, for reading and writing (as a held
    /// record is through any node).
    Tools::IRules* rules() const override { return const_cast<Rule*>(&rule_); }
    void setRules(Tools::IRules* rules) override;
    int id() const override { return id_; }
    const engine::Vector3& position() const override { return position_; }
    float weight() const override { return weight_; }
    void setWeight(float weight) override { weight_ = weight; }
    bool CheckRules(const Tools::IRules* rules) const override;
    /// CheckRules for a request already known to be a CheckRule.
    bool Admits(const CheckRule& asked) const { return Admits(CapabilityIndex(asked.capability), asked.clearance); }
    /// The same for the capability of index `capability` (CapabilityIndex)
    /// and the side `clearance`.
    bool Admits(int capability, int clearance) const {
        const std::optional<int>& clear = rule_.capClear[static_cast<std::size_t>(capability)];
        return clear && *clear >= clearance && !rule_.occupied;
    }

    Tools::IConnection* operator[](int index) const override;
    int count() const override { return count_; }
    std::span<const Link> links() const override {
        if (grid_) WriteLinks();
        return {links_.data(), Size()};
    }
    void AddConnection(Tools::IConnection* node) override;
    /// The grid the node still reads its links from; null once they are
    /// written into the node (or when it never had one).
    const GridLinks* gridLinks() const { return grid_; }
    /// The search graph made of the node's block (ConnectionGrid), or null;
    /// a node made outside a grid, or moved out of one, has none.
    SearchGraph* searchGraph() const { return searchGraph_ ? *searchGraph_ : nullptr; }
    /// Calls visit(link) for each link in order, as links() lists them,
    /// without writing them out.
    template <class Visit>
    void ForEachLink(Visit&& visit) const {
        if (!grid_) {
            for (std::size_t i = 0; i < Size(); ++i) visit(links_[i]);
            return;
        }
        grid_->ForEach(id_, [&](int next, float length) { visit(Link{grid_->nodes() + next, next, length}); });
    }

private:
    friend class ConnectionGrid;

    std::size_t Size() const { return static_cast<std::size_t>(count_); }
    /// Writes the grid's links into links_ and stops reading the grid.
    void WriteLinks() const;

    int id_;
    engine::Vector3 position_;
    float weight_ = 0.0f;
    int count_ = 0;
    /// The grid the links are still read from; null once links_ holds them.
    mutable const GridLinks* grid_ = nullptr;
    /// Where the node's grid keeps the name of its search graph; null
    /// outside a grid.
    SearchGraph* const* searchGraph_ = nullptr;
    Rule rule_;
    mutable Links links_;
};

} // namespace Marrowick::Wildmere
