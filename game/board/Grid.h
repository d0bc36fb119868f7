#pragma once
// Grid: the board component, one per game scene, on the board's scene object.
//
// When created it asks for PlayMode, lays out the 11 x 11 tiles (children
// named "Tile <x>x<y>"), builds the single ground mesh covering the board and
// the 33 x 33 paint texture (one pixel per square, point filtering), adds the
// board's flat collider (33 x 0.01 x 33), makes the action history and
// publishes itself as Grid::instance() (cleared when the board is disabled).
//
// It converts between world positions, touches, tiles and squares, owns the
// per-paint appearance table (textureMap, indexed by paint id: 0 is the
// starting ground, GameSettings::waterColor (7) is water) and places objects
// on its tiles.
//
// Units: world positions in world units (one square = GameSettings::squareSize);
// tile coordinates 0..10, square column/row 0..2 inside a tile, global square
// coordinates 0..32 (3 x tile + column/row). Conversions measure from the
// world origin: the board stands centred on it in x and z.
//
// Scene setup expected: the board object carries a MeshRenderer and a
// MeshFilter (added when missing), lies on the physics layer "Grid"; the
// layers "Grid" and "Water" are named; textureMap holds at least ids 0 and 7.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/IVector2.h"
#include "game/board/ParkModel.h"

namespace engine {
class Material;
class Mesh;
class Sprite;
class Texture2D;
struct Prefab;
} // namespace engine

namespace Marrowick::Wildmere {

class Decoration;
class ReversOption;
class Tile;

class Grid : public engine::Behaviour {
public:
    /// Appearance of one paint id (scene data).
    struct TextureMap {
        /// Sprites of the small ground effects strewn over squares of this paint.
        std::vector<std::shared_ptr<engine::Sprite>> fx;
        /// Palette of the paint texture: each painted square takes one entry at random.
        std::vector<engine::Color> floorColor;
        /// Tint of the ground effects, indexed like floorColor (at least as long).
        std::vector<engine::Color> fxColor;
        /// Colour of this paint's button in the paint menu.
        engine::Color colorInUI{1, 1, 1, 1};
        /// Mean number of ground effects per square, and its relative random spread.
        int fxDensity = 3;
        float fxDensityRngCoef = 0.1f;
        /// Effects lie flat, facing up, instead of standing upright.
        bool isLookingUp = false;
        /// Size of one ground effect (world units) and its relative random spread.
        float size = 1.0f;
        float sizeRngCoef = 0.2f;
    };

    /// Result of placing an object on the board.
    enum class ECadastreInfo : int {
        Empty = 0,         // placed
        AlreadyOccupy = 1, // refused: collision or unsuitable ground
        OutOfGrid = 2,     // a footprint cell lies off the board
    };

    Grid();
    ~Grid() override;

    /// The board of the running scene; null before one is created and once it is disabled.
    static Grid* instance() { return _instance.get(); }

    // --- Settings (scene data) ---
    std::vector<TextureMap> textureMap;
    /// Largest brush radius of the painting brush, in squares.
    int brushMaxSize = 3;
    /// Brush growth per world unit of finger travel.
    float brushSizeGrowPerMeters = 0.5f;
    /// Not read.
    std::shared_ptr<engine::Material> _defautTileMaterial;
    /// Material of the ground-effect particles.
    std::shared_ptr<engine::Material> _defautFxMaterial;

    // --- Set when created ---
    /// Mask of the physics layer "Grid" (the board's collider).
    int layerMaskFloor = 0;
    /// Mask of the physics layer "Water".
    int layerMaskDefault = 0;
    /// The board's ground mesh.
    std::shared_ptr<engine::Mesh> defaultMesh;
    /// Tile (x, y) at index x * 11 + y; owned by the scene tree (children of the board).
    std::vector<engine::Ref<Tile>> _tiles;
    /// Half the board's edge in world units (16.5).
    float halfWidthReel = 16.5f;
    /// World position of the centre of tile (0, 0): board position - (15, 0, 15), y = 0.
    engine::Vector3 topleftCorner{0, 0, 0};

    /// The action history made with the board; valid while the board lives.
    ReversOption& revert() const { return *_reverseActions; }
    /// The 33 x 33 paint texture: pixel (gx, gy) is the colour of global square
    /// (gx, gy); its alpha marks water for the ground shader (see PaintTexel).
    const std::shared_ptr<engine::Texture2D>& paintTexture() const { return _paintTexture; }

