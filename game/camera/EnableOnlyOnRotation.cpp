/*
 * Compares the board camera's quarter with rotationTarget each frame and switches the collider to
 * match. Without a manager or a collider, Update leaves everything as it is.
 */
#include "game/camera/EnableOnlyOnRotation.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(EnableOnlyOnRotation, engine::Behaviour, t.Field("toEnable", &EnableOnlyOnRotation::toEnable);
                     t.Field("rotationTarget", &EnableOnlyOnRotation::rotationTarget););

void EnableOnlyOnRotation::Start() {
    if (engine::Camera* camera = engine::Camera::main()) _cm = camera->GetComponent<CameraManager>();
}

void EnableOnlyOnRotation::Update() {
    const CameraManager* cm = _cm.get();
    engine::Collider* collider = toEnable.get();
    if (!cm || !collider) return;
    const bool wanted = cm->rotation() == rotationTarget;
    // Writes only on a difference; a change made elsewhere that disagrees with the camera's
    // quarter is put right at the next Update.
    if (collider->enabled() != wanted) collider->setEnabled(wanted);
}

} // namespace Marrowick::Wildmere
