/*
 * Offers one seat, at `placeholder` or on the object itself when that is unset, and plays an
 * animation when it is taken or freed. `_char` decides whether the seat is free, and the base
 * class calls keep it up to date.
 */
#include "game/agents/InteractionWithCharacterPlacement.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(InteractionWithCharacterPlacement, InteractionWithCharacterSendMessage,
                     t.Field("placeholder", &InteractionWithCharacterPlacement::placeholder);
                     t.Field("useRemoteTouch", &InteractionWithCharacterPlacement::useRemoteTouch);
                     t.Field("toNotify", &InteractionWithCharacterPlacement::toNotify);
                     t.Field("animator", &InteractionWithCharacterPlacement::animator););

bool InteractionWithCharacterPlacement::CharacterReleaseOn(DragCharacter* character) {
    engine::Log::Info("Release Char on");
    // Refuses before Seat runs, so a second character is not moved and the first keeps its place.
    if (_char || !character) return false;
    Seat(*character, placeholder ? *placeholder : sceneObject());
    if (engine::Animator* a = animator.get()) a->Play("isOccupy");
    return InteractionWithCharacterSendMessage::CharacterReleaseOn(character);
}

void InteractionWithCharacterPlacement::ReleaseCharacterImmediatly(DragCharacter* character) {
    InteractionWithCharacterSendMessage::ReleaseCharacterImmediatly(character);
    // Checked after the base call: while someone is still held, the release was for another
    // character and the animation must not change.
    if (engine::Animator* a = animator.get(); a && !_char) a->Play("isNotOccupy");
}

bool InteractionWithCharacterPlacement::OnTouch() {
    if (useRemoteTouch && toNotify) toNotify->OnTouch();
    InteractionWithCharacterSendMessage::OnTouch();
    return false;
}

} // namespace Marrowick::Wildmere
