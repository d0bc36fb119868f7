/*
 * Fires an animator trigger when the menu scene loads. Awake registers a scene-loaded listener,
 * OnSceneLoaded decides whether to act, and OnDestroy unregisters it.
 */
#include "game/levels/AutoOutTransition.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(AutoOutTransition, engine::Behaviour,
                     t.Field("animatorStateToCheck", &AutoOutTransition::animatorStateToCheck);
                     t.Field("anim", &AutoOutTransition::anim); t.Field("toTrigger", &AutoOutTransition::toTrigger););

void AutoOutTransition::Awake() {
    // The listener holds a Ref instead of a bare pointer, so a late call finds null rather than a
    // destroyed component.
    engine::Ref<AutoOutTransition> self(this);
    listener_ = engine::SceneManager::AddSceneLoaded([self](engine::Scene& scene) {
        if (AutoOutTransition* me = self.get()) me->OnSceneLoaded(scene.name());
    });
}

void AutoOutTransition::OnDestroy() {
    // The initial -1 means that nothing was registered.
    if (listener_ >= 0) engine::SceneManager::RemoveSceneLoaded(listener_);
}

void AutoOutTransition::OnSceneLoaded(const std::string& sceneName) {
    engine::Animator* animator = anim.get();
    if (sceneName != kMenuScene || !animator) return;
    // In any other state the trigger is not set, so it cannot linger and fire later.
    if (animator->GetCurrentAnimatorStateInfo(0).IsName(animatorStateToCheck)) animator->SetTrigger(toTrigger);
}

} // namespace Marrowick::Wildmere
