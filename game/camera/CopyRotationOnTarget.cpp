/*
 * Writes its own object's rotation to the target once, at the moment of disabling, not on each
 * frame; an unset or destroyed target is skipped.
 */
#include "game/camera/CopyRotationOnTarget.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CopyRotationOnTarget, engine::Behaviour,
                     t.Field("targetOntoCopy", &CopyRotationOnTarget::targetOntoCopy););

void CopyRotationOnTarget::OnDisable() {
    if (engine::SceneObject* target = targetOntoCopy.get()) target->transform().setRotation(transform().rotation());
}

} // namespace Marrowick::Wildmere
