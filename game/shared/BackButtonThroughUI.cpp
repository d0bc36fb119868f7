/*
 * Forwards a back press to the listeners of another button by invoking its onClick directly.
 */
#include "game/shared/BackButtonThroughUI.h"

#include "engine/reflect/Registrar.h"
#include "game/shared/Exit.h"

namespace Marrowick::Tools {

WM_REFLECT_COMPONENT(BackButtonThroughUI, IBackButtonRegister,
                     t.Field("buttonExit", &BackButtonThroughUI::buttonExit);
                     t.Message("ManualResolve", &BackButtonThroughUI::ManualResolve);
                     t.Message("ToResolve", &BackButtonThroughUI::ToResolve););

void BackButtonThroughUI::ToResolve() {
    if (buttonExit) buttonExit->onClick.Invoke();
}

void BackButtonThroughUI::ManualResolve() {
    ToResolve();
    // The listeners have already run here; if they pushed another target, that one is on top and
    // this entry stays.
    if (Exit* exit = Exit::Instance()) exit->UnRegister(this);
}

} // namespace Marrowick::Tools
