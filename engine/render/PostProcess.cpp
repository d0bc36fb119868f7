/*
 * Puts the effect on the render system's list while it is enabled, and copies its four settings
 * into a material, made on first use, each time the renderer asks for it.
 */
#include "engine/render/PostProcess.h"

#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

WM_REFLECT_COMPONENT(PostProcess, Behaviour, t.Field("saturation", &PostProcess::saturation);
                     t.Field("contrast", &PostProcess::contrast); t.Field("warmth", &PostProcess::warmth);
                     t.Field("vignette", &PostProcess::vignette););

void PostProcess::OnEnable() { RenderSystem::Get().Add(*this); }

void PostProcess::OnDisable() {
    // Find returns null when the engine or the render system does not exist, so disabling late in
    // shutdown skips the removal.
    if (RenderSystem* system = RenderSystem::Find()) system->Remove(*this);
}

Material& PostProcess::PrepareMaterial() {
    if (!material_) material_ = Material::Create("Hidden/ColorGrade");
    material_->SetFloat("_Saturation", saturation);
    material_->SetFloat("_Contrast", contrast);
    material_->SetFloat("_Warmth", warmth);
    material_->SetFloat("_Vignette", vignette);
    return *material_;
}

} // namespace engine
