/*
 * Hides the listed objects by two routes: Exit pops the target before calling ToResolve, while
 * ManualResolve hides first and then asks Exit to drop the target.
 */
#include "game/shared/BackButtonRegister.h"

#include "engine/reflect/Registrar.h"
#include "game/shared/Exit.h"
#include "game/shared/SetObjectsActive.h"

namespace Marrowick::Tools {

WM_REFLECT_COMPONENT(BackButtonRegister, IBackButtonRegister,
                     t.Field("toRegister", &BackButtonRegister::toRegister);
                     t.Message("ManualResolve", &BackButtonRegister::ManualResolve);
                     t.Message("ToResolve", &BackButtonRegister::ToResolve););

void BackButtonRegister::ToResolve() { SetObjectsActive(toRegister, false); }

void BackButtonRegister::ManualResolve() {
    ToResolve();
    // Has an effect only while this target is on top of the stack.
    if (Exit* exit = Exit::Instance()) exit->UnRegister(this);
}

} // namespace Marrowick::Tools
