#pragma once
// LockWorldPosition: keeps chosen world coordinates of its object at given
// values (a shadow on the ground, a marker at a fixed height). After every
// frame's updates each locked coordinate is set to worldPosition's.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Marrowick::Wildmere {

class LockWorldPosition final : public engine::Behaviour {
public:
    /// World units.
    engine::Vector3 worldPosition{0, 0, 0};
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;

protected:
    void LateUpdate() override;
};

} // namespace Marrowick::Wildmere
