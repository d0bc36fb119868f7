#pragma once
// EnableGameObjectWithGameState: shows its scene object only in its modes
// (statesOnEnable); the object is deactivated in every other mode.
#include <vector>

#include "game/board/GameState.h"

namespace Marrowick::Wildmere {

class EnableGameObjectWithGameState : public GameState {
public:
    /// The modes in which the scene object is active.
    std::vector<GameMode::States> statesOnEnable;

protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere
