/*
 * Deletes the touched object, through an undoable RemoveAction when the grid has placed it and by
 * destroying the scene object otherwise, then moves one shared effect to the spot and plays its
 * particle systems.
 */
#include "game/construction/DeleteObject.h"

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/Decoration.h"
#include "game/board/Grid.h"
#include "game/construction/ParkEditor.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DeleteObject, Touchable, t.Field("soundToPlayOnDelete", &DeleteObject::soundToPlayOnDelete););

void DeleteObject::Start() {
    SetState(GameMode::States::DeleteMode);
    Touchable::Start();
}

bool DeleteObject::OnTouch() {
    // Read before the removal, because the effect still needs the spot once the object is gone.
    const engine::Vector3 at = transform().position();
    Grid* grid = Grid::instance();
    // Id 0 covers both the lack of a grid and an object the grid has not placed.
    const ObjectId id = grid ? grid->PlacedId(sceneObject().GetComponent<Decoration>()) : 0;
    if (id != 0) {
        ParkEditor::Do(*grid, RemoveAction{id});
    } else {
        engine::Object::Destroy(&sceneObject());
    }
    if (engine::SceneObject* fx = engine::SceneObject::FindWithTag("FX")) {
        fx->transform().setPosition(at);
        for (engine::ParticleSystem* system : fx->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            system->Play(false);
        }
    }
    return false;
}

} // namespace Marrowick::Wildmere
