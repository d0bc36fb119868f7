/*
 * Builds a square board from one mesh, a paint texture with one texel per square and a grid of
 * Tile objects, then turns touches and world points into indices, paints squares and stands
 * decorations on tiles. Awake has to run first: it creates the tiles and the texture and fixes
 * topleftCorner, from which snapping and placement are measured. A touch passes through
 * CastTouchOnBoard to a world point and on to a snapped square. A prefab passes through SimpleAdd
 * and InstantiateDecoration to AddSimpleDecoration, which claims tiles cell by cell. The _placed
 * map links park ids to their decorations.
 */
#include "game/board/Grid.h"

#include <cmath>
#include <string>

#include "engine/assets/AssetCodec.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/board/BoardHooks.h"
#include "game/board/Decoration.h"
#include "game/board/DecorationTemplate.h"
#include "game/board/GameMode.h"
#include "game/board/GameSettings.h"
#include "game/board/Tile.h"
#include "game/construction/CyclingDecoration.h"
#include "game/board/TouchEventManager.h"
#include "game/construction/ReversOption.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(Grid::TextureMap, t.Field("fx", &Grid::TextureMap::fx);
                  t.Field("floorColor", &Grid::TextureMap::floorColor);
                  t.Field("fxColor", &Grid::TextureMap::fxColor);
                  t.Field("colorInUI", &Grid::TextureMap::colorInUI);
                  t.Field("fxDensity", &Grid::TextureMap::fxDensity);
                  t.Field("fxDensityRngCoef", &Grid::TextureMap::fxDensityRngCoef);
                  t.Field("isLookingUp", &Grid::TextureMap::isLookingUp);
                  t.Field("size", &Grid::TextureMap::size);
                  t.Field("sizeRngCoef", &Grid::TextureMap::sizeRngCoef););

WM_REFLECT_ENUM(Grid::ECadastreInfo, {{"Empty", Grid::ECadastreInfo::Empty},
                                      {"AlreadyOccupy", Grid::ECadastreInfo::AlreadyOccupy},
                                      {"OutOfGrid", Grid::ECadastreInfo::OutOfGrid}});

WM_REFLECT_COMPONENT(Grid, engine::Behaviour, t.Field("textureMap", &Grid::textureMap);
                     t.Field("brushMaxSize", &Grid::brushMaxSize);
                     t.Field("brushSizeGrowPerMeters", &Grid::brushSizeGrowPerMeters);
                     t.Field("_defautTileMaterial", &Grid::_defautTileMaterial);
                     t.Field("_defautFxMaterial", &Grid::_defautFxMaterial););

namespace {
using engine::Vector3;

constexpr float kTouchRaise = 0.07f;     // fraction of the screen height the touch point is raised by
constexpr float kTouchRayLength = 100.0f; // world units
constexpr const char* kGridShader = "Custom/GridShader";

float HalfBoard() { return GameSettings::boardGameLineSize() * 0.5f; }
/// From the board's edge to the centre of its first tile, in world units.
float CornerOffset() { return GameSettings::tileSize() * static_cast<float>(GameSettings::tileByLine - 1) * 0.5f; }
/// Squares from a tile's first square to its middle one.
int MiddleSquare() { return (GameSettings::squaresByTileLine - 1) / 2; }
using engine::math::CeilToInt;
using engine::math::FloorToInt;
using engine::math::RoundToInt;

// Mixed ground counts as both water and dirt, so a decoration needs both permissions to stand on
// it. Building is not refused here, which is why CheckAvailableSimpleDecoration tests for it
// separately.
bool RefusedByGround(const Decoration& ch, Tile::EOccupation k) {
    using O = Tile::EOccupation;
    return ((k == O::Water || k == O::Mixed) && !ch.canBeOnWater) || ((k == O::Dirt || k == O::Mixed) && !ch.canBeOnDirt);
}

void LogUnknownType(const std::string& name) { engine::Log::Error("Object " + name + " type Unknow"); }

// A colour of the paint's palette, drawn uniformly; white when the paint has
// no palette (an id outside the table is reported by PaintTile itself).
engine::Color DrawFloorColor(const std::vector<Grid::TextureMap>& textureMap, int paintID) {
    if (paintID < 0 || paintID >= static_cast<int>(textureMap.size())) return {};
    const std::vector<engine::Color>& palette = textureMap[static_cast<std::size_t>(paintID)].floorColor;
    if (palette.empty()) return {};
    return palette[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
}

// The matrices are n x n colours, row by row, n = GameSettings::texureSize.
// `source(i, j)` gives the index read for result cell (i, j).
template <class Source>
std::vector<engine::Color> TurnMatrix(const std::vector<engine::Color>& matrix, const char* operation, Source source) {
    const int n = GameSettings::texureSize;
    // The size check keeps the indices from `source` inside the matrix. The sign check is needed
    // as well: a negative edge cast to size_t still multiplies out to a positive square, so -2
    // would accept a matrix of 4 colours.
    if (n <= 0 || matrix.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        engine::Log::Error(std::string(operation) + ": expected " + std::to_string(n) + " x " + std::to_string(n) +
                           " colours, got " + std::to_string(matrix.size()) + "; left unchanged.");
        return matrix;
    }
    std::vector<engine::Color> result(matrix.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) result[static_cast<std::size_t>(i * n + j)] = matrix[source(n, i, j)];
    }
    return result;
}
} // namespace

