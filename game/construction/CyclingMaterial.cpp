/*
 * Shows the position in _currentId by giving the material at that index to one renderer or to a
 * whole list of them, with Prepare taking the number of positions from the length of materials.
 */
#include "game/construction/CyclingMaterial.h"

#include "engine/assets/AssetCodec.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CyclingMaterial, ICyclingInterraction, t.Field("targetRenderer", &CyclingMaterial::targetRenderer);
                     t.Field("useMultipleTargets", &CyclingMaterial::useMultipleTargets);
                     t.Field("targetRenderers", &CyclingMaterial::targetRenderers);
                     t.Field("materials", &CyclingMaterial::materials););

void CyclingMaterial::Prepare() { _limitMax = static_cast<int>(materials.size()); }

void CyclingMaterial::PlayIt() {
    // With an empty list, or a position past its end, the renderers keep the material they have.
    if (_currentId >= static_cast<int>(materials.size())) return;
    const std::shared_ptr<engine::Material>& m = materials[static_cast<std::size_t>(_currentId)];
    if (!useMultipleTargets) {
        if (engine::Renderer* r = targetRenderer.get()) r->setSharedMaterial(m);
        return;
    }
    for (const engine::Ref<engine::Renderer>& r : targetRenderers) {
        if (r) r->setSharedMaterial(m);
    }
}

} // namespace Marrowick::Wildmere
