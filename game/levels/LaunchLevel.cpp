/*
 * Runs a one-shot scene change that the back key or a reflected message can start. Both routes end
 * in LaunchWithStream, whose lock flag nothing here clears. The load then happens inside that call
 * or in a routine that waits first.
 */
#include "game/levels/LaunchLevel.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/services/DontDestroy.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(LaunchLevel, Tools::IBackButtonRegister, t.Field("levelToLauch", &LaunchLevel::levelToLauch);
                     t.Field("triggerAnimation", &LaunchLevel::triggerAnimation);
                     t.Field("animator", &LaunchLevel::animator); t.Field("triggerName", &LaunchLevel::triggerName);
                     t.Field("isDelay", &LaunchLevel::isDelay); t.Field("delay", &LaunchLevel::delay);
                     t.Field("toDisable", &LaunchLevel::toDisable);
                     t.Field("trackEscapeButton", &LaunchLevel::trackEscapeButton);
                     t.Message("LaunchWithStream", &LaunchLevel::LaunchWithStream););

void LaunchLevel::Start() {
    // The curtain's Animator replaces the one set in the field; with no curtain, or none on it,
    // the field's value stays.
    if (DontDestroy* curtain = DontDestroy::instance()) {
        if (auto* curtainAnimator = curtain->GetComponent<engine::Animator>()) animator = curtainAnimator;
    }
}

void LaunchLevel::LaunchWithStream() {
    if (isLock) return;
    isLock = true;
    if (!enabled()) return;
    for (const auto& component : toDisable) {
        if (engine::Behaviour* b = component.get()) b->setEnabled(false);
    }
    if (triggerAnimation && animator) animator->SetTrigger(triggerName);
    // The trigger has fired and the listed components are off before the wait begins, so the
    // transition has `delay` seconds to play.
    if (isDelay) StartRoutine(LoadAfterDelay(this));
    else engine::SceneManager::LoadScene(levelToLauch);
}

engine::Routine LaunchLevel::LoadAfterDelay(engine::Ref<LaunchLevel> self) {
    co_await engine::Seconds{self->delay};
    // The scene name is read after the wait, so a change made meanwhile counts.
    engine::SceneManager::LoadScene(self->levelToLauch);
}

void LaunchLevel::ToResolve() {
    if (trackEscapeButton && !isLock) LaunchWithStream();
}

} // namespace Marrowick::Wildmere