Grid::Grid() = default;
Grid::~Grid() = default;

void Grid::Awake() {
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    const Vector3 board = transform().position();
    // This point is the centre of tile (0, 0), not the outer corner of the board. With 11 tiles of
    // 3 units it lies 15 units from the board's centre on each axis, while the edge lies at 16.5.
    // It is computed once here, so the conversions that use it expect the board to stay where it
    // was.
    topleftCorner = {board.x - CornerOffset(), 0.0f, board.z - CornerOffset()};
    GenerateTilesMesh();
    GenerateTile();
    _instance = this;
    _park = ParkModel(Tile::initialColor);
    _reverseActions = std::make_unique<ReversOption>(this);
    const float edge = GameSettings::boardGameLineSize();
    // A thin slab over the whole board gives physics raycasts a surface to hit, as
    // GenerateTilesMesh adds only things to draw. Its edge is the full board size, 33 units by
    // default.
    sceneObject().AddComponent<engine::BoxCollider>()->setSize({edge, 0.01f, edge});
    halfWidthReel = HalfBoard();
    layerMaskFloor = engine::LayerMask::GetMask({"Grid"});
    // Despite its name this mask selects the "Water" layer; FindMousePositionOnWater casts against
    // it.
    layerMaskDefault = engine::LayerMask::GetMask({"Water"});
    // Comes last so that the hooks meet a board whose tiles, instance, park and layer masks are
    // already set.
    BoardHooks::BoardBuilt();
}

// The paint table is scene data, filled in after the board is created.
void Grid::Start() { _park.setPaintCount(static_cast<int>(textureMap.size())); }

void Grid::OnDisable() {
    // Clears the shared reference only while it still points here, so a board being disabled does
    // not wipe out another one that has since taken its place.
    if (_instance.get() == this) _instance.reset();
}

// --- Tiles ---

Tile* Grid::GetTile(int x, int y) const {
    const int n = GameSettings::tileByLine;
    // Both indices are tested before they are flattened, because an overlarge y would slip into
    // the next column: on an 11-tile board (0, 11) flattens to 11, which is tile (1, 0).
    if (x < 0 || y < 0 || x >= n || y >= n) return nullptr;
    const auto index = static_cast<std::size_t>(x * n + y);
    // The second test covers a call made before GenerateTile has sized the table, when even valid
    // indices lie past its end.
    return index < _tiles.size() ? _tiles[index].get() : nullptr;
}

Tile* Grid::GetTile(const IVector2& pos) const { return GetTile(pos.x, pos.y); }

void Grid::GenerateTile() {
    const int n = GameSettings::tileByLine;
    // Every slot starts as null, so a lookup made while the tiles are still being created returns
    // null for those not reached yet. The x * n + y order has to match the one GetTile uses.
    _tiles.assign(static_cast<std::size_t>(n * n), nullptr);
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) _tiles[static_cast<std::size_t>(x * n + y)] = GenerateTileAt(x, y);
    }
}

