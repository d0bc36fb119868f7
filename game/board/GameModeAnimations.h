#pragma once
// GameModeAnimations: fires animation triggers when the game leaves for
// given modes. When a mode listed in stateEnable is left for the mode of an
// entry, that entry's trigger is fired on the animation controller (every
// matching entry, in order).
//
// Its mask also holds bit 13 (beyond every mode) so that a component with
// no entries still registers as a mode-dependent one.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/GameState.h"

namespace engine {
class Animator;
}

namespace Marrowick::Wildmere {

class GameModeAnimations : public GameState {
public:
    struct StateAnimation {
        GameMode::States state = GameMode::States::MainMenu;
        /// Not read.
        int index = 0;
        /// Name of the animation trigger fired when the game changes to `state`.
        std::string trigger;
    };

    std::vector<StateAnimation> stateEnable;
    /// The controller; the one on the same object when unset.
    engine::Ref<engine::Animator> animator;

    /// Disables this component, then fires the triggers for `nextState`.
    void OnStateDisable(GameMode::States nextState) override;
    /// Fires the trigger of every entry whose state is `nextState`, in order,
    /// when there is a controller.
    void PlayAnimationState(GameMode::States nextState);

protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere
