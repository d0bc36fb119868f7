/*
 * Flattens a grid's nodes into one table of steps per capability, each step a neighbour's index
 * and the link's length. Assign only records the grid; the first Ready after it, or after a Clear,
 * runs Build, and later calls repeat that result. One link leading outside the grid's node block
 * leaves the whole graph unusable.
 */
#include "game/navigation/SearchGraph.h"

#include <array>

namespace Marrowick::Wildmere {

SearchGraph::~SearchGraph() {
    // Another graph may have been assigned to the grid since; its registration must stay.
    if (grid_ && grid_->searchGraph() == this) grid_->setSearchGraph(nullptr);
}

void SearchGraph::Assign(ConnectionGrid& grid) {
    Clear();
    grid_ = &grid;
    grid.setSearchGraph(this);
}

bool SearchGraph::Ready() {
    if (!built_ && grid_) Build();
    return usable_;
}

void SearchGraph::Build() {
    Clear();
    // Set before the work, so a build that gives up at an outside link is not tried again until
    // Clear.
    built_ = true;
    const std::span<Connection> nodes(grid_->nodes());
    nodes_ = nodes;
    const std::size_t n = nodes.size();
    // Sized once for a board and kept: every slot read is written below.
    steps_.resize(kCapabilities.size() * n * Connection::kMaxNeighbours);
    stepCounts_.resize(kCapabilities.size() * n);
    grounds_.resize(n);
    // Filled for all nodes first, as the filter below also looks up neighbours with higher
    // indices.
    for (std::size_t i = 0; i < n; ++i) grounds_[i] = nodes[i].rule().capability;
    for (std::size_t i = 0; i < n; ++i) {
        const Connection& from = nodes[i];
        std::array<Step, Connection::kMaxNeighbours> all;
        std::size_t count = 0;
        if (const GridLinks* grid = from.gridLinks(); grid && grid->nodes() == nodes.data() &&
                                                      static_cast<std::size_t>(grid->size()) == n) {
            // Straight from the grid of this very block: its neighbours are
            // block indices already, and it has no self-links.
            grid->ForEach(from.id(), [&](int next, float length) { all[count++] = {next, length}; });
        } else {
            bool inside = true;
            from.ForEachLink([&](const Tools::IConnection::Link& link) {
                if (link.node == &from) return;
                const int to = IndexOf(link.node);
                inside = inside && to >= 0;
                if (inside) all[count++] = {to, link.length};
            });
            if (!inside) return;
        }
        for (std::size_t table = 0; table < kCapabilities.size(); ++table) {
            // Rows run by table, then node: with n = 1089, node 5 in the Water table (1) has row
            // 1089 + 5 = 1094. Steps keep their link order.
            Step* out = steps_.data() + (table * n + i) * Connection::kMaxNeighbours;
            std::uint8_t kept = 0;
            for (std::size_t k = 0; k < count; ++k)
                if (Suits(grounds_[static_cast<std::size_t>(all[k].to)], kCapabilities[table])) out[kept++] = all[k];
            stepCounts_[table * n + i] = kept;
        }
    }
    usable_ = true;
}

void SearchGraph::Clear() {
    built_ = false;
    usable_ = false;
    nodes_ = {};
}

int SearchGraph::IndexOf(const Tools::IConnection* node) const {
    // Compared as addresses: a node outside the block has none in its range.
    const auto address = reinterpret_cast<std::uintptr_t>(node);
    // Links hold IConnection pointers, so the first node's address is taken through the same base.
    const auto first =
        reinterpret_cast<std::uintptr_t>(static_cast<const Tools::IConnection*>(nodes_.data()));
    if (address < first) return -1;
    const std::uintptr_t offset = address - first;
    // The remainder test rejects addresses that fall inside a node.
    if (offset >= nodes_.size() * sizeof(Connection) || offset % sizeof(Connection) != 0) return -1;
    return static_cast<int>(offset / sizeof(Connection));
}

} // namespace Marrowick::Wildmere
