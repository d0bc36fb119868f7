/*
 * Shifts an animation to a random point on every enabling, so that copies of one object do not
 * move in step. An Animator takes precedence; a ClipPlayer is used only without one.
 */
#include "game/services/RandomStartAnim.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/Random.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(RandomStartAnim, engine::Behaviour,
                     t.Field("expend", &RandomStartAnim::expend);
                     t.Field("triggerExpend", &RandomStartAnim::triggerExpend););

namespace {
void RandomiseClip(engine::ClipPlayer& player) {
    if (!player.clip()) return;
    if (engine::ClipPlayer::ClipState* state = player.GetState(player.clip()->name())) {
        // Only the clip's time is moved; playback is not started here.
        state->time = engine::Random::Range(0.0f, state->length());
    }
}
} // namespace

void RandomStartAnim::OnEnable() {
    auto* animator = GetComponent<engine::Animator>();
    if (animator) {
        const engine::AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
        // An empty path means there is no current state to restart.
        if (!current.fullPath.empty()) {
            animator->Play(current.fullPath, 0, engine::Random::Range(kMinStartTime, 1.0f));
        }
    } else if (auto* player = GetComponent<engine::ClipPlayer>()) {
        RandomiseClip(*player);
    }
    // The draw is 0 or 1. The trigger follows Play, so it acts on the restarted state.
    if (expend && animator && engine::Random::Range(0, 2) == 1) animator->SetTrigger(triggerExpend);
}

} // namespace Marrowick::Wildmere
