/*
 * Houses a single character by hiding it and showing a copy of its model. `_char`, which this
 * class reads but leaves to the base to set, tells whether the home is taken, and `_copy` is the
 * model on show. A drop on a taken home, a touch and leaving the mode go through ReleaseCharacter,
 * which throws the occupant out, removes the copy and clears the occupied state before calling the
 * base. ReleaseCharacterImmediatly does this cleanup without the throw or the exit sound.
 */
#include "game/agents/InteractionWithCharacterSpecialHome.h"

#include "engine/assets/AssetCodec.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/DragCharacter.h"
#include "game/audio/AudioLink.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(InteractionWithCharacterSpecialHome, InteractionWithCharacter,
                     CharacterHomeSettings::Reflect(t);
                     t.Field("putCharacterAsChild", &InteractionWithCharacterSpecialHome::putCharacterAsChild);
                     t.Field("disableColliderWithMe", &InteractionWithCharacterSpecialHome::disableColliderWithMe);
                     t.Field("remoteTouchOnDrop", &InteractionWithCharacterSpecialHome::remoteTouchOnDrop););

void InteractionWithCharacterSpecialHome::Start() {
    // Replaces whatever value the field held, so a touch lets the occupant out from the start.
    releaseOnTouch = true;
    hit.clear();
    for (engine::Collider* c : GetComponents<engine::Collider>()) hit.emplace_back(c);
    InteractionWithCharacter::Start();
}

void InteractionWithCharacterSpecialHome::SetColliders(bool on) {
    for (const auto& c : hit) {
        if (c) c->setEnabled(on);
    }
}

bool InteractionWithCharacterSpecialHome::CharacterReleaseOn(DragCharacter* character) {
    AudioLink::Play(characterEnter);
    // Must come before the newcomer's copy is made: ReleaseCharacter destroys `_copy` and clears
    // the occupied state, so run later it would undo the new entry.
    if (_char) {
        ReleaseCharacter();
        AudioLink::Play(characterEjectAnother);
    }
    if (character) {
        character->sceneObject().SetActive(false);
        _copy = ShowCopy(*character, putCharacterAsChild ? *putCharacterAsChild : sceneObject());
    }
    SetOccupied(true);
    if (remoteTouchOnDrop) NotifyRemote(sceneObject());
    return InteractionWithCharacter::CharacterReleaseOn(character);
}

bool InteractionWithCharacterSpecialHome::OnTouch() {
    if (_char && releaseOnTouch) ReleaseCharacter();
    // Passed on even when the home is empty.
    NotifyRemote(sceneObject());
    return false;
}

void InteractionWithCharacterSpecialHome::ReleaseCharacter() {
    DragCharacter* occupant = _char.get();
    if (!occupant) return;
    ThrowOut(*occupant, transform(), positionOfRelease, forceOnRelease);
    DestroyCopy(_copy);
    SetOccupied(false);
    AudioLink::Play(characterExit);
    InteractionWithCharacter::ReleaseCharacter();
}

void InteractionWithCharacterSpecialHome::ReleaseCharacterImmediatly(DragCharacter* cha) {
    // Releasing some other character must leave the occupant's copy and the occupied state alone;
    // the base is called in both cases.
    if (_char && cha == _char.get()) {
        DestroyCopy(_copy);
        SetOccupied(false);
    }
    InteractionWithCharacter::ReleaseCharacterImmediatly(cha);
}

void InteractionWithCharacterSpecialHome::OnStateEnable(GameMode::States previousState) {
    if (disableColliderWithMe) SetColliders(true);
    InteractionWithCharacter::OnStateEnable(previousState);
}

void InteractionWithCharacterSpecialHome::OnStateDisable(GameMode::States nextState) {
    if (disableColliderWithMe) SetColliders(false);
    // Kept in a separate reference so that the occupant can still be hidden after
    // ReleaseCharacter, whatever `_char` holds by then.
    const engine::Ref<DragCharacter> occupant = _char;
    ReleaseCharacter();
    if (occupant) occupant->sceneObject().SetActive(false);
    InteractionWithCharacter::OnStateDisable(nextState);
}

} // namespace Marrowick::Wildmere
