#pragma once
// CameraFPS: lets the player look around with a secondary camera (a
// character's view): CameraFPSRemote turns it left, right, up and down at
// `speed` degrees per second, with the pitch held within rotationMax_X of
// the horizon. The camera's orientation is saved when it is enabled and
// restored when it is disabled, so each visit starts from the same view.
//
// One look-around camera is driven at a time: the last one enabled is
// instance(); disabling it clears instance() even if another was enabled
// after it. Switching the camera's object on and off (the construction
// controls, the desktop shortcut L) is what opens and closes the view.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class CameraFPS final : public engine::Behaviour {
public:
    /// The enabled look-around camera, or null.
    static CameraFPS* instance() { return _instance.get(); }

    /// The largest pitch above or below the horizon, degrees (0..90).
    float rotationMax_X = 30.0f;
    /// x: yaw rate, y: pitch rate, degrees per second.
    engine::Vector3 speed{60.0f, 40.0f, 0.0f};

    /// Turns by one step: `direction` x speed degrees (x > 0 right, y > 0 up).
    void Move(engine::Vector2 direction);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline engine::Ref<CameraFPS> _instance;

    engine::Quaternion orientation{1, 0, 0, 0};
};

} // namespace Marrowick::Wildmere
