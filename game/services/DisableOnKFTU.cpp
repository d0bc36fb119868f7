/*
 * Asks for the destruction of the whole owning object from Awake, not just of this component.
 */
#include "game/services/DisableOnKFTU.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

WM_REFLECT_COMPONENT(DisableOnKFTU, engine::Behaviour, );

void DisableOnKFTU::Awake() { engine::Object::Destroy(&sceneObject()); }
