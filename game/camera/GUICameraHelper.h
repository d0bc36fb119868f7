#pragma once
// GUICameraHelper: the operations the interface's turn and day/night buttons
// are bound to (by name, as messages). When first started it takes the board
// camera from the main camera.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class CameraManager;

class GUICameraHelper final : public engine::Behaviour {
public:
    /// A clockwise quarter turn of the board camera (ignored while it moves).
    void Rotation();
    /// Switches between day and night (ignored during a transition).
    void SwitchDayCycle();

    engine::Ref<CameraManager> _cameraManager;

protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere
