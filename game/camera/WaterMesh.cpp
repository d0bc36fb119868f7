/*
 * The painted board is turned into one flat mesh, and the renderer's materials receive the
 * textures and detail level that go with it. Start finds the mesh filter, binds the textures and
 * builds the first mesh before the base class starts. Later entries into the mode rebuild only the
 * mesh, while Update watches the quality level and touches the materials only when it changes.
 */
#include "game/camera/WaterMesh.h"

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/platform/QualitySettings.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/board/GameSettings.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/Grid.h"
#include "game/camera/WaterNormalMap.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(WaterMesh, GameState, t.Message("UpdateWaterAreas", &WaterMesh::UpdateWaterAreas););

void WaterMesh::Start() {
    meshfilter = GetComponent<engine::MeshFilter>();
    disableGameObjectWithMe = true;
    SetState(GameMode::States::PlayMode);
    BindBoardTextures();
    UpdateWaterAreas();
    GameState::Start();
}

void WaterMesh::OnStateEnable(GameMode::States previousState) {
    UpdateWaterAreas();
    GameState::OnStateEnable(previousState);
}

void WaterMesh::UpdateWaterAreas() {
    // The share of the texture one square covers. On a board 20 squares wide it is 0.05, so the
    // square at x = 3 spans 0.15 to 0.20.
    const float a = 1.0f / static_cast<float>(Board::SquaresPerSide());
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<std::uint32_t> triangles;
    const Grid* grid = Grid::instance();
    // Without a grid the loop is skipped, and the empty mesh built below replaces the old surface.
    for (int key = 0; grid && key < Board::SquareCount(); ++key) {
        const GlobalSquare g = Board::SquareFromKey(key);
        if (grid->park().PaintAt(g).paint != GameSettings::waterColor) continue;
        const auto x = static_cast<float>(g.x);
        const auto z = static_cast<float>(g.y);
        // Index of this quad's first corner. Quads share no vertices, so the third water square
        // starts at 8 and uses triangles 10, 9, 8 and 11, 10, 8. Both have the same winding and so
        // face the same side.
        const auto n = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {{x, kSurfaceHeight, z + 1}, {x, kSurfaceHeight, z},
                                         {x + 1, kSurfaceHeight, z}, {x + 1, kSurfaceHeight, z + 1}});
        uv.insert(uv.end(), {{a * x, a * (z + 1)}, {a * x, a * z}, {a * (x + 1), a * z}, {a * (x + 1), a * (z + 1)}});
        triangles.insert(triangles.end(), {n + 2, n + 1, n, n + 3, n + 2, n});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Water";
    mesh->setVertices(std::move(vertices));
    mesh->setUv(std::move(uv));
    mesh->setSubMeshCount(2);
    mesh->SetTriangles(triangles, 0);
    // The list is moved only at its last use; moving it in the call above could leave this
    // sub-mesh without triangles.
    mesh->SetTriangles(std::move(triangles), 1);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    if (engine::MeshFilter* filter = meshfilter.get()) filter->setMesh(std::move(mesh));
}

void WaterMesh::Update() {
    const int level = engine::QualitySettings::GetQualityLevel();
    // _detailLevel starts at -1, so the first Update applies the level even when it is 0.
    if (level != _detailLevel) ApplyDetail(level);
}

void WaterMesh::ApplyDetail(int qualityLevel) {
    _detailLevel = qualityLevel;
    // Both sides are converted to float because an integer division would give 0 for each level
    // below kHigh.
    const float detail = static_cast<float>(qualityLevel) / static_cast<float>(engine::QualitySettings::kHigh);
    for (const std::shared_ptr<engine::Material>& material : _materials) material->SetFloat("_Detail", detail);
}

void WaterMesh::BindBoardTextures() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    const Grid* grid = Grid::instance();
    if (!renderer) return;
    // The map is generated once and kept, so binding again reuses it.
    if (!_normalMap) _normalMap = MakeWaterNormalMap(kNormalMapSize);
    _materials = renderer->materials();
    for (const std::shared_ptr<engine::Material>& material : _materials) {
        if (!material) continue;
        if (grid && grid->paintTexture()) material->SetTexture("_PaintTex", grid->paintTexture());
        material->SetTexture("_BumpMap", _normalMap);
    }
}

} // namespace Marrowick::Wildmere
