/*
 * Answers a back press by firing an animator trigger and then, if so set, switching off its own
 * object.
 */
#include "game/services/BackButtonRegisterAnimation.h"

#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(BackButtonRegisterAnimation, Tools::IBackButtonRegister,
                     t.Field("animator", &BackButtonRegisterAnimation::animator);
                     t.Field("triggerName", &BackButtonRegisterAnimation::triggerName);
                     t.Field("disableMyself", &BackButtonRegisterAnimation::disableMyself);
                     t.Message("ToResolve", &BackButtonRegisterAnimation::ToResolve););

void BackButtonRegisterAnimation::ToResolve() {
    if (animator) animator->SetTrigger(triggerName);
    // Only the object holding this component is switched off here; the animator is a separate
    // reference and may sit on another object.
    if (disableMyself) sceneObject().SetActive(false);
}

} // namespace Marrowick::Wildmere
