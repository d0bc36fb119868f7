/*
 * Enters the renderer in the render system while it is enabled; disabling skips removal when no
 * system is found.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderSystem.h"

namespace engine {

void MeshRenderer::OnEnable() { RenderSystem::Get().Add(*this); }

void MeshRenderer::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Remove(*this);
}

} // namespace engine
