#pragma once
// GridLinks: the links of the nodes of an evenly laid-out board grid, given
// by the grid itself rather than kept per node. A node's neighbours are the
// up to eight cells around it, in the order east, west, south, north,
// south-east, north-west, north-east, south-west (X+1, X-1, Y+1, Y-1, ...),
// and a link's length depends only on its direction and on whether one end
// is water and the other ground (measured once per board by the builder).
//
// The nodes are known by their block index X * side + Y, which is also
// their id. MapGenerator makes one per build, ConnectionGrid owns it beside
// its nodes, and each node reads its links from it until it writes them out
// (see Connection).
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Marrowick::Wildmere {

class Connection;

class GridLinks {
public:
    /// Neighbour offsets (X, Y) in link order.
    static constexpr int kOffsets[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
    /// Lengths by direction (link order) and mixed ground: lengths[Slot(k, mixed)].
    using Lengths = std::array<float, 16>;
    static constexpr std::size_t Slot(int direction, bool mixed) {
        return static_cast<std::size_t>(direction * 2 + (mixed ? 1 : 0));
    }

    /// A side x side grid whose node `index` is at nodes + index (a block
    /// that outlives this); `water[index]` tells which nodes are water.
    GridLinks(Connection* nodes, int side, std::vector<std::uint8_t> water, const Lengths& lengths)
        : nodes_(nodes), side_(side), water_(std::move(water)), lengths_(lengths) {}

    Connection* nodes() const { return nodes_; }
    /// Number of nodes: side x side.
    int size() const { return side_ * side_; }
    /// Index (and id) of the node of cell (x, y).
    int IndexOf(int x, int y) const { return x * side_ + y; }
    /// Number of neighbours of the node of cell (x, y).
    int Count(int x, int y) const {
        const int across = (x > 0) + (x + 1 < side_) + 1;
        const int along = (y > 0) + (y + 1 < side_) + 1;
        return across * along - 1;
    }
    /// Calls visit(neighbour index, length) for every neighbour of node
    /// `index`, in link order.
    template <class Visit>
    void ForEach(int index, Visit&& visit) const {
        const int x = index / side_, y = index % side_;
        const bool water = water_[static_cast<std::size_t>(index)] != 0;
        for (int k = 0; k < 8; ++k) {
            const int nx = x + kOffsets[k][0], ny = y + kOffsets[k][1];
            if (nx < 0 || ny < 0 || nx >= side_ || ny >= side_) continue;
            const int next = nx * side_ + ny;
            visit(next, lengths_[Slot(k, (water_[static_cast<std::size_t>(next)] != 0) != water)]);
        }
    }

private:
    Connection* nodes_;
    int side_;
    std::vector<std::uint8_t> water_;
    Lengths lengths_;
};

} // namespace Marrowick::Wildmere
