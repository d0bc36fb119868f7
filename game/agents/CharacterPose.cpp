/*
 * Polls the character each frame and writes its situation to the animator as an integer, keeping
 * no pose state of its own.
 */
#include "game/agents/CharacterPose.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/DragCharacter.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CharacterPose, engine::Behaviour, );

// The order sets the priority: a held character whose inWater is still set reports Sitting (2),
// not Floating (3).
CharacterPose::Pose CharacterPose::PoseOf(const DragCharacter& character) {
    if (character.isDragged()) return Pose::Carried;
    if (character.attachTo()) return Pose::Sitting;
    if (character.inWater) return Pose::Floating;
    return Pose::Free;
}

void CharacterPose::Start() {
    _character = GetComponent<DragCharacter>();
    _animator = GetComponent<engine::Animator>();
}

void CharacterPose::Update() {
    if (_character && _animator) _animator->SetInteger("pose", static_cast<int>(PoseOf(*_character)));
}

} // namespace Marrowick::Wildmere
