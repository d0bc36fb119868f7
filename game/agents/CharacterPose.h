#pragma once
// CharacterPose: shows a character's situation on its own animation
// controller: every frame it sets the integer parameter "pose" to 0 free,
// 1 carried, 2 held by a building (sitting) or 3 floating. The character's
// controller plays its idle (with waving now and then), carried, sitting and
// floating clips from it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class DragCharacter;

class CharacterPose : public engine::Behaviour {
public:
    enum class Pose { Free = 0, Carried = 1, Sitting = 2, Floating = 3 };

    static Pose PoseOf(const DragCharacter& character);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<DragCharacter> _character;
    engine::Ref<engine::Animator> _animator;
};

} // namespace Marrowick::Wildmere
