#pragma once
// CopyRotationOnTarget: hands its object's world rotation to another object
// when it is disabled (a character's camera leaves its last view to the
// character it came from).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Marrowick::Wildmere {

class CopyRotationOnTarget final : public engine::Behaviour {
public:
    /// The object that receives the rotation; nothing happens while it is absent.
    engine::Ref<engine::SceneObject> targetOntoCopy;

protected:
    void OnDisable() override;
};

} // namespace Marrowick::Wildmere
