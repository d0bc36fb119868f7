/*
 * Records the object's Euler angles at start and, in LateUpdate, writes the locked ones back over
 * the current ones.
 */
#include "game/camera/LockOrientation.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(LockOrientation, engine::Behaviour, t.Field("lockX", &LockOrientation::lockX);
                     t.Field("lockY", &LockOrientation::lockY); t.Field("lockZ", &LockOrientation::lockZ););

void LockOrientation::Start() { _originalOrientation = transform().eulerAngles(); }

void LockOrientation::LateUpdate() {
    const engine::Vector3 current = transform().eulerAngles();
    if (current == _originalOrientation) return;
    // With only lockY set, a start of (0, 90, 0) and a current (10, 120, 0) give (10, 90, 0).
    transform().setEulerAngles({lockX ? _originalOrientation.x : current.x, lockY ? _originalOrientation.y : current.y,
                                lockZ ? _originalOrientation.z : current.z});
}

} // namespace Marrowick::Wildmere
