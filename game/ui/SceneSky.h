#pragma once
// SceneSky: gives the scene its sky, the material drawn behind the cameras
// that clear to the sky (RenderSettings::skybox, a "Skybox/Gradient"
// material). Set when the component is created, so the day/night manager
// created after it in the scene finds the sky to colour.
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class Material;
}

namespace Marrowick::Wildmere {

class SceneSky final : public engine::Behaviour {
public:
    /// The sky material (scene data); none leaves the cameras' background colour.
    std::shared_ptr<engine::Material> skybox;

protected:
    void Awake() override;
};

} // namespace Marrowick::Wildmere
