#pragma once
// MeshRenderer: draws the MeshFilter's mesh of its object with its materials
// (material i for sub-mesh i). Renderers with the same mesh, sub-mesh and
// material are drawn together in one instanced call.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    int registrySlot_ = -1; // index in the render system's list while enabled
};

} // namespace engine
