/*
 * Gives an object's renderers a randomly drawn material. Start and OnEnable both lead to Pick, and
 * onlyOnce decides which of them calls it.
 */
#include "game/construction/RandomMaterial.h"

#include "engine/assets/AssetCodec.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(RandomMaterial, engine::Behaviour, t.Field("rend", &RandomMaterial::rend);
                     t.Field("useMultipleRenders", &RandomMaterial::useMultipleRenders);
                     t.Field("rends", &RandomMaterial::rends); t.Field("materials", &RandomMaterial::materials);
                     t.Field("onlyOnce", &RandomMaterial::onlyOnce););

void RandomMaterial::Start() {
    // The lookup precedes the pick below, which needs the renderer. One that is already set is
    // kept.
    if (!rend && !useMultipleRenders) rend = sceneObject().GetComponent<engine::Renderer>();
    if (onlyOnce) Pick();
}

void RandomMaterial::OnEnable() {
    if (!onlyOnce) Pick();
}

void RandomMaterial::Pick() {
    if (materials.empty()) return;
    // The upper bound is excluded, so three materials give index 0, 1 or 2; the empty list has to
    // be ruled out first. The single draw is shared by all the renderers in rends.
    const auto& chosen = materials[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(materials.size())))];
    if (!useMultipleRenders) {
        if (engine::Renderer* r = rend.get()) r->setSharedMaterial(chosen);
        return;
    }
    for (const engine::Ref<engine::Renderer>& r : rends) {
        if (r) r->setSharedMaterial(chosen);
    }
}

} // namespace Marrowick::Wildmere
