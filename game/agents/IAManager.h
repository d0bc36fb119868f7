#pragma once
// IAManager: the points of interest of the animals and one heat map per kind
// of animal over the navigation map given last. Plain data of the running
// Engine (PerEngine); the heat maps do not steer the animals.
//
// Usual order: points register as they start; ProvideMap(map) fills every
// heat map with the map's nodes and updates all points.
#include <map>
#include <memory>
#include <vector>

#include "game/agents/EntityType.h"
#include "game/navigation/HeatMap.h"

namespace Marrowick::Wildmere {

class IAInterractable;
class Map;

class IAManager {
public:
    static IAManager& instance();

    /// The map given last; null before.
    const std::shared_ptr<Map>& MainMap() const { return map_; }
    /// False when already registered; otherwise adds it (and a heat map for its kind).
    bool RegisterIA(IAInterractable* newIA);
    bool UnregisterIA(IAInterractable* newIA);
    void ProvideMap(std::shared_ptr<Map> toSet);
    /// UpdateStates on every point, then UpdateIA on every point, in order.
    void UpdateIAs();
    /// The heat map of `type`, or null.
    HeatMap* heatmap(EntityType type);
    const std::vector<IAInterractable*>& instances() const { return instances_; }

private:
    std::vector<IAInterractable*> instances_;
    std::map<EntityType, HeatMap> heatmaps_;
    std::shared_ptr<Map> map_;
};

} // namespace Marrowick::Wildmere
