/*
 * Passes touches to an animation controller, either as a one-shot trigger or as a bool that holds
 * its state. Start finds the controller, OnTouch drives it, and the enable and state callbacks set
 * its speed. Without an Animator on the target, touches change only val.
 */
#include "game/agents/PlayAnimationTouch.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(PlayAnimationTouch, Touchable, t.Field("gameState", &PlayAnimationTouch::gameState);
                     t.Field("isRealyTriggerByClick", &PlayAnimationTouch::isRealyTriggerByClick);
                     t.Field("isTrigger", &PlayAnimationTouch::isTrigger);
                     t.Field("nameAnimationTrigger", &PlayAnimationTouch::nameAnimationTrigger);
                     t.Field("animationTarget", &PlayAnimationTouch::animationTarget);
                     t.Message("EnableOrDisable", &PlayAnimationTouch::EnableOrDisable););

void PlayAnimationTouch::Start() {
    AddStates(gameState);
    if (!animationTarget) animationTarget = &sceneObject();
    pAnim = animationTarget->GetComponent<engine::Animator>();
    Touchable::Start();
}

void PlayAnimationTouch::OnEnable() {
    // Only the base's enabling depends on the click option; the controller below is woken in both
    // cases.
    if (isRealyTriggerByClick) Touchable::OnEnable();
    if (!pAnim) return;
    pAnim->speed = 1.0f;
    // Writes the remembered value again, so the controller matches val after the component was
    // disabled.
    if (!isTrigger) pAnim->SetBool(nameAnimationTrigger, val);
}

void PlayAnimationTouch::OnStateDisable(GameMode::States nextState) {
    Touchable::OnStateDisable(nextState);
    // Only a change to edit mode freezes the controller; OnEnable sets the speed back to 1.
    if (nextState == GameMode::States::EditMode && pAnim) pAnim->speed = 0.0f;
}

bool PlayAnimationTouch::OnTouch() {
    // Flips in trigger mode and without a controller too, so IsOpen tells whether the number of
    // touches so far is odd, starting from false.
    val = !val;
    if (!pAnim) return false;
    if (isTrigger) pAnim->SetTrigger(nameAnimationTrigger);
    else pAnim->SetBool(nameAnimationTrigger, val);
    return false;
}

void PlayAnimationTouch::EnableOrDisable() { setEnabled(!enabled()); }

} // namespace Marrowick::Wildmere
