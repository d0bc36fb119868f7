/*
 * The set of modes this component is enabled in is derived from its own entries, then the first
 * entry for the current mode supplies the texture. Start builds the mode mask _st and passes
 * control to the base class. Each later OnStateEnable writes one texture into the shared material
 * and then runs the base handler.
 */
#include "game/camera/SwapTextureByGameState.h"

#include "engine/assets/AssetCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace Marrowick::Wildmere {

// Registered under a longer name: other records are called "Datas" too.
using SwapTextureByGameStateDatas = SwapTextureByGameState::Datas;
WM_REFLECT_RECORD(SwapTextureByGameStateDatas,
                  t.Field("materalToApply", &SwapTextureByGameState::Datas::materalToApply);
                  t.Field("link", &SwapTextureByGameState::Datas::link););

WM_REFLECT_COMPONENT(SwapTextureByGameState, GameState, t.Field("data", &SwapTextureByGameState::data););

// Each mode's bit is set once, even when several entries name it.
void SwapTextureByGameState::Start() {
    _st = 0;
    // A mode whose enum value is 3 adds 1 << 3 = 8 to the mask.
    for (const Datas& d : data) _st |= 1 << static_cast<int>(d.link);
    GameState::Start();
}

void SwapTextureByGameState::OnStateEnable(GameMode::States previousState) {
    const GameMode::States current = GameMode::instance().currentState();
    for (const Datas& d : data) {
        if (d.link != current) continue;
        const engine::Renderer* renderer = GetComponent<engine::Renderer>();
        // The shared material is written, so other renderers using it show the new texture too.
        if (auto material = renderer ? renderer->sharedMaterial() : nullptr) material->SetTexture("_TopMap", d.materalToApply);
        break;
    }
    GameState::OnStateEnable(previousState);
}

} // namespace Marrowick::Wildmere
