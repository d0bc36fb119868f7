/*
 * Forwards Execute to a static function, so quitting this way needs no Exit instance.
 */
#include "game/shared/ExitApps.h"

#include "engine/reflect/Registrar.h"
#include "game/shared/Exit.h"

namespace Marrowick::Tools {

WM_REFLECT_COMPONENT(ExitApps, engine::Behaviour, t.Message("Execute", &ExitApps::Execute););

void ExitApps::Execute() { Exit::ExitApps(); }

} // namespace Marrowick::Tools
