#pragma once
// PostProcess: a soft colour grade and vignette over the whole scene (not
// the interface), while this component is enabled. The render system then
// draws the cameras into a scene image and stretches it over the screen
// through this grade (see RenderSystem). Disabling it removes the pass, which
// is what the quality guard does first on a slow device.
//
// Settings are plain fields, read every frame; neutral values (saturation 1,
// contrast 1, warmth 0, vignette 0) leave the picture as drawn.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {

class Material;

class PostProcess final : public Behaviour {
public:
    /// Colour strength: 0 grey, 1 as drawn, above 1 richer.
    float saturation = 1.08f;
    /// Around mid grey: 1 as drawn.
    float contrast = 1.04f;
    /// Shift towards warm (> 0) or cool (< 0) tones, 0..0.2 is gentle.
    float warmth = 0.03f;
    /// Darkening of the corners, 0..1.
    float vignette = 0.22f;

    /// The grade's material with this frame's settings; valid while this component lives.
    Material& PrepareMaterial();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> material_;
};

} // namespace engine
