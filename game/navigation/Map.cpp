#include "game/navigation/Map.h"

#include <algorithm>
#include <stdexcept>

#include "game/services/GameActions.h"

namespace Marrowick::Wildmere {

namespace {
constexpr int kSouthEast = static_cast<int>(Orientation::SOUTH_EAST);

bool Dependency(Orientation o) {
    return o == Orientation::SOUTH || o == Orientation::EAST || o == Orientation::SOUTH_EAST;
}
// Dependants lie where a dependency's change travels: no south or east part.
bool Dependant(Orientation o) { return (static_cast<int>(o) & kSouthEast) == 0; }

float Key(const Connection& node) { return node.position().x + node.position().z; }
bool KeyBefore(const std::pair<float, Connection*>& a, const std::pair<float, Connection*>& b) {
    return a.first < b.first;
}
} // namespace

void Map::SetMap(ConnectionGrid grid) {
    Clear();
    AddLevel();
    block_ = std::move(grid);
    // The block names the map's search graph, so a search from its nodes finds it.
    searchGraph_.Assign(block_);
    width_ = block_.width();
    height_ = block_.height();
    if (!AddAllToTopLevel(std::span<Connection>(block_.nodes())))
        throw std::runtime_error("Error in map creation, multiple cell with same id");
}

SearchGraph& Map::searchGraph() {
    searchGraph_.Ready();
    return searchGraph_;
}

Connection* Map::node(int id) const {
    // Every level-0 node of a Map was handed in as a Connection by SetMap.
    return static_cast<Connection*>((*this)[id]);
}

int Map::GetClearanceAt(int id, RuleGroundCapability capability) const {
    const Connection& n = *node(id);
    const Rule& rule = n.rule();
    if (rule.occupied || !Suits(rule.capability, capability)) return 0;
    int found = 0;
    int smallest = 0;
    for (int i = 0; i < n.count(); ++i) {
        const auto& nb = static_cast<const Connection&>(*n[i]);
        if (!Dependency(GameActions::GetOrientation(n.position(), nb.position()))) continue;
        const int clear = nb.rule().clearance(capability).value_or(0);
        smallest = found == 0 ? clear : std::min(smallest, clear);
        ++found;
    }
    if (found != 3) return 1;
    return std::min(std::max(smallest + 1, 0), limitCapability);
}

void Map::UpdateClearance(int id, bool occupied) {
    ++stampId_;
    Connection& from = *node(id);
    for (RuleGroundCapability c : kCapabilities) {
        std::optional<int>& stored = from.rule().clearance(c);
        if (!stored) continue;
        const int value = occupied ? 0 : GetClearanceAt(id, c);
        if (value == *stored) continue;
        *stored = value;
        from.rule().stampId[static_cast<std::size_t>(CapabilityIndex(c))] = stampId_;
        Spread(c, from);
    }
}

// Recomputing depth first from each change (a node at most once) can settle a
// node before all the nodes it reads: a freed block then keeps too-low values.
// The nodes are instead recomputed from the highest x + z down, so each one
// reads only final values.
void Map::Spread(RuleGroundCapability capability, Connection& from) {
    pending_.clear();
    QueueDependants(capability, from);
    while (!pending_.empty()) {
        std::pop_heap(pending_.begin(), pending_.end(), KeyBefore);
        Connection& n = *pending_.back().second;
        pending_.pop_back();
        std::optional<int>& stored = n.rule().clearance(capability);
        const int value = GetClearanceAt(n.id(), capability);
        if (stored && value == *stored) continue;
        stored = value;
        QueueDependants(capability, n);
    }
}

void Map::QueueDependants(RuleGroundCapability capability, const Connection& node) {
    const auto slot = static_cast<std::size_t>(CapabilityIndex(capability));
    for (int i = 0; i < node.count(); ++i) {
        auto& nb = static_cast<Connection&>(*node[i]);
        if (!Dependant(GameActions::GetOrientation(node.position(), nb.position()))) continue;
        int& stamp = nb.rule().stampId[slot];
        if (stamp == stampId_) continue;
        stamp = stampId_;
        pending_.emplace_back(Key(nb), &nb);
        std::push_heap(pending_.begin(), pending_.end(), KeyBefore);
    }
}

void Map::ApplyHeatMap(const HeatMap* heatMap) {
    if (heatMap || LevelCount() == 0) return;
    for (const auto& [id, n] : levels()[0]) n->setWeight(0.0f);
}

} // namespace Marrowick::Wildmere
