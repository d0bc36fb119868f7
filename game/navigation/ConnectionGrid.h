#pragma once
// ConnectionGrid: the nodes of a board graph in one block, column by column
// (cell (x, y) at x * height + y), the form MapGenerator builds and
// Map::SetMap takes. The block is sized once, so nodes never move and the
// links between them stay valid when the grid itself is moved. What its
// nodes share (NodeBlock: the GridLinks they may read their links from, the
// name of the SearchGraph made of them) is kept at one address too.
#include <memory>
#include <utility>
#include <vector>

#include "game/navigation/Connection.h"

namespace Marrowick::Wildmere {

class ConnectionGrid {
public:
    ConnectionGrid() = default;
    /// Room for width x height nodes, added with Add.
    ConnectionGrid(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return nodes_.empty(); }
    /// Adds the next node; std::length_error once width x height are in.
    Connection& Add(int id, const engine::Vector3& position) {
        if (nodes_.size() == nodes_.capacity()) Full();
        return nodes_.emplace_back(id, position, block_.get());
    }
    /// The same, linked at once by `fill` (see Connection's constructor).
    template <class Fill>
    Connection& Add(int id, const engine::Vector3& position, Fill&& fill) {
        if (nodes_.size() == nodes_.capacity()) Full();
        return nodes_.emplace_back(id, position, std::forward<Fill>(fill), block_.get());
    }
    /// Takes `links` as the grid's own, for nodes added with AddLinkedByGrid;
    /// the grid must have been made with a size.
    void SetGridLinks(GridLinks links) { block_->setLinks(std::move(links)); }
    /// Adds the next node, that of cell (x, y), linked as the grid's
    /// GridLinks give it (see SetGridLinks and Connection).
    Connection& AddLinkedByGrid(int x, int y, const engine::Vector3& position) {
        if (nodes_.size() == nodes_.capacity()) Full();
        return nodes_.emplace_back(*block_, x, y, position);
    }
    /// The search graph made of the block, or null.
    SearchGraph* searchGraph() const { return block_ ? block_->searchGraph() : nullptr; }
    /// Names the search graph made of the block (null for none). A grid
    /// made without a size holds no nodes and names none.
    void setSearchGraph(SearchGraph* graph) {
        if (block_) block_->setSearchGraph(graph);
    }
    /// Node of cell (x, y); the grid must be full.
    Connection& at(int x, int y) { return nodes_[Index(x, y)]; }
    const Connection& at(int x, int y) const { return nodes_[Index(x, y)]; }
    std::vector<Connection>& nodes() { return nodes_; }
    /// The address the node at block index `index` (x * height + y) has once
    /// added, valid before it is: a builder links nodes to neighbours it has
    /// not added yet. Only for indices below width x height.
    Connection* AddressOf(int index) { return nodes_.data() + index; }

private:
    [[noreturn]] static void Full();
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * height_ + y); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Connection> nodes_;
    std::unique_ptr<NodeBlock> block_;
};

} // namespace Marrowick::Wildmere
