#pragma once
// SwapTextureByGameState: swaps the "_TopMap" texture of the shared material
// of the renderer on its object when the game enters one of the modes named
// in `data`. It is enabled in exactly those modes (GameState); in the others
// it is disabled and the material keeps its last texture.
#include <memory>
#include <vector>

#include "game/board/GameMode.h"
#include "game/board/GameState.h"

namespace engine {
class Texture2D;
}

namespace Marrowick::Wildmere {

class SwapTextureByGameState final : public GameState {
public:
    /// The texture shown in one mode.
    struct Datas {
        std::shared_ptr<engine::Texture2D> materalToApply;
        GameMode::States link = GameMode::States::PlayMode;
    };

    /// The first entry whose `link` is the entered mode gives the texture.
    std::vector<Datas> data;

    void OnStateEnable(GameMode::States previousState) override;

protected:
    void Start() override;
};

} // namespace Marrowick::Wildmere