Tile* Grid::GenerateTileAt(int x, int y) {
    auto* object = engine::SceneObject::Create("Tile " + std::to_string(x) + "x" + std::to_string(y), &transform());
    const float size = GameSettings::tileSize();
    // Positions are relative to the board. By default tile 0 sits at -15 and tile 5, the middle
    // one, at 0.
    object->transform().setLocalPosition(
        {static_cast<float>(x) * size - CornerOffset(), 0.0f, static_cast<float>(y) * size - CornerOffset()});
    Tile* tile = object->AddComponent<Tile>();
    tile->position.Set(x, y);
    return tile;
}

// Squares share their corner vertices, so n squares need n + 1 vertices a side. The default 33
// squares give 34 x 34 = 1156 vertices and 33 x 33 x 6 = 6534 triangle indices. The paint texture
// is created before the material because the material takes it as its main texture.
void Grid::GenerateTilesMesh() {
    const int n = GameSettings::squareByLine();
    const int side = n + 1;
    const float s = GameSettings::squareSize;
    const float half = HalfBoard();

    std::vector<Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<engine::Vector2> uv2;
    vertices.reserve(static_cast<std::size_t>(side * side));
    uv.reserve(vertices.capacity());
    uv2.reserve(vertices.capacity());
    for (int e = 0; e <= n; ++e) {
        for (int i = 0; i <= n; ++i) {
            vertices.push_back({static_cast<float>(i) * s - half, 0.0f, static_cast<float>(e) * s - half});
            // Square i spans i/n to (i + 1)/n, exactly one texel of the n x n paint texture, which
            // is why PaintTile can colour a square by setting a single pixel.
            uv.push_back({static_cast<float>(i) / static_cast<float>(n), static_cast<float>(e) / static_cast<float>(n)});
            // A 0/1 checker per vertex: the shader uses it to tell squares apart.
            uv2.push_back({static_cast<float>(i % 2), static_cast<float>(e % 2)});
        }
    }
    std::vector<std::uint32_t> triangles;
    triangles.reserve(static_cast<std::size_t>(n * n * 6));
    for (int e = 0; e < n; ++e) {
        for (int i = 0; i < n; ++i) {
            const auto v = static_cast<std::uint32_t>(e * side + i);
            const auto up = static_cast<std::uint32_t>(side);
            // Both triangles run the same way round, so their normals agree. With 34 vertices a
            // side, the first square gives 0, 34, 1 and 1, 34, 35; swapping two indices would turn
            // one half over.
            triangles.insert(triangles.end(), {v, v + up, v + 1, v + 1, v + up, v + up + 1});
        }
    }

    defaultMesh = std::make_shared<engine::Mesh>();
    defaultMesh->name = "Grid";
    defaultMesh->setVertices(std::move(vertices));
    defaultMesh->setUv(std::move(uv));
    defaultMesh->setUv2(std::move(uv2));
    defaultMesh->setTangents(std::vector<engine::Vector4>(static_cast<std::size_t>(side * side), {1, 0, 0, -1}));
    defaultMesh->setTriangles(std::move(triangles));
    defaultMesh->RecalculateNormals();
    defaultMesh->RecalculateBounds();

    // Point filtering keeps neighbouring squares from blending into each other, and clamping keeps
    // the board's edge from picking up colour from the opposite side.
    _paintTexture = engine::Texture2D::Create(n, n, engine::FilterMode::Point, engine::WrapMode::Clamp);
    _paintTexture->name = "GridPaint";

    auto* filter = sceneObject().GetComponent<engine::MeshFilter>();
    if (!filter) filter = sceneObject().AddComponent<engine::MeshFilter>();
    filter->setMesh(defaultMesh);
    auto* renderer = sceneObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = sceneObject().AddComponent<engine::MeshRenderer>();
    auto material = engine::Material::Create(kGridShader);
    material->SetInt("_squareQt", GameSettings::tileByLine);
    material->setMainTexture(_paintTexture);
    renderer->setMaterial(std::move(material));
}

// --- Coordinates ---

