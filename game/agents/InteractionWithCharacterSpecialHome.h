#pragma once
// InteractionWithCharacterSpecialHome: a home for one character (a house).
// A dropped character is hidden and a copy of its model shows at
// `putCharacterAsChild` (a window); the controller's bool "isHouseOccupy"
// follows. A newcomer sends the occupant out (eject sound). A touch lets
// the occupant out at `positionOfRelease` (local to the home) with an
// impulse `forceOnRelease` (world axes) and passes the touch to
// `remoteTouch`. With disableColliderWithMe its collision boxes are on only
// in play mode. Leaving play mode lets the occupant out and hides it (it
// comes back with play mode).
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/agents/CharacterHomeSettings.h"
#include "game/agents/InteractionWithCharacter.h"

namespace engine {
class Collider;
} // namespace engine

namespace Marrowick::Wildmere {

class InteractionWithCharacterSpecialHome : public InteractionWithCharacter, public CharacterHomeSettings {
public:
    /// Always true; an occupant is sent out first.
    bool CharacterReleaseOn(DragCharacter* character) override;
    bool OnTouch() override;
    void ReleaseCharacter() override;
    void ReleaseCharacterImmediatly(DragCharacter* cha) override;
    void OnStateEnable(GameMode::States previousState) override;
    void OnStateDisable(GameMode::States nextState) override;

    engine::Ref<engine::SceneObject> putCharacterAsChild;
    bool disableColliderWithMe = true;
    /// Also pass a touch to `remoteTouch` when a character enters.
    bool remoteTouchOnDrop = false;
    /// The collision boxes of its own object.
    std::vector<engine::Ref<engine::Collider>> hit;

protected:
    void Start() override;

private:
    void SetColliders(bool on);

    engine::Ref<engine::SceneObject> _copy;
};

} // namespace Marrowick::Wildmere
