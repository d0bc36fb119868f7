#pragma once
// EnableOnlyOnRotation: keeps a collider enabled only while the board camera
// looks from one given quarter (rotation() == rotationTarget), so an object
// can be touched only from the side it faces. When first started it takes the
// board camera from the main camera; it checks every frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
}

namespace Marrowick::Wildmere {

class CameraManager;

class EnableOnlyOnRotation final : public engine::Behaviour {
public:
    /// The collider switched.
    engine::Ref<engine::Collider> toEnable;
    /// The quarter-turn index 0..3 at which it is enabled.
    int rotationTarget = 0;

    engine::Ref<CameraManager> _cm;

protected:
    void Start() override;
    void Update() override;
};

} // namespace Marrowick::Wildmere
