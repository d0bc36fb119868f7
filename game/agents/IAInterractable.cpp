/*
 * Joins a scene object to the manager's list for as long as it lives, and on request adds its
 * attractiveness to the heat map of its kind. The node is looked up in the manager's current map
 * from the object's position at the time of the call.
 */
#include "game/agents/IAInterractable.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/IAManager.h"
#include "game/navigation/Map.h"
#include "game/shared/PerEngine.h"

namespace Marrowick::Wildmere {

// A friend of the class because entityType is protected and its member pointer could not be taken
// from outside.
struct IAInterractableFields {
    static void Add(engine::reflect::TypeBuilder<IAInterractable>& t) {
        t.Field("entityType", &IAInterractable::entityType);
        t.Field("attractivness", &IAInterractable::attractivness);
    }
};

WM_REFLECT_ENUM(EntityType, {{"None", EntityType::None},
                             {"Lion", EntityType::Lion},
                             {"Elephant", EntityType::Elephant},
                             {"Zebra", EntityType::Zebra},
                             {"Giraffe", EntityType::Giraffe},
                             {"Gazel", EntityType::Gazel},
                             {"Crocodile", EntityType::Crocodile},
                             {"Hippopotamus", EntityType::Hippopotamus},
                             {"Flamingo", EntityType::Flamingo}});
WM_REFLECT_COMPONENT(IAInterractable, engine::Behaviour, IAInterractableFields::Add(t););

// entityType must be set by now: the manager picks the heat map to create from the kind it sees at
// registration.
void IAInterractable::Start() { IAManager::instance().RegisterIA(this); }

void IAInterractable::OnDestroy() {
    // A null manager has no list to leave, so only the base cleanup runs.
    if (IAManager* manager = Marrowick::Tools::PerEngine<IAManager>::Find()) manager->UnregisterIA(this);
    Behaviour::OnDestroy();
}

void IAInterractable::UpdateStates() {
    const auto& map = IAManager::instance().MainMap();
    if (!map || map->LevelCount() == 0) return;
    const Tools::IConnection* nearest = map->GetNearest(transform().position(), nullptr);
    HeatMap* heat = IAManager::instance().heatmap(entityType);
    // The heat map is null for a kind that was never registered, for example when entityType
    // changed after Start.
    if (nearest && heat) heat->AddAttractiveness(nearest->id(), attractivness);
}

} // namespace Marrowick::Wildmere
