#pragma once
// ScrollingUVs: moves a texture across a renderer's material over time (the
// water's normal map, a river's foam). After every frame's updates the
// offset grows by uvAnimationRate x frame time and is written to the
// renderer's own copy of material materialIndex: to textureName while the
// renderer is enabled, to "_BumpMap" while it is disabled. Only the offset
// modulo the texture's repeat shows.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Marrowick::Wildmere {

class ScrollingUVs final : public engine::Behaviour {
public:
    /// Which of the renderer's materials (0..count-1).
    int materialIndex = 0;
    /// Texture units per second.
    engine::Vector2 uvAnimationRate{1.0f, 0.0f};
    std::string textureName = "_MainTex";

    engine::Vector2 uvOffset() const { return _uvOffset; }

protected:
    void LateUpdate() override;

private:
    engine::Vector2 _uvOffset{0, 0};
    std::shared_ptr<engine::Material> _material;
};

} // namespace Marrowick::Wildmere
