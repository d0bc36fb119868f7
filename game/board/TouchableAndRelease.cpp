/*
 * Adds release registration on top of the press registration, and lets a component count as
 * touched without a finger going down.
 */
#include "game/board/TouchableAndRelease.h"

#include "engine/reflect/Registrar.h"
#include "game/board/TouchEventManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(TouchableAndRelease, Touchable, t.Message("ForceTouchRegister", &TouchableAndRelease::ForceTouchRegister););

// When OnTouch answers true the component ends up in currentTouch twice, and each entry needs its
// own true OnRelease to leave.
void TouchableAndRelease::ForceTouchRegister() {
    if (TouchEventManager* dispatcher = TouchEventManager::instance()) dispatcher->ForceRegisterTouch(this, true);
}

void TouchableAndRelease::OnEnable() {
    Touchable::OnEnable();
    if (TouchEventManager* dispatcher = TouchEventManager::instance()) dispatcher->RegisterOnRelease(this);
}

void TouchableAndRelease::OnDisable() {
    Touchable::OnDisable();
    if (TouchEventManager* dispatcher = TouchEventManager::instance()) dispatcher->UnregisterOnRelease(this);
}

} // namespace Marrowick::Wildmere
