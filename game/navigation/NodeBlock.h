#pragma once
// NodeBlock: what the nodes of one ConnectionGrid share — the GridLinks
// they may read their links from, and the name of the SearchGraph made of
// them. The grid keeps it at one address, so its nodes point at it however
// the grid itself is moved.
#include <optional>
#include <utility>

#include "game/navigation/GridLinks.h"

namespace Marrowick::Wildmere {

class SearchGraph;

class NodeBlock {
public:
    /// The grid's links, or null when its nodes are linked one by one.
    const GridLinks* links() const { return links_ ? &*links_ : nullptr; }
    void setLinks(GridLinks links) { links_.emplace(std::move(links)); }
    /// The search graph made of the nodes, or null.
    SearchGraph* searchGraph() const { return searchGraph_; }
    void setSearchGraph(SearchGraph* graph) { searchGraph_ = graph; }

private:
    std::optional<GridLinks> links_;
    SearchGraph* searchGraph_ = nullptr;
};

} // namespace Marrowick::Wildmere
