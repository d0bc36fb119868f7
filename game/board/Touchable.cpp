/*
 * Keeps a touch reaction in the dispatcher's press list from enabling to disabling.
 */
#include "game/board/Touchable.h"

#include "engine/reflect/Registrar.h"
#include "game/board/TouchEventManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(Touchable, GameState, t.Field("id", &Touchable::id););

void Touchable::OnEnable() {
    // Before a dispatcher exists nothing is registered here; its OnEnable picks the component up
    // later.
    if (TouchEventManager* dispatcher = TouchEventManager::instance()) dispatcher->RegisterOnPress(this);
}

void Touchable::OnDisable() {
    if (TouchEventManager* dispatcher = TouchEventManager::instance()) dispatcher->UnregisterOnPress(this);
}

} // namespace Marrowick::Wildmere
