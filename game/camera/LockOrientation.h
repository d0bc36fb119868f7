#pragma once
// LockOrientation: keeps chosen Euler angles of its object at their values
// when it started (a shadow that must not tilt, a sign that must keep its
// heading). After every frame's updates the locked axes are put back and
// the free ones keep what the frame gave them. Degrees, 0..360.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Marrowick::Wildmere {

class LockOrientation final : public engine::Behaviour {
public:
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;

    const engine::Vector3& originalOrientation() const { return _originalOrientation; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 _originalOrientation{0, 0, 0};
};

} // namespace Marrowick::Wildmere
