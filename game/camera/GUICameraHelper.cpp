/*
 * Passes interface button messages on to the board camera and the park's lighting.
 */
#include "game/camera/GUICameraHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraManager.h"
#include "game/construction/ParkEditor.h"

namespace Marrowick::Wildmere {

// The strings are the names the buttons use to reach these methods, so they must stay in step with
// the buttons' bindings.
WM_REFLECT_COMPONENT(GUICameraHelper, engine::Behaviour, t.Message("Rotation", &GUICameraHelper::Rotation);
                     t.Message("SwitchDayCycle", &GUICameraHelper::SwitchDayCycle););

void GUICameraHelper::Start() {
    if (engine::Camera* camera = engine::Camera::main()) _cameraManager = camera->GetComponent<CameraManager>();
}

void GUICameraHelper::Rotation() {
    // Without a manager on the main camera the button does nothing.
    if (CameraManager* manager = _cameraManager.get()) manager->NextOrientation(false);
}

void GUICameraHelper::SwitchDayCycle() { ParkEditor::SwitchLight(); }

} // namespace Marrowick::Wildmere
