/*
 * Forwards a touch to the reactions on another object. The work is in the static Notify, which
 * needs no RemoteTouch instance. A RemoteTouch on the target forwards in its turn, so a chain of
 * targets must not lead back to its start.
 */
#include "game/agents/RemoteTouch.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "game/board/TouchEventManager.h"
#include "game/board/TouchableAndRelease.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(RemoteTouch, Touchable, t.Field("target", &RemoteTouch::target);
                     t.Field("enableStates", &RemoteTouch::enableStates);
                     t.Field("forceTouchEvenIfDisable", &RemoteTouch::forceTouchEvenIfDisable););

void RemoteTouch::Start() {
    AddStates(enableStates);
    Touchable::Start();
}

bool RemoteTouch::OnTouch() {
    Notify(target.get(), forceTouchEvenIfDisable);
    return false;
}

void RemoteTouch::Notify(engine::SceneObject* target, bool forceTouchEvenIfDisable) {
    if (!target) return;
    for (Touchable* touch : target->GetComponents<Touchable>()) {
        // The force option lets a reaction answer remotely while its component is disabled.
        if (!touch->enabled() && !forceTouchEvenIfDisable) continue;
        if (!touch->OnTouch()) continue;
        // Only reactions that want the release answer true.
        auto* released = dynamic_cast<TouchableAndRelease*>(touch);
        // Without registration the reaction would wait for a release that the dispatcher does not
        // know to deliver.
        if (TouchEventManager* dispatcher = TouchEventManager::instance(); dispatcher && released)
            dispatcher->ForceRegisterTouch(released, false);
    }
}

} // namespace Marrowick::Wildmere