    // --- Tiles ---
    /// The tile, or null when x or y is outside 0..10. Valid while the board lives.
    Tile* GetTile(int x, int y) const;
    Tile* GetTile(const IVector2& pos) const;
    /// Makes the 121 tiles, x outer and y inner.
    void GenerateTile();
    /// Makes the tile object "Tile <x>x<y>" at local (3x - 15, 0, 3y - 15) and returns its Tile.
    Tile* GenerateTileAt(int x, int y);
    /// Builds the ground mesh, the paint texture and the board material.
    void GenerateTilesMesh();

    // --- Coordinates ---
    /// True when the point lies within 16.5 world units of the board's position
    /// on x and on z (bounds inclusive; y ignored).
    bool IsOnGrid(const engine::Vector3& position) const;
    /// On the board: tile = floor((x + 16.5) / 3), floor((z + 16.5) / 3), true
    /// (a point on the far edge gives tile 11). Off the board: tile (-1, -1), false.
    bool TilePosition(const engine::Vector3& position, IVector2& tile) const;
    /// As above, plus the square's column and row inside the tile; both (-1, -1) off the board.
    bool TilePosition(const engine::Vector3& position, IVector2& tile, IVector2& square) const;
    /// Global square coordinates near `position` (no range test). With
    /// useClosed false and no half offsets: the square containing it (a point
    /// on a boundary belongs to the lower square); with useClosed, rounded to
    /// the nearest (halves to even). isHalfWidth/isHalfHeight shift by half a
    /// square for footprints of even width/height.
    IVector2 FindCloserPositionInGridSquareSize(const engine::Vector3& position, bool isHalfWidth,
                                                bool isHalfHeight, bool useClosed) const;
    /// Tile coordinates of the tile nearest to `position` (no range test).
    IVector2 FindCloserPositionInGridTileSize(const engine::Vector3& position) const;
    /// World centre of `square` (column, row 0..2) of `tile`, at the board's height.
    engine::Vector3 TileToWorldPosition(const IVector2& tile, const IVector2& square) const;

    // --- Touch to board ---
    /// The board point under the current touch, raised on screen by 7 % of the
    /// camera height (`screenPosition` is ignored; the touch dispatcher's position
    /// is used). Ray of at most 100 world units against layerMaskFloor. False,
    /// and worldPosition = (0, 0, 0), when it misses.
    bool FindMousePositionOnGrid(const engine::Vector3& screenPosition, engine::Vector3& worldPosition) const;
    /// As FindMousePositionOnGrid, against the "Water" layer (layerMaskDefault):
    /// where an object carried beside the board floats.
    bool FindMousePositionOnWater(engine::Vector3& worldPosition) const;
    /// Identical to FindMousePositionOnGrid.
    bool FindMouseClosestPositionOnGrid(const engine::Vector3& screenPosition, engine::Vector3& worldPosition) const;
    /// The board point under the touch raised by `alterationY` (a fraction of
    /// the camera height), snapped to a square centre (to the tile's middle
    /// square with useTileRef), moved back half a square along each axis with
    /// a half offset. False, and (0, 0, 0), when the ray misses.
    bool FindMousePositionOnGridClamp(const engine::Vector3& screenPosition, engine::Vector3& worldPosition,
                                      bool isHalfWidth, bool isHalfHeight, bool useTileRef,
                                      float alterationY) const;

