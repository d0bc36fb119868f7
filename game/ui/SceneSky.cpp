/*
 * Hands the component's sky material to the global render settings on Awake; without a material
 * the current setting is left as it is.
 */
#include "game/ui/SceneSky.h"

#include "engine/assets/AssetCodec.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(SceneSky, engine::Behaviour, t.Field("skybox", &SceneSky::skybox););

void SceneSky::Awake() {
    if (skybox) engine::RenderSettings::setSkybox(skybox);
}

} // namespace Marrowick::Wildmere
