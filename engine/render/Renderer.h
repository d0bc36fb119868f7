#pragma once
// Renderer: the base of components that draw (MeshRenderer,
// ParticleSystemRenderer): their materials, one per sub-mesh.
//
// sharedMaterials are shared with every other renderer using them; material()
// gives this renderer its own copy (made on first call, then kept), so
// changing it changes only this renderer. A renderer draws while it is
// enabled and its object active, on the cameras whose culling mask holds the
// object's layer.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Material;

class Renderer : public Behaviour {
public:
    /// One per sub-mesh; empty or null entries draw nothing.
    std::vector<std::shared_ptr<Material>> sharedMaterials;

    /// The first shared material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Makes `material` the first shared material.
    void setSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of its first material (made from the shared
    /// one on first call; a default material when there is none).
    std::shared_ptr<Material> material();
    /// Makes `material` this renderer's own first material (no copy).
    void setMaterial(std::shared_ptr<Material> material);
    /// Own copies of every material (see material()).
    std::vector<std::shared_ptr<Material>> materials();

protected:
    /// The shader of the material made by material() when there is none.
    virtual const char* defaultShaderName() const { return "Standard"; }

private:
    std::shared_ptr<Material> OwnCopy(std::size_t index);
    /// Which entries of sharedMaterials are this renderer's own copies.
    std::vector<std::weak_ptr<Material>> ownCopies_;
};

} // namespace engine
