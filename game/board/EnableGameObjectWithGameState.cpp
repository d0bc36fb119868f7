/*
 * Only configures the base class, which does the switching: the flag and the modes are set before
 * the base Start because GameMode::RegisterState reads the modes once, when the object registers.
 */
#include "game/board/EnableGameObjectWithGameState.h"

#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(EnableGameObjectWithGameState, GameState,
                     t.Field("statesOnEnable", &EnableGameObjectWithGameState::statesOnEnable););

void EnableGameObjectWithGameState::Start() {
    disableGameObjectWithMe = true;
    AddStates(statesOnEnable);
    GameState::Start();
}

} // namespace Marrowick::Wildmere
