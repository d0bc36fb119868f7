/*
 * Gives its object one lasting copy of an effect and resets that copy's rotation at each enabling.
 */
#include "game/audio/ParticlesInstantiate.h"

#include "engine/assets/AssetCodec.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ParticlesInstantiate, engine::Behaviour,
                     t.Field("prefabFX", &ParticlesInstantiate::prefabFX););

void ParticlesInstantiate::OnEnable() {
    if (!instantiated_ && prefabFX) {
        // Set before the copy is made, so one that fails or is later destroyed is not made again.
        instantiated_ = true;
        fxObj = engine::Instantiate(*prefabFX, &transform());
        if (fxObj) fxObj->transform().setLocalPosition({0, 0, 0});
    }
    if (!fxObj) return;
    engine::Transform& fx = fxObj->transform();
    fx.setEulerAngles(fx.up());
}

} // namespace Marrowick::Wildmere
