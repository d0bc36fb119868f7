/*
 * Overwrites the locked world coordinates in LateUpdate, after the frame's other updates have
 * moved the object.
 */
#include "game/camera/LockWorldPosition.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(LockWorldPosition, engine::Behaviour, t.Field("worldPosition", &LockWorldPosition::worldPosition);
                     t.Field("lockX", &LockWorldPosition::lockX); t.Field("lockY", &LockWorldPosition::lockY);
                     t.Field("lockZ", &LockWorldPosition::lockZ););

void LockWorldPosition::LateUpdate() {
    const engine::Vector3 p = transform().position();
    // With only lockY set and worldPosition.y = 0, an object at (3, 2, 5) goes to (3, 0, 5).
    transform().setPosition({lockX ? worldPosition.x : p.x, lockY ? worldPosition.y : p.y, lockZ ? worldPosition.z : p.z});
}

} // namespace Marrowick::Wildmere
