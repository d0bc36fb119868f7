#pragma once
// WaterMesh: the surface over the painted water, shown in play mode only.
// On an object with a MeshFilter and a MeshRenderer that the scene places
// over the board (one local unit per square, local origin at the board's
// corner square (0, 0)).
//
// Each time PlayMode is entered it rebuilds the mesh from the paint: one
// quad per water square, 0.01 above the object's plane, with texture
// coordinates spanning 0..1 over the whole board, and two sub-meshes on the
// same triangles (a water material and an optional second one). Painting in
// edit mode shows on the surface at the next entry into play. The object is
// switched off with the component outside play mode.
//
// When the board exists it also hands the water material the board's paint
// texture (_PaintTex, for the soft shore) and the tileable normal map
// (_BumpMap) that ScrollingUVs moves, and keeps the materials' _Detail in
// step with the quality level (1 at High, 0.5 at Medium, 0 at Low: the
// finer ripple layer costs a texture read per pixel).
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/GameState.h"

namespace engine {
class Material;
class MeshFilter;
class Texture2D;
} // namespace engine

namespace Marrowick::Wildmere {

class WaterMesh final : public GameState {
public:
    /// Height of the surface above the object's plane (local units).
    static constexpr float kSurfaceHeight = 0.01f;
    /// Side of the generated normal map, pixels.
    static constexpr int kNormalMapSize = 64;

    engine::Ref<engine::MeshFilter> meshfilter;

    /// Rebuilds the surface from the painted board (an empty mesh without water or board).
    void UpdateWaterAreas();

    void OnStateEnable(GameMode::States previousState) override;

protected:
    void Start() override;
    void Update() override;

private:
    void BindBoardTextures();
    void ApplyDetail(int qualityLevel);

    std::shared_ptr<engine::Texture2D> _normalMap;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    int _detailLevel = -1;
};

} // namespace Marrowick::Wildmere
