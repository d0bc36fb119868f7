/*
 * Swaps an object's mesh for one drawn by weight from a pool, once, then removes the component.
 */
#include "game/construction/RandomMesh.h"

#include "engine/assets/AssetCodec.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(RandomMesh::PopRatio, t.Field("mesh", &RandomMesh::PopRatio::mesh);
                  t.Field("dropProbability", &RandomMesh::PopRatio::dropProbability););
WM_REFLECT_COMPONENT(RandomMesh, engine::Behaviour, t.Field("meshPool", &RandomMesh::meshPool););

const RandomMesh::PopRatio* RandomMesh::Pick(const std::vector<PopRatio>& pool, int a) {
    // With weights 2 and 3 the draw is 0 to 4: 0 returns null, 1 and 2 pick the first entry, 3 and
    // 4 the second.
    for (const PopRatio& entry : pool) {
        if (a <= 0) break;
        a -= entry.dropProbability;
        if (a <= 0) return &entry;
    }
    return nullptr;
}

void RandomMesh::Start() {
    int sum = 0;
    for (const PopRatio& entry : meshPool) sum += entry.dropProbability;
    // The result points into meshPool, so the pool must stay unchanged while it is used. An empty
    // pool yields null.
    if (const PopRatio* chosen = Pick(meshPool, engine::Random::Range(0, sum))) {
        if (auto* filter = sceneObject().GetComponent<engine::MeshFilter>()) filter->sharedMesh = chosen->mesh;
    }
    // Only this component is destroyed; the object keeps its mesh.
    engine::Object::Destroy(this);
}

} // namespace Marrowick::Wildmere
