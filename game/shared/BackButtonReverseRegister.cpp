/*
 * Pairs hiding with registration and showing with removal: OnEnable and Reload hide the objects
 * and push the target, and ManualResolve shows them and asks Exit to drop it.
 */
#include "game/shared/BackButtonReverseRegister.h"

#include "engine/reflect/Registrar.h"
#include "game/shared/Exit.h"
#include "game/shared/SetObjectsActive.h"

namespace Marrowick::Tools {

WM_REFLECT_COMPONENT(BackButtonReverseRegister, IBackButtonRegister,
                     t.Field("toRegister", &BackButtonReverseRegister::toRegister);
                     t.Message("ManualResolve", &BackButtonReverseRegister::ManualResolve);
                     t.Message("Reload", &BackButtonReverseRegister::Reload);
                     t.Message("ToResolve", &BackButtonReverseRegister::ToResolve););

void BackButtonReverseRegister::OnEnable() {
    // The base call does the registration; without it a back press would not reach this target.
    IBackButtonRegister::OnEnable();
    SetObjectsActive(toRegister, false);
}

void BackButtonReverseRegister::ToResolve() { SetObjectsActive(toRegister, true); }

void BackButtonReverseRegister::ManualResolve() {
    ToResolve();
    if (Exit* exit = Exit::Instance()) exit->UnRegister(this);
}

void BackButtonReverseRegister::Reload() {
    SetObjectsActive(toRegister, false);
    // Add accepts duplicates, so a Reload while still registered leaves two entries.
    if (Exit* exit = Exit::Instance()) exit->Add(this);
}

} // namespace Marrowick::Tools
