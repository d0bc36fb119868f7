/*
 * Gives both homes null-tolerant helpers for passing on a touch and showing occupancy.
 */
#include "game/agents/CharacterHomeSettings.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/agents/RemoteTouch.h"

namespace Marrowick::Wildmere {

void CharacterHomeSettings::NotifyRemote(const engine::SceneObject& self) const {
    // A home that names itself as remoteTouch would otherwise send the touch back to itself.
    if (remoteTouch && remoteTouch.get() != &self) RemoteTouch::Notify(remoteTouch.get(), false);
}

void CharacterHomeSettings::SetOccupied(bool occupied) const {
    if (engine::Animator* a = animator.get()) a->SetBool("isHouseOccupy", occupied);
}

} // namespace Marrowick::Wildmere
