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
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "game/navigation/CheckRule.h"
#include "game/navigation/IConnection.h"
#include "game/navigation/NodeBlock.h"
#include "game/navigation/Rule.h"

namespace Marrowick::Wildmere {

class Connection final : public Tools::IConnection {
public:
    static constexpr int kMaxNeighbours = 8;

    using Links = std::array<Link, kMaxNeighbours>;

    /// A node of `block` (null outside a grid), linked later.
    Connection(int id, const engine::Vector3& position, const NodeBlock* block = nullptr)
        : id_(id), position_(position), block_(block) {}
    /// A node linked at once by `fill`, called as fill(links) with the
    /// node's own link array; it writes the first links, their lengths
    /// already measured, and returns how many (0..8, else std::length_error).
    /// Taken as they are: for a builder that links each neighbour once.
    template <class Fill>
        requires std::is_invocable_r_v<int, Fill&, Links&>
    Connection(int id, const engine::Vector3& position, Fill&& fill, const NodeBlock* block = nullptr)
        : id_(id), position_(position), block_(block) {
        const int count = fill(links_);
        if (count < 0 || count > kMaxNeighbours) throw std::length_error("a board node has at most eight neighbours");
        count_ = static_cast<std::uint8_t>(count);
    }
    /// The node of cell (x, y) of `block`'s grid links, its id the cell's
    /// index, linked as they give it; `block` (which has links) must outlive
    /// the node.
    Connection(const NodeBlock& block, int x, int y, const engine::Vector3& position)
        : id_(block.links()->IndexOf(x, y)),
          position_(position),
          count_(static_cast<std::uint8_t>(block.links()->Count(x, y))),
          readsGrid_(true),
          block_(&block) {}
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
        if (readsGrid_) WriteLinks();
        return {links_.data(), Size()};
    }
    void AddConnection(Tools::IConnection* node) override;
    /// The grid the node still reads its links from; null once they are
    /// written into the node (or when it never had one).
    const GridLinks* gridLinks() const { return readsGrid_ ? block_->links() : nullptr; }
    /// The search graph made of the node's block (ConnectionGrid), or null;
    /// a node made outside a grid, or moved out of one, has none.
    SearchGraph* searchGraph() const { return block_ ? block_->searchGraph() : nullptr; }
    /// Calls visit(link) for each link in order, as links() lists them,
    /// without writing them out.
    template <class Visit>
    void ForEachLink(Visit&& visit) const {
        if (!readsGrid_) {
            for (std::size_t i = 0; i < Size(); ++i) visit(links_[i]);
            return;
        }
        const GridLinks& grid = *block_->links();
        grid.ForEach(id_, [&](int next, float length) { visit(Link{grid.nodes() + next, next, length}); });
    }

private:
    std::size_t Size() const { return static_cast<std::size_t>(count_); }
    /// Writes the grid's links into links_ and stops reading the grid.
    void WriteLinks() const;

    int id_;
    engine::Vector3 position_;
    float weight_ = 0.0f;
    std::uint8_t count_ = 0;
    /// The links are still read from the block's grid links, not links_.
    mutable bool readsGrid_ = false;
    /// What the node shares with the other nodes of its grid; null outside one.
    const NodeBlock* block_ = nullptr;
    Rule rule_;
    mutable Links links_;
};

} // namespace Marrowick::Wildmere
