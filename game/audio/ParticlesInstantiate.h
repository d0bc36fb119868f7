#pragma once
// ParticlesInstantiate: puts a copy of a particle-effect template on its
// object. The first time it is enabled it instantiates `prefabFX` as a child
// at local (0, 0, 0); each enabling then squares the copy up with the world's
// axes (its world Euler angles become the components of its up direction,
// each within a degree of 0).
#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Marrowick::Wildmere {

class ParticlesInstantiate : public engine::Behaviour {
public:
    std::shared_ptr<engine::Prefab> prefabFX;
    /// The copy, once made.
    engine::Ref<engine::SceneObject> fxObj;

protected:
    void OnEnable() override;

private:
    bool instantiated_ = false;
};

} // namespace Marrowick::Wildmere
