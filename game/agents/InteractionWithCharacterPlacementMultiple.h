#pragma once
// InteractionWithCharacterPlacementMultiple: several seats (a car). A
// dropped character takes the first free seat; when every seat is taken
// the passenger of the highest seat is let out first to make room. A touch
// (with releaseOnTouch) lets out one passenger, the highest seat first.
// Occupancy shows on the controller: the bool "isOccupy" with
// useAnimatorBoolean, else the states "isOccupy" / "isNotOccupy", at the
// first entry and the last exit.
//
// Unlike the other interactions it does not follow the game modes: it
// stays enabled whatever the mode.
#include <vector>

#include "engine/core/Ref.h"
#include "game/agents/InteractionWithCharacterSendMessage.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class InteractionWithCharacterPlacementMultiple : public InteractionWithCharacterSendMessage {
public:
    /// Always true: a full building makes room.
    bool CharacterReleaseOn(DragCharacter* character) override;
    /// Frees every seat holding `character` (its body dynamic again).
    void ReleaseCharacterImmediatly(DragCharacter* character) override;
    /// Lets out the passenger of the highest taken seat; sets `ejected`.
    void ReleaseCharacter() override;
    bool OnTouch() override;

    int CurrentCharacterNumber() const { return currentNbOfChars; }
    int HeldCharacterCount() const override { return currentNbOfChars; }
    bool IsEjected() const { return ejected; }
    void SetEjected(bool value) { ejected = value; }

    /// The seats.
    std::vector<engine::Ref<engine::SceneObject>> placeholder;
    /// One entry per seat; null when free.
    std::vector<engine::Ref<DragCharacter>> allChars;
    engine::Ref<engine::Animator> animator;
    bool useAnimatorBoolean = false;
    int currentNbOfChars = 0;
    bool ejected = false;
    /// Suppresses the "empty" animation while a full building makes room.
    bool preventPlayStop = false;

protected:
    void Start() override;

private:
    int HighestTakenSeat() const;
    void ShowOccupied(bool occupied);
};

} // namespace Marrowick::Wildmere
