#pragma once
// OnlyDayOrNightWatcher: registers the day-only and night-only objects of its
// subtree with the DayCycleManager, by their layer. When created it walks the
// subtree depth first from its own object: an object on the layer named
// "onlyDay" is registered as day-only, one on "onlyNight" as night-only, and
// the walk does not go below either; other objects are searched through their
// children in order. When destroyed it unregisters every object it registered.
// Nothing is registered when the scene has no DayCycleManager yet.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Wildmere {

class DayCycleManager;

class OnlyDayOrNightWatcher final : public engine::Behaviour {
public:
    /// The objects this watcher registered, in walk order.
    std::vector<engine::Ref<engine::SceneObject>> _registersDay;
    std::vector<engine::Ref<engine::SceneObject>> _registersNight;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Walk(DayCycleManager& manager, engine::SceneObject& node, int dayLayer, int nightLayer);
};

} // namespace Marrowick::Wildmere
