#pragma once
// RandomMaterial: gives copies of one template different looks — a material
// drawn uniformly from `materials` goes to `rend` (or to every renderer of
// `rends` with useMultipleRenders). With onlyOnce the pick happens once,
// just before the first update (rend defaults to the object's own
// renderer); otherwise it happens each time the component is enabled, which
// comes before that lookup, so such templates name their renderer.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

namespace Marrowick::Wildmere {

class RandomMaterial : public engine::Behaviour {
public:
    engine::Ref<engine::Renderer> rend;
    bool useMultipleRenders = false;
    std::vector<engine::Ref<engine::Renderer>> rends;
    std::vector<std::shared_ptr<engine::Material>> materials;
    bool onlyOnce = false;

    /// Draws one material and gives it to the receivers; nothing without materials.
    void Pick();

protected:
    void Start() override;
    void OnEnable() override;
};

} // namespace Marrowick::Wildmere
