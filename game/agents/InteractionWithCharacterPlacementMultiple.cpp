/*
 * Seats dropped characters and lets them out again, from the highest taken seat down. `allChars`
 * runs parallel to `placeholder` and records who sits where, while `currentNbOfChars` decides
 * whether the building is full. ReleaseCharacter picks the passenger and hands it to the virtual
 * ReleaseCharacterImmediatly, which frees the seat, so a subclass overriding that one method
 * affects both a touch and making room. Start must size `allChars` before anyone can be seated.
 */
#include "game/agents/InteractionWithCharacterPlacementMultiple.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/DragCharacter.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(InteractionWithCharacterPlacementMultiple, InteractionWithCharacterSendMessage,
                     t.Field("placeholder", &InteractionWithCharacterPlacementMultiple::placeholder);
                     t.Field("animator", &InteractionWithCharacterPlacementMultiple::animator);
                     t.Field("useAnimatorBoolean", &InteractionWithCharacterPlacementMultiple::useAnimatorBoolean););

void InteractionWithCharacterPlacementMultiple::Start() {
    // No mode filter and no registration: enabled whatever the mode.
    preventPlayStop = false;
    allChars.assign(placeholder.size(), nullptr);
}

int InteractionWithCharacterPlacementMultiple::HighestTakenSeat() const {
    // With seats 0 and 2 taken this gives 2; once seat 2 is freed it gives 0, then -1. The index
    // is signed so that the loop can end below zero.
    for (int i = static_cast<int>(allChars.size()) - 1; i >= 0; --i) {
        if (allChars[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

void InteractionWithCharacterPlacementMultiple::ShowOccupied(bool occupied) {
    engine::Animator* a = animator.get();
    if (!a) return;
    if (useAnimatorBoolean) a->SetBool("isOccupy", occupied);
    else a->Play(occupied ? "isOccupy" : "isNotOccupy");
}

bool InteractionWithCharacterPlacementMultiple::CharacterReleaseOn(DragCharacter* character) {
    // With a single seat, making room empties the building for a moment; without this flag
    // "isNotOccupy" would be shown just before the newcomer's "isOccupy".
    preventPlayStop = true;
    if (currentNbOfChars >= static_cast<int>(placeholder.size())) ReleaseCharacter();
    preventPlayStop = false;
    ShowOccupied(true);
    for (std::size_t seat = 0; seat < allChars.size() && character; ++seat) {
        if (allChars[seat]) continue;
        Seat(*character, placeholder[seat] ? *placeholder[seat] : sceneObject());
        character->transform().setLocalScale({1, 1, 1});
        allChars[seat] = character;
        currentNbOfChars = std::min(currentNbOfChars + 1, static_cast<int>(allChars.size()));
        break;
    }
    // Called last, so the enter message goes out once the newcomer is seated and counted.
    return InteractionWithCharacterSendMessage::CharacterReleaseOn(character);
}

void InteractionWithCharacterPlacementMultiple::ReleaseCharacterImmediatly(DragCharacter* character) {
    for (auto& seat : allChars) {
        if (!seat || seat.get() != character) continue;
        _char = character;
        seat = nullptr;
        if (engine::Rigidbody* body = character->rigidBody()) {
            body->setIsKinematic(false);
            body->setUseGravity(true);
        }
        InteractionWithCharacterSendMessage::ReleaseCharacterImmediatly(character);
        currentNbOfChars -= 1;
    }
    // Also reached when no seat matched, so a call on an empty building shows it as free again.
    if (HighestTakenSeat() < 0 && !preventPlayStop) ShowOccupied(false);
}

void InteractionWithCharacterPlacementMultiple::ReleaseCharacter() {
    const int seat = HighestTakenSeat();
    if (seat < 0) return;
    // Taken before the release clears the seat, because the event below still needs the character.
    DragCharacter* character = allChars[static_cast<std::size_t>(seat)].get();
    character->IsReleaseByAttach();
    ReleaseCharacterImmediatly(character);
    ejected = true;
    OnCharacterRelease.Invoke(character);
}

bool InteractionWithCharacterPlacementMultiple::OnTouch() {
    if (HighestTakenSeat() >= 0 && releaseOnTouch) ReleaseCharacter();
    return false;
}

} // namespace Marrowick::Wildmere
