/*
 * Builds a JSON array from the IABase objects in the scene, reading them afresh on each call and
 * keeping nothing in between. Register hands that function to the state dump, so no animal is
 * looked up until the section is asked for.
 */
#include "game/agents/AnimalDump.h"

#include "engine/app/StateDump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/agents/IABase.h"

namespace Marrowick::Wildmere {

namespace {
const char* StateName(IABase::States s) {
    switch (s) {
    case IABase::States::MOVE: return "MOVE";
    case IABase::States::WAIT: return "WAIT";
    case IABase::States::ANIMATION: return "ANIMATION";
    case IABase::States::TOUCH: return "TOUCH";
    }
    // Reached only for a value outside the enumerators.
    return "WAIT";
}
} // namespace

void AnimalDump::Register() { engine::StateDump::AddSection("animals", &AnimalDump::Animals); }

nlohmann::json AnimalDump::Animals() {
    nlohmann::json animals = nlohmann::json::array();
    // Without animals the result is still an empty array, not null.
    for (const IABase* animal : engine::SceneObject::FindObjectsOfType<IABase>()) {
        const engine::Vector3 p = animal->transform().position();
        animals.push_back({{"name", animal->sceneObject().name()},
                           {"node", animal->nodeId()},
                           {"state", StateName(animal->iaState)},
                           {"position", {p.x, p.y, p.z}}});
    }
    return animals;
}

} // namespace Marrowick::Wildmere
