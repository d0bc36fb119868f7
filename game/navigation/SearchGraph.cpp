#include "game/navigation/SearchGraph.h"

namespace Marrowick::Wildmere {

void SearchGraph::Assign(std::span<Connection> nodes) {
    Clear();
    block_ = nodes;
}

bool SearchGraph::Ready() {
    if (!built_ && !block_.empty()) Build(block_);
    return usable_;
}

void SearchGraph::Build(std::span<Connection> nodes) {
    Clear();
    built_ = true;
    nodes_ = nodes;
    // Sized once for a board and kept: every slot read is written below.
    steps_.resize(nodes.size() * Connection::kMaxNeighbours);
    stepCounts_.resize(nodes.size());
    linkCounts_.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Connection& from = nodes[i];
        Step* out = steps_.data() + i * Connection::kMaxNeighbours;
        std::uint8_t count = 0;
        if (const GridLinks* grid = from.gridLinks(); grid && grid->nodes() == nodes.data() &&
                                                      static_cast<std::size_t>(grid->size()) == nodes.size()) {
            // Straight from the grid of this very block: its neighbours are
            // block indices already, and it has no self-links.
            grid->ForEach(from.id(), [&](int next, float length) { out[count++] = {next, length}; });
        } else {
            bool inside = true;
            from.ForEachLink([&](const Tools::IConnection::Link& link) {
                if (link.node == &from) return;
                const int to = IndexOf(link.node);
                inside = inside && to >= 0;
                if (inside) out[count++] = {to, link.length};
            });
            if (!inside) return;
        }
        stepCounts_[i] = count;
        linkCounts_[i] = static_cast<std::uint8_t>(from.count());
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
    const auto first =
        reinterpret_cast<std::uintptr_t>(static_cast<const Tools::IConnection*>(nodes_.data()));
    if (address < first) return -1;
    const std::uintptr_t offset = address - first;
    if (offset >= nodes_.size() * sizeof(Connection) || offset % sizeof(Connection) != 0) return -1;
    return static_cast<int>(offset / sizeof(Connection));
}

} // namespace Marrowick::Wildmere
