#include "game/navigation/BaseMap.h"

#include <stdexcept>
#include <string>

#include "game/navigation/Distance.h"

namespace Marrowick::Wildmere::Tools {

IConnection* BaseMap::operator[](int id) const {
    const Level& level0 = map_.at(0);
    const auto it = level0.find(id);
    return it == level0.end() ? nullptr : it->second;
}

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
    float best = -1.0f;
    for (const auto& [id, node] : map_[0]) {
        if (!result) result = node;
        const float d = Distance(node->position(), position);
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
    if (level == LevelCount()) AddLevel();
    Level& target = map_[static_cast<std::size_t>(level)];
    for (auto& node : nodes) {
        const int id = node->id();
        if (target.contains(id)) throw std::runtime_error("Map already contains cell with id " + std::to_string(id) + "!");
        target.emplace(id, node.get());
        nodes_.push_back(std::move(node));
    }
}

void BaseMap::Clear() {
    map_.clear();
    nodes_.clear();
}

bool BaseMap::AddToTopLevel(std::unique_ptr<IConnection> node) {
    Level& top = map_.back();
    if (!top.emplace(node->id(), node.get()).second) return false;
    nodes_.push_back(std::move(node));
    return true;
}

} // namespace Marrowick::Wildmere::Tools
