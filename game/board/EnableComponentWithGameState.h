#pragma once
// EnableComponentWithGameState: switches a list of colliders and components
// on in its modes (statesOnEnable) and off in the others, together with
// itself. The scene object stays active.
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/GameState.h"

namespace engine {
class Collider;
}

namespace Marrowick::Wildmere {

class EnableComponentWithGameState : public GameState {
public:
    /// The modes in which the listed colliders and components are on.
    std::vector<GameMode::States> statesOnEnable;
    std::vector<engine::Ref<engine::Collider>> collider;
    std::vector<engine::Ref<engine::Behaviour>> behaviour;

    /// Enables every listed collider, then every listed component, then itself.
    void OnStateEnable(GameMode::States previousState) override;
    /// Disables them in the same order, then itself.
    void OnStateDisable(GameMode::States nextState) override;

protected:
    void Start() override;

private:
    void SetListedEnabled(bool enabled);
};

} // namespace Marrowick::Wildmere
