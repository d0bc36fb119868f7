/*
 * Carries a mode change over to listed colliders and components, which may sit on other objects.
 * Start hands the modes to the base class; after that the two state handlers switch the lists and
 * then pass the call on to the base.
 */
#include "game/board/EnableComponentWithGameState.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(EnableComponentWithGameState, GameState,
                     t.Field("statesOnEnable", &EnableComponentWithGameState::statesOnEnable);
                     t.Field("collider", &EnableComponentWithGameState::collider);
                     t.Field("behaviour", &EnableComponentWithGameState::behaviour););

void EnableComponentWithGameState::Start() {
    // Set before the base Start, so that the flag is already in place when it runs.
    disableGameObjectWithMe = false;
    // GameMode::RegisterState files an object under the modes it has at that moment, so the modes
    // must be added before registration.
    AddStates(statesOnEnable);
    GameState::Start();
}

void EnableComponentWithGameState::OnStateEnable(GameMode::States previousState) {
    SetListedEnabled(true);
    GameState::OnStateEnable(previousState);
}

void EnableComponentWithGameState::OnStateDisable(GameMode::States nextState) {
    SetListedEnabled(false);
    GameState::OnStateDisable(nextState);
}

// Entries destroyed since the scene was loaded read as null and are skipped.
void EnableComponentWithGameState::SetListedEnabled(bool enabled) {
    for (const auto& c : collider) {
        if (c) c->setEnabled(enabled);
    }
    for (const auto& b : behaviour) {
        if (b) b->setEnabled(enabled);
    }
}

} // namespace Marrowick::Wildmere
