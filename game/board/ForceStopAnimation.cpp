#include "game/board/ForceStopAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ForceStopAnimation, GameState, t.Field("gameStateEnable", &ForceStopAnimation::gameStateEnable);
                     t.Field("animation", &ForceStopAnimation::animation);
                     t.Field("animator", &ForceStopAnimation::animator);
                     t.Field("isForcingAnimation", &ForceStopAnimation::isForcingAnimation);
                     t.Field("animationToForceOnDisable", &ForceStopAnimation::animationToForceOnDisable););

void ForceStopAnimation::Start() {
    AddStates(gameStateEnable);
    GameState::Start();
}

// The two kinds of player are treated differently on purpose: the clip-list
// player plays the named clip only when forcing but always freezes; the
// controller always plays the named state but freezes only when forcing.
void ForceStopAnimation::OnStateDisable(GameMode::States nextState) {
    if (engine::ClipPlayer* player = animation.get()) {
        if (isForcingAnimation) player->Play(animationToForceOnDisable);
        SetClipSpeeds(0.0f);
    } else if (engine::Animator* controller = animator.get()) {
        controller->Play(animationToForceOnDisable);
        if (isForcingAnimation) controller->speed = 0.0f;
    }
    GameState::OnStateDisable(nextState);
}

void ForceStopAnimation::OnStateEnable(GameMode::States previousState) {
    if (animation) {
        SetClipSpeeds(1.0f);
    } else if (engine::Animator* controller = animator.get()) {
        controller->speed = 1.0f;
    }
    GameState::OnStateEnable(previousState);
}

void ForceStopAnimation::SetClipSpeeds(float speed) {
    for (engine::ClipPlayer::ClipState& state : animation->states()) state.speed = speed;
}

} // namespace Marrowick::Wildmere
