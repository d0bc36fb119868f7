#pragma once
// ForceStopAnimation: freezes an object's animation outside its modes
// (gameStateEnable) and lets it run again inside them.
//
// With a clip-list player: on leaving, the clip animationToForceOnDisable is
// played first when isForcingAnimation, then every clip is frozen (speed 0);
// on entering, every clip runs again (speed 1). Otherwise, with an animation
// controller: on leaving, the state animationToForceOnDisable is played and,
// when isForcingAnimation, the controller is frozen; on entering it runs
// again. The clip-list player wins when both are set.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/GameState.h"

namespace engine {
class Animator;
class ClipPlayer;
} // namespace engine

namespace Marrowick::Wildmere {

class ForceStopAnimation : public GameState {
public:
    /// The modes in which the animation runs.
    std::vector<GameMode::States> gameStateEnable;
    engine::Ref<engine::ClipPlayer> animation;
    engine::Ref<engine::Animator> animator;
    bool isForcingAnimation = false;
    /// Clip (player) or state (controller) name played when a mode is left.
    std::string animationToForceOnDisable;

    void OnStateEnable(GameMode::States previousState) override;
    void OnStateDisable(GameMode::States nextState) override;

protected:
    void Start() override;

private:
    void SetClipSpeeds(float speed);
};

} // namespace Marrowick::Wildmere
