#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
public:
    /// Shared with other filters using the same mesh; may be null.
    std::shared_ptr<Mesh> sharedMesh;

    /// This filter's own mesh: a copy of sharedMesh made on first call (an
    /// empty mesh when there is none), which then becomes sharedMesh.
    std::shared_ptr<Mesh> mesh();
    /// Makes `mesh` this filter's own mesh (no copy).
    void setMesh(std::shared_ptr<Mesh> mesh);

private:
    std::weak_ptr<Mesh> ownMesh_;
};

} // namespace engine