    // --- Paint ---
    /// Alpha of a paint-texture pixel: ground, and water (paint id
    /// GameSettings::waterColor). "Custom/GridShader" draws a square whose
    /// alpha is below 0.75 as water.
    static constexpr float kGroundAlpha = 1.0f;
    static constexpr float kWaterAlpha = 0.5f;
    /// The paint-texture pixel of a square painted `paintID` in `color`:
    /// color's rgb, alpha kWaterAlpha for water and kGroundAlpha otherwise.
    static engine::Color PaintTexel(const engine::Color& color, int paintID);
    /// textureMap[id].colorInUI; white for an id outside the table.
    engine::Color GetColorByID(int id) const;
    /// Uploads pending pixel changes of the paint texture.
    void ApplyTexture();
    /// Writes square `squareID` (0..8) of the tile with `paintID` and colour
    /// `color` (or one drawn from textureMap[paintID].floorColor). False when
    /// there is no tile, the square already has that paint, or the id has no
    /// textureMap entry (logged; the id stays stored).
    bool PaintTile(Tile* tile, int squareID, int paintID, const engine::Color& color);
    bool PaintTile(const IVector2& tile, int squareID, int paintID, const engine::Color& color);
    bool PaintTile(Tile* tile, int squareID, int paintID);
    bool PaintTile(const IVector2& tile, int squareID, int paintID);
    /// Quarter turn / half turn of a GameSettings::texureSize-square colour
    /// matrix stored row by row.
    static std::vector<engine::Color> RotateMatrix(const std::vector<engine::Color>& matrix);
    static std::vector<engine::Color> MirrorMatrix(const std::vector<engine::Color>& matrix);

    // --- Placement ---
    /// Would `ch` fit where its tileID/squareID put it? Cells off the board are
    /// skipped. Registers nothing.
    bool CheckAvailableSimpleDecoration(Decoration* ch) const;
    /// Moves `ch` to its footprint's world position and registers it on its
    /// tiles. A refusal keeps the registrations already made; the caller cleans up.
    ECadastreInfo AddSimpleDecoration(Decoration* ch);
    /// Makes an instance of template `ch` (named like it), gives it `tileID`
    /// (shared, not copied) and `squareID` (square units inside the tile),
    /// turns it to `orientation` (quarter turns) and places it. `othDatas` is
    /// the cycling position of cycling decorations, 0 otherwise.
    void AddSimpleDecoration(const engine::Prefab& ch, IVector2::Shared tileID, engine::Vector2 squareID,
                             int orientation, int othDatas);
    /// As above when the template's root carries a Decoration; otherwise logs
    /// the error "Object <name> type Unknow" and places nothing.
    void SimpleAdd(const engine::Prefab& toAdd, IVector2::Shared tileID, engine::Vector2 squareID, int orientation,
                   int othDatas);
    /// The first half of the template form of AddSimpleDecoration: the new
    /// instance, named like the template, given its place and turned, but not
    /// placed. Null (logged "Object <name> type Unknow", nothing left in the
    /// scene) when the template's root has no Decoration. Valid until the
    /// object is destroyed.
    Decoration* InstantiateDecoration(const engine::Prefab& ch, IVector2::Shared tileID, engine::Vector2 squareID,
                                      int orientation, int othDatas);

    // --- The park ---
    /// The park this board shows. Park actions (game/construction) change it
    /// and then bring the views in line; valid while the board lives.
    ParkModel& park() { return _park; }
    const ParkModel& park() const { return _park; }
    /// The scene object showing placed object `id`, or null.
    Decoration* PlacedDecoration(ObjectId id) const;
    /// The id of the placed object `decoration` shows, or 0 when it shows none.
    ObjectId PlacedId(const Decoration* decoration) const;
    /// The template placed object `id` was made from, or null.
    std::shared_ptr<const engine::Prefab> PlacedTemplate(ObjectId id) const;
    /// Links placed object `id` to the scene object showing it (park actions only).
    void ShowPlaced(ObjectId id, Decoration* decoration, std::shared_ptr<const engine::Prefab> prefab);
    /// Drops the link of `id` (park actions only).
    void ForgetPlaced(ObjectId id);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    /// The point of physics layers `mask` under the current touch raised by
    /// `raise` (fraction of the camera height); false and (0, 0, 0) when nothing is hit.
    bool CastTouchOnBoard(float raise, int mask, engine::Vector3& worldPosition) const;
    /// Cell (column, row)'s tile, or null when it lies off the board.
    Tile* CellTile(const Decoration& ch, int column, int row) const;

    struct PlacedView {
        engine::Ref<Decoration> decoration;
        std::shared_ptr<const engine::Prefab> prefab;
    };

    std::unique_ptr<ReversOption> _reverseActions;
    std::shared_ptr<engine::Texture2D> _paintTexture;
    ParkModel _park;
    std::map<ObjectId, PlacedView> _placed;
    static inline engine::Ref<Grid> _instance;
};

} // namespace Marrowick::Wildmere
