/*
 * Keeps each level as a vector sorted by id, so lookups and inserts are binary searches at worst.
 * Levels hold bare pointers; nodes handed over as unique_ptr are owned by one separate list, and
 * Clear empties both. Id lookups, counts and nearest-node queries read level 0 only.
 */
#include "game/navigation/BaseMap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/navigation/Distance.h"

namespace Marrowick::Wildmere::Tools {

namespace {
bool IdBelow(const std::pair<int, IConnection*>& entry, int id) { return entry.first < id; }
} // namespace

// Generated levels hold ids 0..n-1, each at its own index: found at once.
IConnection* BaseMap::Find(const Level& level, int id) {
    // With ids 0, 2, 5, asking for 2 finds 5 at index 2, so the binary search below takes over and
    // finds it at index 1.
    if (id >= 0 && id < static_cast<int>(level.size()) && level[static_cast<std::size_t>(id)].first == id)
        return level[static_cast<std::size_t>(id)].second;
    const auto it = std::lower_bound(level.begin(), level.end(), id, IdBelow);
    return it != level.end() && it->first == id ? it->second : nullptr;
}

bool BaseMap::InsertInside(Level& level, int id, IConnection* node) {
    const auto it = std::lower_bound(level.begin(), level.end(), id, IdBelow);
    if (it != level.end() && it->first == id) return false;
    level.insert(it, {id, node});
    return true;
}

IConnection* BaseMap::operator[](int id) const { return Find(map_.at(0), id); }

int BaseMap::CountCell() const { return static_cast<int>(map_.at(0).size()); }

std::vector<int> BaseMap::GetIds() const {
    std::vector<int> ids;
    if (map_.empty()) return ids;
    ids.reserve(map_[0].size());
    for (const auto& [id, node] : map_[0]) ids.push_back(id);
    return ids;
}

IConnection* BaseMap::GetNearest(const engine::Vector3& position, const IRules* rules) const {
    IConnection* result = nullptr;
    if (map_.empty()) return result;
    // Stays -1 until a node is admitted, so the first admitted one replaces the fallback however
    // far away it is.
    float best = -1.0f;
    for (const auto& [id, node] : map_[0]) {
        if (!result) result = node;
        const float d = Distance(node->position(), position);
        // The distance is compared first, so the rules are asked only of nodes that could win.
        if ((best == -1.0f || d < best) && (!rules || node->CheckRules(rules))) {
            result = node;
            best = d;
        }
    }
    return result;
}

void BaseMap::SetAbstractLevel(std::vector<std::unique_ptr<IConnection>> nodes, int level) {
    if (level > LevelCount())
        throw std::runtime_error("Missing abstract level between " + std::to_string(LevelCount()) + " and " +
                                 std::to_string(level));
    // With two levels, 2 opens a new one, while 0 or 1 adds to a level already there.
    if (level == LevelCount()) AddLevel();
    Level& target = map_[static_cast<std::size_t>(level)];
    for (auto& node : nodes) {
        if (!Insert(target, node->id(), node.get()))
            throw std::runtime_error("Map already contains cell with id " + std::to_string(node->id()) + "!");
        nodes_.push_back(std::move(node));
    }
}

void BaseMap::Clear() {
    if (!map_.empty()) {
        spare_ = std::move(map_.front());
        // Emptying keeps the capacity, which AddLevel hands to the next level 0.
        spare_.clear();
    }
    map_.clear();
    nodes_.clear();
}

void BaseMap::AddLevel() {
    if (map_.empty()) map_.push_back(std::move(spare_));
    else map_.emplace_back();
}

bool BaseMap::AddToTopLevel(std::unique_ptr<IConnection> node) {
    // Needs a level, so AddLevel comes first; a refused node is destroyed on return.
    if (!Insert(map_.back(), node->id(), node.get())) return false;
    nodes_.push_back(std::move(node));
    return true;
}

} // namespace Marrowick::Wildmere::Tools
