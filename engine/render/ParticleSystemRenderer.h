#pragma once
// ParticleSystemRenderer: how the ParticleSystem on the same object is drawn
// — its material (shader "Particles/Standard Unlit" by default: "_MainTex"
// times the particle colour, alpha blended) and the alignment of its quads.
#include "engine/render/ParticleSystemRenderSpace.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer final : public Renderer {
public:
    /// View: camera-facing billboards; World / Local: quads turned only by
    /// each particle's rotation3D from the world's / the system's axes.
    ParticleSystemRenderSpace alignment = ParticleSystemRenderSpace::View;

protected:
    const char* defaultShaderName() const override { return "Particles/Standard Unlit"; }
};

} // namespace engine
