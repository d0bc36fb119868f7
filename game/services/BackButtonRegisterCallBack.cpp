#include "game/services/BackButtonRegisterCallBack.h"

#include "engine/reflect/Registrar.h"
#include "game/shared/Exit.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(BackButtonRegisterCallBack, Tools::IBackButtonRegister,
                     t.Field("target", &BackButtonRegisterCallBack::target);
                     t.Field("toCall", &BackButtonRegisterCallBack::toCall);
                     t.Message("ToResolve", &BackButtonRegisterCallBack::ToResolve););

void BackButtonRegisterCallBack::ToResolve() {
    if (target) target->SendMessage(toCall);
}

// Only an existing dispatcher can hold this target; looking it up without
// creating one keeps a scene that is being torn down from making a new one.
void BackButtonRegisterCallBack::OnDisable() {
    if (Tools::Exit* exit = Tools::Exit::Registered()) exit->UnRegister(this);
}

} // namespace Marrowick::Wildmere