bool Grid::IsOnGrid(const Vector3& position) const {
    const Vector3 board = transform().position();
    const float half = HalfBoard();
    // Height is ignored and all four edges count as on the board.
    return board.x - half <= position.x && position.x <= board.x + half && board.z - half <= position.z &&
           position.z <= board.z + half;
}

bool Grid::TilePosition(const Vector3& position, IVector2& tile) const {
    if (!IsOnGrid(position)) {
        // GetTile rejects (-1, -1), so a caller that passes the pair on without testing the result
        // gets a null tile.
        tile.Set(-1, -1);
        return false;
    }
    const float half = HalfBoard();
    const float size = GameSettings::tileSize();
    tile.Set(FloorToInt((position.x + half) / size), FloorToInt((position.z + half) / size));
    return true;
}

bool Grid::TilePosition(const Vector3& position, IVector2& tile, IVector2& square) const {
    if (!TilePosition(position, tile)) {
        square.Set(-1, -1);
        return false;
    }
    const float half = HalfBoard();
    const float s = GameSettings::squareSize;
    const int perTile = GameSettings::squaresByTileLine;
    // Takes the square counted across the whole board and subtracts those in the tiles before it.
    // On a board centred on the origin, x = 2 is 18.5 units from the edge: tile floor(18.5 / 3) =
    // 6, square 18 - 3 * 6 = 0.
    square.Set(FloorToInt((position.x + half) / s) - perTile * tile.x,
               FloorToInt((position.z + half) / s) - perTile * tile.y);
    return true;
}

// Returns a square index counted across the whole board, not within a tile, and does not limit it
// to the board. Rounding up gives the square that contains the point: with the default sizes and
// topleftCorner.x = -15, x = 2 gives 0.5 + 17 = 17.5 and so 18. With useClosed the same 17.5 is
// rounded to the nearest integer instead, which moves the switch between two indices by half a
// square. Each half flag adds 0.5 to the point before the index is taken.
IVector2 Grid::FindCloserPositionInGridSquareSize(const Vector3& position, bool isHalfWidth, bool isHalfHeight,
                                                  bool useClosed) const {
    const float h = isHalfWidth ? 0.5f : 0.0f;
    const float v = isHalfHeight ? 0.5f : 0.0f;
    const Vector3 d = topleftCorner - position - Vector3{h, 0.0f, v};
    const float s = GameSettings::squareSize;
    const float gx = (s / 2.0f - d.x) / s;
    const float gy = (s / 2.0f - d.z) / s;
    return useClosed ? IVector2(RoundToInt(gx), RoundToInt(gy)) : IVector2(CeilToInt(gx), CeilToInt(gy));
}

IVector2 Grid::FindCloserPositionInGridTileSize(const Vector3& position) const {
    const float size = GameSettings::tileSize();
    // With topleftCorner.x = -15, x = 2 gives ceil(18.5 / 3) - 1 = 6. Because it rounds up and
    // subtracts one, a point exactly on the line between two tiles belongs to the lower one.
    // Points off the board give indices outside it, which GetTile turns into null.
    return {CeilToInt((size / 2.0f + position.x - topleftCorner.x) / size) - 1,
            CeilToInt((size / 2.0f + position.z - topleftCorner.z) / size) - 1};
}

Vector3 Grid::TileToWorldPosition(const IVector2& tile, const IVector2& square) const {
    const float s = GameSettings::squareSize;
    const GlobalSquare g = Board::ToGlobal(Board::Tile(tile), Board::Square(square));
    // topleftCorner is the centre of a tile's middle square, so the middle index is subtracted
    // first. With three squares per tile and topleftCorner.x = -15, global square 0 lands at -16
    // and square 1 at -15.
    return {topleftCorner.x + static_cast<float>(g.x - MiddleSquare()) * s, transform().position().y,
            topleftCorner.z + static_cast<float>(g.y - MiddleSquare()) * s};
}

// --- Touch to board ---

