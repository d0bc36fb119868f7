/*
 * Keeps unowned pointers to the registered points and drives their updates over the current map.
 * Registration creates the heat maps, ProvideMap refills them with the new map's node ids, and the
 * points then write into them through UpdateStates.
 */
#include "game/agents/IAManager.h"

#include <algorithm>

#include "game/agents/IAInterractable.h"
#include "game/navigation/Map.h"
#include "game/shared/PerEngine.h"

namespace Marrowick::Wildmere {

IAManager& IAManager::instance() { return Marrowick::Tools::PerEngine<IAManager>::Get(); }

bool IAManager::RegisterIA(IAInterractable* newIA) {
    if (std::find(instances_.begin(), instances_.end(), newIA) != instances_.end()) return false;
    instances_.push_back(newIA);
    // try_emplace leaves an existing heat map alone, so a second lion shares the first one's
    // values.
    heatmaps_.try_emplace(newIA->Type());
    return true;
}

bool IAManager::UnregisterIA(IAInterractable* newIA) {
    const auto it = std::find(instances_.begin(), instances_.end(), newIA);
    if (it == instances_.end()) return false;
    instances_.erase(it);
    return true;
}

void IAManager::ProvideMap(std::shared_ptr<Map> toSet) {
    map_ = std::move(toSet);
    const std::vector<int> ids = map_ ? map_->GetIds() : std::vector<int>{};
    for (auto& [type, heat] : heatmaps_) {
        // Old nodes go first, so ids of the previous map do not linger; a null map leaves the heat
        // maps empty.
        heat.ClearNodes();
        for (int id : ids) heat.AddNode({}, id);
    }
    UpdateIAs();
}

void IAManager::UpdateIAs() {
    // Iterates over a copy, since a point that registers or unregisters during its update would
    // invalidate iterators of instances_.
    const std::vector<IAInterractable*> all = instances_;
    for (IAInterractable* ia : all) ia->UpdateStates();
    for (IAInterractable* ia : all) ia->UpdateIA();
}

HeatMap* IAManager::heatmap(EntityType type) {
    const auto it = heatmaps_.find(type);
    return it == heatmaps_.end() ? nullptr : &it->second;
}

} // namespace Marrowick::Wildmere
