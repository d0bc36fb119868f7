#pragma once
// LaunchAnimationWithCharacter: a stage. A dropped character is hidden and
// kept as a child while the controller plays the state named after the
// character's object ("Lapin"); a second one is refused while it holds one.
// A touch plays `animationDefault`. Releasing only forgets the character (it
// stays hidden here until play mode comes back).
#include <string>

#include "engine/core/Ref.h"
#include "game/agents/InteractionWithCharacter.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class LaunchAnimationWithCharacter : public InteractionWithCharacter {
public:
    /// False while it holds a character.
    bool CharacterReleaseOn(DragCharacter* character) override;
    bool OnTouch() override;

    std::string animationDefault;
    engine::Ref<engine::Animator> animator;
};

} // namespace Marrowick::Wildmere