bool Grid::CastTouchOnBoard(float raise, int mask, Vector3& worldPosition) const {
    // Set before anything can fail, so a missing camera or a ray that hits nothing leaves the
    // caller with the zero vector and a false result.
    worldPosition = {0, 0, 0};
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    Vector3 point = TouchEventManager::GetInputPosition();
    const float height = static_cast<float>(camera->pixelHeight());
    // The raise is a share of the screen height and stops at the top. On a screen 1000 pixels
    // high, 0.07 moves a touch at 500 to 570, and one at 950 to 1000 rather than 1020.
    point.y = std::min(point.y + height * raise, height);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(point), hit, kTouchRayLength, mask)) return false;
    worldPosition = hit.point;
    return true;
}

// The screen position argument is ignored; the point comes from TouchEventManager inside
// CastTouchOnBoard. The same holds for FindMouseClosestPositionOnGrid, which forwards here.
bool Grid::FindMousePositionOnGrid(const Vector3&, Vector3& worldPosition) const {
    return CastTouchOnBoard(kTouchRaise, layerMaskFloor, worldPosition);
}

bool Grid::FindMousePositionOnWater(Vector3& worldPosition) const {
    return CastTouchOnBoard(kTouchRaise, layerMaskDefault, worldPosition);
}

bool Grid::FindMouseClosestPositionOnGrid(const Vector3& screenPosition, Vector3& worldPosition) const {
    return FindMousePositionOnGrid(screenPosition, worldPosition);
}

bool Grid::FindMousePositionOnGridClamp(const Vector3&, Vector3& worldPosition, bool isHalfWidth, bool isHalfHeight,
                                        bool useTileRef, float alterationY) const {
    Vector3 hit;
    if (!CastTouchOnBoard(alterationY, layerMaskFloor, hit)) {
        worldPosition = hit;
        return false;
    }
    // The half flags are held back here and applied once, after snapping. Passing them in as well
    // would shift the result twice.
    IVector2 q = FindCloserPositionInGridSquareSize(hit, false, false, false);
    if (useTileRef) {
        // Integer division truncates toward zero, as the snapping expects.
        const int perTile = GameSettings::squaresByTileLine;
        // Moves the index to the middle square of its tile. Index 18 becomes 3 * 6 + 1 = 19, which
        // the lines below turn into x = -15 + 18 = 3, the centre of tile 6 on a board centred on
        // the origin.
        q.Set(perTile * (q.x / perTile) + MiddleSquare(), perTile * (q.y / perTile) + MiddleSquare());
    }
    const float h = isHalfWidth ? 0.5f : 0.0f;
    const float v = isHalfHeight ? 0.5f : 0.0f;
    const float s = GameSettings::squareSize;
    // A half flag shifts the result back by half a square, onto the line between two squares.
    worldPosition = {topleftCorner.x + (static_cast<float>(q.x - MiddleSquare()) - h) * s, transform().position().y,
                     topleftCorner.z + (static_cast<float>(q.y - MiddleSquare()) - v) * s};
    return true;
}

// --- Paint ---

engine::Color Grid::GetColorByID(int id) const {
    if (id < 0 || id >= static_cast<int>(textureMap.size())) return {};
    return textureMap[static_cast<std::size_t>(id)].colorInUI;
}

// The texel's alpha records whether the square is water or ground, so the alpha of the incoming
// colour is dropped.
engine::Color Grid::PaintTexel(const engine::Color& color, int paintID) {
    return {color.r, color.g, color.b, paintID == GameSettings::waterColor ? kWaterAlpha : kGroundAlpha};
}

void Grid::ApplyTexture() { _paintTexture->Apply(); }

bool Grid::PaintTile(Tile* tile, int squareID, int paintID, const engine::Color& color) {
    // A square index outside the tile would write a pixel of a neighbouring tile.
    if (!tile || squareID < 0 || squareID >= GameSettings::squaresByTile()) return false;
    // The comparison is by paint id alone, so painting the same id again keeps the existing colour
    // even when another one is passed in.
    if (tile->GetTextureID(squareID) == paintID) return false;
    tile->SetTexture(squareID, paintID);
    if (paintID < 0 || paintID >= static_cast<int>(textureMap.size())) {
        engine::Log::Error("No textures assign for paint[" + std::to_string(paintID) + "];");
        return false;
    }
    const int n = GameSettings::squaresByTileLine;
    // Squares are numbered along x first. Square 5 of tile (2, 1), with three squares a side, goes
    // to pixel (6 + 2, 3 + 1) = (8, 4).
    _paintTexture->SetPixel(n * tile->position.x + squareID % n, n * tile->position.y + squareID / n,
                            PaintTexel(color, paintID));
    _paintTexture->Apply();
    if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && renderer->sharedMaterial()) {
        renderer->sharedMaterial()->setMainTexture(_paintTexture);
    }
    return true;
}

