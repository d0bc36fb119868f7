/*
 * Plays the animation state named after a dropped character while the character itself is hidden
 * under the stage, and a default state on touch.
 */
#include "game/agents/LaunchAnimationWithCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/DragCharacter.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(LaunchAnimationWithCharacter, InteractionWithCharacter,
                     t.Field("animationDefault", &LaunchAnimationWithCharacter::animationDefault);
                     t.Field("animator", &LaunchAnimationWithCharacter::animator););

bool LaunchAnimationWithCharacter::CharacterReleaseOn(DragCharacter* character) {
    // Refused before anything is changed, so a rejected character keeps its parent and its active
    // state.
    if (_char || !character) return false;
    // The object's name is used unchanged as the state name, so renaming the character's object
    // changes which state is asked for.
    if (engine::Animator* a = animator.get()) a->Play(character->sceneObject().name());
    character->sceneObject().SetActive(false);
    character->transform().SetParent(&transform());
    return InteractionWithCharacter::CharacterReleaseOn(character);
}

bool LaunchAnimationWithCharacter::OnTouch() {
    if (engine::Animator* a = animator.get(); a && !animationDefault.empty()) a->Play(animationDefault);
    InteractionWithCharacter::OnTouch();
    return false;
}

} // namespace Marrowick::Wildmere
