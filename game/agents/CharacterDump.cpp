/*
 * Builds the "characters" section afresh on each call by reading every DragCharacter in the scene;
 * registration hands the state dump the function, not a snapshot.
 */
#include "game/agents/CharacterDump.h"

#include "engine/app/StateDump.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/agents/DragCharacter.h"
#include "game/agents/InteractionWithCharacter.h"

namespace Marrowick::Wildmere {
namespace {
// The player sees the park through this character's own camera.
bool LooksThrough(const DragCharacter& character) {
    const engine::Camera* camera = character.characterCamera.get();
    // The camera's whole parent chain must be active, so a character camera that exists but is
    // switched off does not count as looking.
    return camera && camera->sceneObject().activeInHierarchy();
}
} // namespace

void CharacterDump::Register() { engine::StateDump::AddSection("characters", &CharacterDump::Characters); }

nlohmann::json CharacterDump::Characters() {
    nlohmann::json characters = nlohmann::json::array();
    // The true argument brings in inactive objects, such as a character hidden by its building.
    for (const DragCharacter* character : engine::SceneObject::FindObjectsOfType<DragCharacter>(true)) {
        const engine::Vector3 p = character->transform().position();
        // A free character has no holder, and the default-constructed json below then writes null
        // instead of a name.
        const InteractionWithCharacter* holder = character->attachTo();
        characters.push_back({{"name", character->sceneObject().name()},
                              {"position", {p.x, p.y, p.z}},
                              {"holder", holder ? nlohmann::json(holder->sceneObject().name()) : nlohmann::json()},
                              {"floating", character->inWater},
                              {"looking", LooksThrough(*character)}});
    }
    return characters;
}

} // namespace Marrowick::Wildmere
