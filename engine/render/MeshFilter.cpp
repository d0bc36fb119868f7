/*
 * Hands out a mesh that belongs to this filter alone, and knows it by comparing sharedMesh with
 * the weakly held ownMesh_.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/Mesh.h"

namespace engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // The null test matters: an empty ownMesh_ locks to null and would match a null sharedMesh.
    if (sharedMesh && ownMesh_.lock() == sharedMesh) return sharedMesh;
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    ownMesh_ = sharedMesh;
    return sharedMesh;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh = std::move(mesh);
    ownMesh_ = sharedMesh;
}

} // namespace engine