bool Grid::PaintTile(const IVector2& tile, int squareID, int paintID, const engine::Color& color) {
    return PaintTile(GetTile(tile), squareID, paintID, color);
}

bool Grid::PaintTile(Tile* tile, int squareID, int paintID) {
    // The colour is drawn before the other overload makes its checks, so a paint with a palette
    // uses up a random draw even when the square turns out to need no change.
    return PaintTile(tile, squareID, paintID, DrawFloorColor(textureMap, paintID));
}

bool Grid::PaintTile(const IVector2& tile, int squareID, int paintID) {
    return PaintTile(GetTile(tile), squareID, paintID);
}

std::vector<engine::Color> Grid::RotateMatrix(const std::vector<engine::Color>& matrix) {
    // Result cell (i, j) reads row n - 1 - j, column i, a clockwise quarter turn with row 0 on
    // top. For n = 2 the rows a b / c d become c a / d b, and four calls restore the start.
    return TurnMatrix(matrix, "RotateMatrix", [](int n, int i, int j) {
        return static_cast<std::size_t>((n - 1 - j) * n + i);
    });
}

std::vector<engine::Color> Grid::MirrorMatrix(const std::vector<engine::Color>& matrix) {
    // Reverses rows and columns together, which amounts to a half turn rather than a reflection:
    // for n = 2, a b / c d becomes d c / b a. Calling it twice restores the matrix.
    return TurnMatrix(matrix, "MirrorMatrix", [](int n, int i, int j) {
        return static_cast<std::size_t>((n - 1 - i) * n + (n - 1 - j));
    });
}


// --- Placement ---

Tile* Grid::CellTile(const Decoration& ch, int column, int row) const {
    const IVector2 g = ch.CellSquare(column, row);
    return GetTile(Board::Vector(Board::TileOf({g.x, g.y})));
}

bool Grid::CheckAvailableSimpleDecoration(Decoration* ch) const {
    // An object that has not been given a tile yet cannot stand anywhere.
    if (!ch || !ch->tileID) return false;
    const int w = ch->cadastreWidth();
    // Cells are numbered row by row: with a width of 2, cell 3 is column 1, row 1. The width must
    // not be zero when there are cells, since it is the divisor.
    for (int i = 0; i < ch->cadastreSize(); ++i) {
        const Tile* tile = CellTile(*ch, i % w, i / w);
        // Cells off the board do not count against the spot here, whereas AddSimpleDecoration
        // answers OutOfGrid for them. A true result therefore does not promise that the whole
        // decoration fits.
        if (!tile) continue;
        const Tile::EOccupation k = tile->GetCadastreOccupation(ch);
        if (k == Tile::EOccupation::Building || RefusedByGround(*ch, k)) return false;
    }
    return true;
}

Grid::ECadastreInfo Grid::AddSimpleDecoration(Decoration* ch) {
    if (!ch || !ch->tileID) return ECadastreInfo::OutOfGrid;
    const float s = GameSettings::squareSize;
    const float size = GameSettings::tileSize();
    // Subtracting one square steps from the tile's centre to its first square when a tile has
    // three a side. With topleftCorner.x = -15, tile 6 and square 1 give -15 + 1 + 18 - 1 = 3. The
    // move comes before any check, so it also stands when the result is OutOfGrid or
    // AlreadyOccupy.
    ch->transform().setPosition(
        {topleftCorner.x + ch->squareID.x * s + size * static_cast<float>(ch->tileID->x) - s, transform().position().y,
         topleftCorner.z + ch->squareID.y * s + size * static_cast<float>(ch->tileID->y) - s});
    const int w = ch->cadastreWidth();
    for (int i = 0; i < ch->cadastreSize(); ++i) {
        Tile* tile = CellTile(*ch, i % w, i / w);
        if (!tile) return ECadastreInfo::OutOfGrid;
        // Several cells can fall on one tile. A tile that already holds the decoration is skipped,
        // so it is neither claimed nor made the parent a second time.
        if (ch->IsRegisterIn(tile)) continue;
        if (RefusedByGround(*ch, tile->GetCadastrePaint(ch))) {
            // The claims stay written: level loading places water-only objects
            // before repainting their tiles and relies on it.
            tile->SetDecorationInCadastre(ch);
            return ECadastreInfo::AlreadyOccupy;
        }
        if (!tile->SetDecorationInCadastre(ch)) return ECadastreInfo::AlreadyOccupy;
        // Runs for each newly claimed tile, so a decoration spread over several tiles ends up
        // under the last one claimed.
        ch->transform().SetParent(&tile->transform(), true);
    }
    // Empty is the success value: the loop found no obstacle.
    return ECadastreInfo::Empty;
}

