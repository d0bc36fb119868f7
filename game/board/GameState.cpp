/*
 * Keeps a component's mode mask, switches the component and optionally its scene object on and
 * off, and ties its registration with GameMode to Start and OnDestroy.
 */
#include "game/board/GameState.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(GameState, engine::Behaviour,
                     t.Field("_st", &GameState::_st);
                     t.Field("disableGameObjectWithMe", &GameState::disableGameObjectWithMe););

void GameState::SetState(GameMode::States st) { _st = 1 << static_cast<int>(st); }

// SetState(PlayMode) followed by AddState(DrawingMode) gives 4 + 8 = 12. The default 13 is 1 + 4 +
// 8.
void GameState::AddState(GameMode::States st) { _st += 1 << static_cast<int>(st); }

void GameState::AddStates(const std::vector<GameMode::States>& st) {
    _st = 0;
    for (GameMode::States s : st) AddState(s);
}

void GameState::OnStateEnable(GameMode::States) {
    if (disableGameObjectWithMe) sceneObject().SetActive(true);
    setEnabled(true);
}

void GameState::OnStateDisable(GameMode::States) {
    if (disableGameObjectWithMe) sceneObject().SetActive(false);
    setEnabled(false);
}

void GameState::Start() { GameMode::instance().RegisterState(this); }

void GameState::OnDestroy() { GameMode::instance().UnRegisterState(this); }

} // namespace Marrowick::Wildmere
