/*
 * Scrolls a texture by adding to an offset each frame and writing it to one of the renderer's
 * materials, which is looked up on first use and then kept in _material.
 */
#include "game/camera/ScrollingUVs.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ScrollingUVs, engine::Behaviour, t.Field("materialIndex", &ScrollingUVs::materialIndex);
                     t.Field("uvAnimationRate", &ScrollingUVs::uvAnimationRate);
                     t.Field("textureName", &ScrollingUVs::textureName););

void ScrollingUVs::LateUpdate() {
    // Scaled by the frame time, so the rate is per second: 0.5 adds 0.01 in a 20 ms frame.
    _uvOffset += uvAnimationRate * engine::Time::deltaTime();
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    // The own copies are made once; later calls hand back the same ones.
    if (!_material) {
        const auto materials = renderer->materials();
        // A bad index is reported once, because the component then disables itself. The check also
        // makes the cast to an unsigned index below valid.
        if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) {
            engine::Log::Error("ScrollingUVs: the renderer has no material " + std::to_string(materialIndex));
            setEnabled(false);
            return;
        }
        _material = materials[static_cast<std::size_t>(materialIndex)];
    }
    _material->SetTextureOffset(renderer->enabled() ? textureName : std::string("_BumpMap"), _uvOffset);
}

} // namespace Marrowick::Wildmere
