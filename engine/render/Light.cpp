/*
 * Enabled lights register with the RenderSystem and leave it when disabled; the main light is the
 * first directional one in its list, or null without one.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"

namespace engine {

Light* Light::main() {
    RenderSystem* system = RenderSystem::Find();
    if (!system) return nullptr;
    for (Light* light : system->lights()) {
        if (light->type == LightType::Directional) return light;
    }
    return nullptr;
}

void Light::OnEnable() { RenderSystem::Get().Add(*this); }

void Light::OnDisable() {
    if (RenderSystem* system = RenderSystem::Find()) system->Remove(*this);
}

} // namespace engine
