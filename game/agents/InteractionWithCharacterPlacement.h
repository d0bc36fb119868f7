#pragma once
// InteractionWithCharacterPlacement: one seat (a bench). A dropped
// character sits at `placeholder` (kinematic, without gravity) unless the
// seat is taken; the building's controller plays "isOccupy" and, once the
// seat is free again, "isNotOccupy". A released character stays where it sat
// until it is picked up. With useRemoteTouch a touch is passed on to
// `toNotify` first.
#include "engine/core/Ref.h"
#include "game/agents/InteractionWithCharacterSendMessage.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class InteractionWithCharacterPlacement : public InteractionWithCharacterSendMessage {
public:
    /// False while the seat is taken.
    bool CharacterReleaseOn(DragCharacter* character) override;
    void ReleaseCharacterImmediatly(DragCharacter* character) override;
    bool OnTouch() override;

    /// Where the character sits; its own object when none.
    engine::Ref<engine::SceneObject> placeholder;
    bool useRemoteTouch = false;
    engine::Ref<Touchable> toNotify;
    engine::Ref<engine::Animator> animator;
};

} // namespace Marrowick::Wildmere
