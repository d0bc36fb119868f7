#pragma once
// ChangeCharacterTexture: a companion of a building that dresses a character
// differently once it is inside: on the building's OnCharacterEnter, each
// entry of `datas` for that character sets the model's (first child's)
// "_MainTex", "_BumpMap" and mesh, and its eyes' (first child of the model)
// "_MainTex" and mesh. Nothing is restored when the character leaves.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/board/GameSettings.h"

namespace engine {
class Mesh;
class Texture;
} // namespace engine

namespace Marrowick::Wildmere {

class DragCharacter;
class InteractionWithCharacter;

class ChangeCharacterTexture : public engine::Behaviour {
public:
    struct SwapDatas {
        std::shared_ptr<engine::Mesh> mesh;
        std::shared_ptr<engine::Texture> textureMain;
        std::shared_ptr<engine::Texture> textureBump;
        std::shared_ptr<engine::Mesh> eyes;
        std::shared_ptr<engine::Texture> textureEyes;
        GameSettings::ECharacters character = GameSettings::ECharacters::Tobble;
    };

    void SwapTexture(DragCharacter* character);

    std::vector<SwapDatas> datas;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<InteractionWithCharacter> _interaction;
    int _listener = 0;
};

} // namespace Marrowick::Wildmere