Decoration* Grid::InstantiateDecoration(const engine::Prefab& ch, IVector2::Shared tileID, engine::Vector2 squareID,
                                        int orientation, int othDatas) {
    engine::SceneObject* object = engine::Instantiate(ch);
    if (!object) return nullptr;
    object->setName(ch.name());
    auto* decoration = object->GetComponent<Decoration>();
    if (!decoration) {
        LogUnknownType(ch.name());
        // The copy already exists in the scene by now, so it has to be destroyed before giving up
        // or it would stay there without a Decoration.
        engine::Object::Destroy(object);
        return nullptr;
    }
    decoration->tileID = std::move(tileID);
    decoration->squareID = squareID;
    decoration->Rotation(orientation, true);
    // Only a CyclingDecoration uses othDatas; for other decorations the value is ignored.
    if (auto* cycling = dynamic_cast<CyclingDecoration*>(decoration)) cycling->setCurrentCyclingPosition(othDatas);
    return decoration;
}

void Grid::AddSimpleDecoration(const engine::Prefab& ch, IVector2::Shared tileID, engine::Vector2 squareID,
                               int orientation, int othDatas) {
    if (Decoration* decoration = InstantiateDecoration(ch, std::move(tileID), squareID, orientation, othDatas)) {
        AddSimpleDecoration(decoration);
    }
}

void Grid::SimpleAdd(const engine::Prefab& toAdd, IVector2::Shared tileID, engine::Vector2 squareID, int orientation,
                     int othDatas) {
    // Tested on the prefab itself, so one without a template is turned down before any scene
    // object is created.
    if (!DecorationTemplate::Read(toAdd)) {
        LogUnknownType(toAdd.name());
        return;
    }
    AddSimpleDecoration(toAdd, std::move(tileID), squareID, orientation, othDatas);
}

// --- The park ---

Decoration* Grid::PlacedDecoration(ObjectId id) const {
    const auto it = _placed.find(id);
    return it == _placed.end() ? nullptr : it->second.decoration.get();
}

ObjectId Grid::PlacedId(const Decoration* decoration) const {
    // 0 stands for "not placed", so it must not be used as the id of a real object. The lookup
    // walks the whole map, as entries are keyed by id and not by decoration.
    if (!decoration) return 0;
    for (const auto& [id, view] : _placed) {
        if (view.decoration.get() == decoration) return id;
    }
    return 0;
}

std::shared_ptr<const engine::Prefab> Grid::PlacedTemplate(ObjectId id) const {
    const auto it = _placed.find(id);
    // Hands out shared ownership, so a caller can go on using the prefab after ForgetPlaced has
    // dropped the entry.
    return it == _placed.end() ? nullptr : it->second.prefab;
}

void Grid::ShowPlaced(ObjectId id, Decoration* decoration, std::shared_ptr<const engine::Prefab> prefab) {
    // An id that is already present has its decoration and prefab replaced together, so the two
    // cannot drift apart.
    _placed.insert_or_assign(id, PlacedView{decoration, std::move(prefab)});
}

// Removes only the link; the decoration's scene object is not destroyed here. An unknown id has no
// effect.
void Grid::ForgetPlaced(ObjectId id) { _placed.erase(id); }

} // namespace Marrowick::Wildmere
