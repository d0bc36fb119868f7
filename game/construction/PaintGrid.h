#pragma once
// PaintGrid: the ground-painting brush and the board's ground effects.
//
// One per game scene, published as PaintGrid::instance() when created. When
// created it makes one particle system per paint id (children of an object
// "Particles_paint" under the main camera) that holds every ground effect of
// that paint for the whole board; effects are emitted by hand and never
// simulated (speed 0), so each stays until it is removed.
//
// It works only in PaintMode (a GameState). There, every frame: the digit
// keys 1..9 pick paints 0..8; a finger moving or resting on the board paints
// the squares it walks over with the selected paint, the brush widening with
// the finger's speed (Grid::brushSizeGrowPerMeters per world unit travelled
// since the previous frame, up to Grid::brushMaxSize squares of radius). A
// stroke ends when the finger lifts, leaves the board or passes over the
// interface; the next one starts with a single square.
//
// Needs Grid::instance() (created first in the scene) for the paint table and
// the conversions. Tiles, the occupancy logic and level loading call
// EmitFx / RemoveFxPaint too. Coordinates: tiles 0..10, squares (column,
// row) 0..2 inside a tile, world units.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/GameState.h"
#include "game/board/IVector2.h"
#include "game/construction/GroundFxIndex.h"

namespace engine {
class ParticleSystem;
class SceneObject;
class SoundClip;
} // namespace engine

namespace Marrowick::Wildmere {

class Grid;

class PaintGrid : public GameState {
public:
    /// Capacity of each effect system.
    static constexpr int kMaxParticles = 5000;

    /// The brush of the running scene; null before one is created or once it is destroyed.
    static PaintGrid* instance() { return _instance.get(); }

    // --- Settings (scene data) ---
    /// The selected paint id (an index of Grid::textureMap).
    int currentColorSelect = 0;
    /// The splash shown at the finger when a square is painted (optional).
    engine::Ref<engine::ParticleSystem> Fx;
    /// Sorting layer name meant for the ground effects; kept as data (particles have no sorting layers).
    std::string groundParticle;
    /// Played through AudioLink when the stroke reaches a new square.
    std::shared_ptr<engine::SoundClip> soundToPlayOnPaintTile;

    // --- Stroke state ---
    /// Tile and square of the last square the stroke reached; (-1, -1): no stroke yet.
    IVector2 _lastTileID{-1, -1};
    IVector2 _lastSquareID{-1, -1};
    /// Board point under the finger in the previous frame (valid while initHit).
    engine::Vector3 lastHit{0, 0, 0};
    bool initHit = false;
    /// Mask of the physics layer "Grid".
    int _layerMask = 0;

    // --- Ground effects ---
    /// particles[n]: the effect system of paint n; owned by the scene tree.
    std::vector<engine::Ref<engine::ParticleSystem>> particles;

    /// Paints `square` (column, row) of tile `tileID` with currentColorSelect
    /// and shows the splash at `fxEmissionPosition` (world). Tiles or squares
    /// off the board are ignored; water is never painted under an object.
    void TryPaintTile(const IVector2& tileID, const IVector2& square, const engine::Vector3& fxEmissionPosition);
    /// Shows square `square` (column, row) of tile `tileID` painted `paint` in
    /// colour `colorIndex` of its palette (-1: none): the old paint's effects
    /// go (through `painter`, when there is one), the pixel is written and
    /// uploaded and, when the paint changed, the new paint's effects are
    /// strewn. The painting step of TryPaintTile and of park paint actions.
    static void ShowSquarePaint(Grid& grid, PaintGrid* painter, const IVector2& tileID, const IVector2& square,
                                int paint, int colorIndex);
    /// A palette index of paint `paint`, drawn uniformly; -1 when it has no palette.
    static int DrawPaletteIndex(const Grid& grid, int paint);
    /// Strews the ground effects of paint `colorID` on one square, tinted with
    /// entry `color` of that paint's fxColor. Nothing under an object at level
    /// 0, nor for a paint id without an effect system.
    void EmitFx(const IVector2& tileID, const IVector2& square, int color, int colorID);
    /// Removes the effects of paint `oldPaint` (-1: the paint of the square
    /// under `removeAround`) lying on the square centred on `removeAround`
    /// (half a square each way on x and z). `distance` is not used.
    void RemoveFxPaint(const engine::Vector3& removeAround, int oldPaint, float distance);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BuildFxSystems(const Grid& grid);
    void SelectPaintFromDigitKeys(const Grid& grid);
    /// The board point under the finger, or false when the stroke must end.
    bool FingerOnBoard(engine::Vector3& point) const;
    void EndStroke();
    /// Paints the walk from the last square to (tile, square) with a brush of `radius` squares.
    void PaintWalk(Grid& grid, const IVector2& tile, const IVector2& square, float radius,
                   const engine::Vector3& point);
    void PaintBrushAt(Grid& grid, const engine::Vector2& globalSquare, int radius, const engine::Vector3& point);
    void PaintInStroke(Grid& grid, const GlobalSquare& g, const engine::Vector3& fxEmissionPosition);
    void PlaySplash(const engine::Vector3& position, const engine::Color& color);
    /// Paint id of the square under `position`; -1 off the board.
    int PaintUnder(const engine::Vector3& position) const;

    /// The index of paint `paint`'s effects, rebuilt first if its system changed behind its back.
    GroundFxIndex& MirroringIndex(int paint);

    /// _fxIndex[n]: which effects of particles[n] lie on which square.
    std::vector<GroundFxIndex> _fxIndex;
    /// "Particles_paint", the parent of the effect systems; destroyed with this brush.
    engine::Ref<engine::SceneObject> _particlesRoot;
    static inline engine::Ref<PaintGrid> _instance;
};

} // namespace Marrowick::Wildmere
