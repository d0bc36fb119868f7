/*
 * Keeps one object alive across scene loads through a static reference, where the first to arrive
 * wins.
 */
#include "game/services/DontDestroy.h"

#include "engine/core/SceneManager.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DontDestroy, engine::Behaviour, );

void DontDestroy::Awake() {
    engine::SceneManager::DontDestroyOnLoad(&sceneObject());
    // An instance that is already being destroyed does not count, so a new one can take its place.
    if (_instance && _instance.get() != this && !_instance->destroying()) {
        engine::Object::Destroy(&sceneObject());
        return;
    }
    _instance = this;
}

} // namespace Marrowick::Wildmere
