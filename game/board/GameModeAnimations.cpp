/*
 * Builds a mode mask from the listed entries, registers through GameState::Start, and on leaving a
 * mode in the mask sets the animator triggers whose entry names the next mode.
 */
#include "game/board/GameModeAnimations.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(GameModeAnimations::StateAnimation, t.Field("state", &GameModeAnimations::StateAnimation::state);
                  t.Field("index", &GameModeAnimations::StateAnimation::index);
                  t.Field("trigger", &GameModeAnimations::StateAnimation::trigger););

WM_REFLECT_COMPONENT(GameModeAnimations, GameState, t.Field("stateEnable", &GameModeAnimations::stateEnable);
                     t.Field("animator", &GameModeAnimations::animator););

void GameModeAnimations::Start() {
    // Replaces the default mask, and must come before GameState::Start registers the component.
    // One PlayMode entry gives 8192 + 4 = 8196.
    SetState(GameMode::States::Count);
    for (const StateAnimation& entry : stateEnable) AddState(entry.state);
    // An assigned controller wins over the one on this object; with neither, PlayAnimationState
    // does nothing.
    if (!animator) animator = GetComponent<engine::Animator>();
    GameState::Start();
}

void GameModeAnimations::OnStateDisable(GameMode::States nextState) {
    GameState::OnStateDisable(nextState);
    PlayAnimationState(nextState);
}

void GameModeAnimations::PlayAnimationState(GameMode::States nextState) {
    engine::Animator* controller = animator.get();
    if (!controller) return;
    for (const StateAnimation& entry : stateEnable) {
        if (entry.state == nextState) controller->SetTrigger(entry.trigger);
    }
}

} // namespace Marrowick::Wildmere
