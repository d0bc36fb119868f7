#pragma once
// ConnectionGrid: the nodes of a board graph in one block, column by column
// (cell (x, y) at x * height + y), the form MapGenerator builds and
// Map::SetMap takes. The block is sized once, so nodes never move and the
// links between them stay valid when the grid itself is moved. It may own
// the GridLinks its nodes read their links from (kept at one address too),
// and it keeps the name of the SearchGraph made of it, which every node
// added reads (Connection::searchGraph), also at one address.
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
        return Named(nodes_.emplace_back(id, position));
    }
    /// The same, linked at once by `fill` (see Connection's constructor).
    template <class Fill>
    Connection& Add(int id, const engine::Vector3& position, Fill&& fill) {
        if (nodes_.size() == nodes_.capacity()) Full();
        return Named(nodes_.emplace_back(id, position, std::forward<Fill>(fill)));
    }
    /// Takes `links` as the grid's own, for nodes added with AddLinkedByGrid.
    void SetGridLinks(GridLinks links) { gridLinks_ = std::make_unique<GridLinks>(std::move(links)); }
    /// Adds the next node, that of cell (x, y), linked as the grid's
    /// GridLinks give it (see SetGridLinks and Connection).
    Connection& AddLinkedByGrid(int x, int y, const engine::Vector3& position) {
        if (nodes_.size() == nodes_.capacity()) Full();
        return Named(nodes_.emplace_back(*gridLinks_, x, y, position));
    }
    /// The search graph made of the block, or null.
    SearchGraph* searchGraph() const { return searchGraph_ ? *searchGraph_ : nullptr; }
    /// Names the search graph made of the block (null for none). A grid
    /// made without a size holds no nodes and names none.
    void setSearchGraph(SearchGraph* graph) {
        if (searchGraph_) *searchGraph_ = graph;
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
    Connection& Named(Connection& node) {
        node.searchGraph_ = searchGraph_.get();
        return node;
    }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x * height_ + y); }

    int width_ = 0;
    int height_ = 0;
    std::vector<Connection> nodes_;
    std::unique_ptr<GridLinks> gridLinks_;
    /// The name of the search graph made of the block, read by its nodes.
    std::unique_ptr<SearchGraph*> searchGraph_;
};

} // namespace Marrowick::Wildmere
