#pragma once
// Light: a directional light shining along its transform's forward (+z)
// axis. The first enabled directional light lights the scene; the ambient
// colour comes from RenderSettings. Shading is soft (wrapped diffuse), so
// faces turned away from the light are lit by the ambient colour, never black.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/LightType.h"

namespace engine {

class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    /// Multiplies the colour, >= 0.
    float intensity = 1.0f;

    /// The light that lights the scene this frame, or null.
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
