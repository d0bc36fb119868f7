#pragma once
// CyclingMaterial: cycles a material through `materials`, given to
// targetRenderer, or to every renderer of targetRenderers with useMultipleTargets.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/construction/ICyclingInterraction.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Marrowick::Wildmere {

class CyclingMaterial : public ICyclingInterraction {
public:
    engine::Ref<engine::Renderer> targetRenderer;
    bool useMultipleTargets = false;
    std::vector<engine::Ref<engine::Renderer>> targetRenderers;
    std::vector<std::shared_ptr<engine::Material>> materials;

protected:
    void Prepare() override;
    void PlayIt() override;
};

} // namespace Marrowick::Wildmere
