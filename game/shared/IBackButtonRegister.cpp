/*
 * Pushes the target at each enable; Exit::Add keeps duplicates, so enabling twice can leave two
 * entries.
 */
#include "game/shared/IBackButtonRegister.h"

#include "engine/reflect/Registrar.h"
#include "game/shared/Exit.h"

namespace Marrowick::Tools {

WM_REFLECT_COMPONENT(IBackButtonRegister, engine::Behaviour, );

void IBackButtonRegister::OnEnable() {
    if (Exit* exit = Exit::Instance()) exit->Add(this);
}

} // namespace Marrowick::Tools
