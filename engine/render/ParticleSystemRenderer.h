#pragma once
// ParticleSystemRenderer: the material the ParticleSystem on the same object
// draws its particles with (shader "Particles/Standard Unlit" by default:
// "_MainTex" times the particle colour, alpha blended).
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer final : public Renderer {
protected:
    const char* defaultShaderName() const override { return "Particles/Standard Unlit"; }
};

} // namespace engine
