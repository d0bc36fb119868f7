#include "game/construction/PaintGrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/QualitySettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Sprite.h"
#include "game/audio/AudioLink.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/board/TouchEventManager.h"
#include "game/construction/ParkEditor.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(PaintGrid, GameState,
                     t.Field("currentColorSelect", &PaintGrid::currentColorSelect);
                     t.Field("Fx", &PaintGrid::Fx);
                     t.Field("groundParticle", &PaintGrid::groundParticle);
                     t.Field("soundToPlayOnPaintTile", &PaintGrid::soundToPlayOnPaintTile););

namespace {
constexpr float kBoardRayLength = 100.0f;
constexpr float kFxLifetime = 10.0f;
constexpr float kFxMaxTurnRadians = 3.0f;
constexpr float kFxSpread = 0.25f;
constexpr float kFxLookingUpLift = 0.01f;
constexpr float kFxLookingUpPitch = 90.0f;
constexpr float kFxLookingUpMaxYaw = 180.0f;
constexpr int kDigitKeyCount = 9;

int SquareIndex(const IVector2& square) { return Board::SquareIndex(Board::Square(square)); }

engine::Vector2 GlobalSquareAt(const IVector2& tile, const IVector2& square) {
    const GlobalSquare g = Board::ToGlobal(Board::Tile(tile), Board::Square(square));
    return {static_cast<float>(g.x), static_cast<float>(g.y)};
}

// The index of global square g in the effect indexes; -1 off the board.
int SquareKey(const GlobalSquare& g) { return Board::OnBoard(g) ? Board::SquareKey(g) : -1; }

void SetUpFxSystem(engine::ParticleSystem& system) {
    system.startLifetime = kFxLifetime;
    system.playOnAwake = false;
    system.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system.simulationSpeed = 0.0f;
    system.maxParticles = PaintGrid::kMaxParticles;
    system.emissionEnabled = false;
    system.shapeEnabled = true;
    system.boxSize = {1.0f, 0.1f, 1.0f};
    // A random turn about the vertical axis; flat effects set their own turn when emitted.
    system.startRotation3DRange = {0.0f, kFxMaxTurnRadians * engine::math::kRadToDeg, 0.0f};
}

// Sprite mode: every non-null sprite of the paint, in order, one random
// sprite per particle for its whole life. Quads are laid out along the world
// axes, so effects turned (90, y, 0) lie flat on the ground and the others
// stand upright. Particles have no sorting layers, so groundParticle is kept
// only as scene data.
void SetUpFxLook(engine::ParticleSystem& system, engine::ParticleSystemRenderer& renderer,
                 const Grid::TextureMap& paint, const std::shared_ptr<engine::Material>& material) {
    renderer.setSharedMaterial(material);
    renderer.alignment = engine::ParticleSystemRenderSpace::World;
    system.sheetSprites.clear();
    std::copy_if(paint.fx.begin(), paint.fx.end(), std::back_inserter(system.sheetSprites),
                 [](const std::shared_ptr<engine::Sprite>& s) { return s != nullptr; });
    system.textureSheetEnabled = !system.sheetSprites.empty();
    system.sheetMode = engine::ParticleSystemAnimationMode::Sprites;
    system.sheetRandomStartFrame = true;
    system.sheetCycles = 0.0f;
}
} // namespace

void PaintGrid::Awake() {
    _layerMask = engine::LayerMask::GetMask({"Grid"});
    EndStroke();
    if (const Grid* grid = Grid::instance()) {
        BuildFxSystems(*grid);
    } else {
        engine::Log::Error("PaintGrid: no board (Grid) in the scene; ground effects are off.");
    }
    _instance = this;
}

void PaintGrid::Start() {
    SetState(GameMode::States::PaintMode);
    GameState::Start();
}

void PaintGrid::OnDestroy() {
    engine::Object::Destroy(_particlesRoot.get());
    GameState::OnDestroy();
}

void PaintGrid::BuildFxSystems(const Grid& grid) {
    const engine::Camera* camera = engine::Camera::main();
    engine::SceneObject* root = engine::SceneObject::Create("Particles_paint", camera ? &camera->transform() : nullptr);
    _particlesRoot = root;
    particles.clear();
    for (std::size_t n = 0; n < grid.textureMap.size(); ++n) {
        engine::SceneObject* holder = engine::SceneObject::Create("paint " + std::to_string(n), &root->transform());
        auto* system = holder->AddComponent<engine::ParticleSystem>();
        SetUpFxSystem(*system);
        SetUpFxLook(*system, *holder->AddComponent<engine::ParticleSystemRenderer>(), grid.textureMap[n],
                    grid._defautFxMaterial);
        particles.emplace_back(system);
    }
    _fxIndex.clear();
}

// --- The brush ---

void PaintGrid::Update() {
    Grid* grid = Grid::instance();
    if (!grid) return;
    SelectPaintFromDigitKeys(*grid);
    if (TouchEventManager::IsInputUp()) {
        EndStroke();
        ParkEditor::EndStroke(*grid);
        return;
    }
    if (!TouchEventManager::IsInputStillDown()) return;
    engine::Vector3 point;
    if (!FingerOnBoard(point)) {
        EndStroke();
        ParkEditor::EndStroke(*grid);
        return;
    }
    if (!initHit) {
        initHit = true;
        lastHit = point;
    }
    IVector2 tile, square;
    grid->TilePosition(point, tile, square);
    // The finger's travel on the board since the previous frame widens the brush.
    const float radius = std::clamp(grid->brushSizeGrowPerMeters * glm::distance(point, lastHit), 0.0f,
                                    static_cast<float>(grid->brushMaxSize));
    if (!(tile == _lastTileID && square == _lastSquareID)) PaintWalk(*grid, tile, square, radius, point);
    lastHit = point;
}

void PaintGrid::SelectPaintFromDigitKeys(const Grid& grid) {
    const int paints = std::min(static_cast<int>(grid.textureMap.size()), kDigitKeyCount);
    for (int i = 0; i < paints; ++i) {
        if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + i))) {
            currentColorSelect = i;
        }
    }
}

bool PaintGrid::FingerOnBoard(engine::Vector3& point) const {
    if (TouchEventManager::IsPointerOverGameObject()) return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::RaycastHit hit;
    const engine::Ray ray = camera->ScreenPointToRay(TouchEventManager::GetInputPosition());
    if (!engine::Physics::Raycast(ray, hit, kBoardRayLength, _layerMask)) return false;
    point = hit.point;
    return true;
}

void PaintGrid::EndStroke() {
    _lastTileID.Set(-1, -1);
    _lastSquareID.Set(-1, -1);
    initHit = false;
}

// Walks from the last square towards the current one, one square length per
// step, painting a brush block at each step: a straight move of k squares
// paints the last square and the k - 1 after it; the current square itself
// comes with the next move or through the brush radius. A new stroke paints
// its first square alone.
void PaintGrid::PaintWalk(Grid& grid, const IVector2& tile, const IVector2& square, float radius,
                          const engine::Vector3& point) {
    const float s = GameSettings::squareSize;
    const engine::Vector2 to = GlobalSquareAt(tile, square);
    const bool newStroke = _lastTileID.x < 0 && _lastTileID.y < 0;
    engine::Vector2 from = newStroke ? to : GlobalSquareAt(_lastTileID, _lastSquareID);
    const float length = newStroke ? s : glm::distance(from, to);
    const engine::Vector2 step = from == to ? engine::Vector2(0, 0) : glm::normalize(to - from) * s;
    if (length > 0.0f) {
        const int brush = engine::math::RoundToInt(radius);
        float walked = 0.0f;
        do {
            PaintBrushAt(grid, from, brush, point);
            from += step;
            walked += s;
        } while (walked < length);
    }
    AudioLink::Play(soundToPlayOnPaintTile);
    _lastTileID = tile;
    _lastSquareID = square;
}

void PaintGrid::PaintBrushAt(Grid& grid, const engine::Vector2& globalSquare, int radius,
                             const engine::Vector3& point) {
    for (int dx = -radius; dx <= radius; ++dx) {
        for (int dy = -radius; dy <= radius; ++dy) {
            const GlobalSquare g{engine::math::RoundToInt(globalSquare.x + static_cast<float>(dx)),
                                 engine::math::RoundToInt(globalSquare.y + static_cast<float>(dy))};
            PaintInStroke(grid, g, point);
        }
    }
}

// The brush's square, as a step of the park's stroke action: squares off the
// board and water under objects stop here (no splash); otherwise a colour
// is drawn, the square painted when its paint changes, and the splash shown.
void PaintGrid::PaintInStroke(Grid& grid, const GlobalSquare& g, const engine::Vector3& fxEmissionPosition) {
    const int c = currentColorSelect;
    using Reason = ActionResult::Reason;
    const Reason before = PaintAction::CheckSquare(grid.park(), {g, {c, -1}}).reason;
    if (before == Reason::OffBoard || before == Reason::WaterUnderObject) return;
    const ActionResult result = ParkEditor::PaintInStroke(grid, {g, {c, DrawPaletteIndex(grid, c)}});
    if (result.reason == Reason::UnknownPaint) {
        engine::Log::Error("No textures assign for paint[" + std::to_string(c) + "];");
    }
    PlaySplash(fxEmissionPosition, grid.GetColorByID(c));
}

// --- Painting one square ---

void PaintGrid::TryPaintTile(const IVector2& tileID, const IVector2& square,
                             const engine::Vector3& fxEmissionPosition) {
    Grid* grid = Grid::instance();
    if (!grid || !Board::OnBoard(Board::Tile(tileID)) || !Board::InTile(Board::Square(square))) return;
    Tile* tile = grid->GetTile(tileID);
    if (!tile) return;
    const int c = currentColorSelect;
    // Water never goes under an object.
    if (c == GameSettings::waterColor && tile->GetCadastreOccupation(SquareIndex(square), 0)) return;
    ShowSquarePaint(*grid, this, tileID, square, c, DrawPaletteIndex(*grid, c));
    PlaySplash(fxEmissionPosition, grid->GetColorByID(c));
}

int PaintGrid::DrawPaletteIndex(const Grid& grid, int paint) {
    if (paint < 0 || paint >= static_cast<int>(grid.textureMap.size())) return -1;
    const auto& palette = grid.textureMap[static_cast<std::size_t>(paint)].floorColor;
    return palette.empty() ? -1 : engine::Random::Range(0, static_cast<int>(palette.size()));
}

void PaintGrid::ShowSquarePaint(Grid& grid, PaintGrid* painter, const IVector2& tileID, const IVector2& square,
                                int paint, int colorIndex) {
    Tile* tile = grid.GetTile(tileID);
    if (!tile) return;
    const int i = SquareIndex(square);
    if (painter && tile->GetTextureID(i) != paint) {
        painter->RemoveFxPaint(grid.TileToWorldPosition(tileID, square), tile->GetTextureID(i), 0.0f);
    }
    // An id without a table entry (or an empty palette) goes through the
    // colourless form, which stores it and reports the missing paint.
    const bool inPalette = colorIndex >= 0;
    const bool changed =
        inPalette ? grid.PaintTile(tile, i, paint,
                                   grid.textureMap[static_cast<std::size_t>(paint)].floorColor[static_cast<std::size_t>(colorIndex)])
                  : grid.PaintTile(tile, i, paint);
    // PaintTile has already uploaded the pixel.
    if (changed && painter) painter->EmitFx(tileID, square, colorIndex, paint);
}

void PaintGrid::PlaySplash(const engine::Vector3& position, const engine::Color& color) {
    engine::ParticleSystem* splash = Fx.get();
    if (!splash) return;
    splash->transform().setPosition(position);
    splash->startColor = color;
    splash->Play();
}

// --- Ground effects ---

void PaintGrid::EmitFx(const IVector2& tileID, const IVector2& square, int color, int colorID) {
    const Grid* grid = Grid::instance();
    if (!grid || colorID < 0 || colorID >= static_cast<int>(particles.size()) ||
        colorID >= static_cast<int>(grid->textureMap.size())) {
        return;
    }
    const Tile* tile = grid->GetTile(tileID);
    // No effects under objects.
    if (!tile || tile->GetCadastreOccupation(SquareIndex(square), 0)) return;
    engine::ParticleSystem* system = particles[static_cast<std::size_t>(colorID)].get();
    if (!system) return;
    GroundFxIndex& index = MirroringIndex(colorID);
    const int key = SquareKey(Board::ToGlobal(Board::Tile(tileID), Board::Square(square)));
    const Grid::TextureMap& paint = grid->textureMap[static_cast<std::size_t>(colorID)];
    const float r = engine::Random::Range(-1.0f, 1.0f);
    // Fewer effects at the lower quality levels (a slow device).
    const float n = static_cast<float>(paint.fxDensity) * (1.0f - r * paint.fxDensityRngCoef) *
                    engine::QualitySettings::detailDensity();
    if (n <= 0.0f) return;
    const bool hasTint = color >= 0 && color < static_cast<int>(paint.fxColor.size());
    const engine::Color tint = hasTint ? paint.fxColor[static_cast<std::size_t>(color)] : engine::Color{};
    const engine::Vector3 centre = grid->TileToWorldPosition(tileID, square);
    const int count = static_cast<int>(std::ceil(n));
    for (int e = 0; e < count; ++e) {
        engine::ParticleEmitParams params;
        engine::Vector3 position = centre + engine::Vector3(engine::Random::Range(-kFxSpread, kFxSpread), 0.0f,
                                                            engine::Random::Range(-kFxSpread, kFxSpread));
        params.startColor = tint;
        params.startSize = paint.size * engine::Random::Range(1.0f - paint.sizeRngCoef, 1.0f + paint.sizeRngCoef);
        // Upright effects take the system's random start turn.
        if (paint.isLookingUp) {
            params.rotation3D = engine::Vector3(kFxLookingUpPitch, engine::Random::Range(0.0f, kFxLookingUpMaxYaw), 0.0f);
            position.y += kFxLookingUpLift;
        }
        params.position = position;
        const int before = system->particleCount();
        system->Emit(params, 1);
        if (system->particleCount() > before) index.Added(key);
    }
}

// Only the effects lying on the square around `removeAround` go: effects are
// strewn within a quarter square of their square's centre, so half a square
// each way takes all of this square's and none of its neighbours'.
void PaintGrid::RemoveFxPaint(const engine::Vector3& removeAround, int oldPaint, float /*distance*/) {
    if (oldPaint == -1) oldPaint = PaintUnder(removeAround);
    if (oldPaint < 0 || oldPaint >= static_cast<int>(particles.size())) return;
    engine::ParticleSystem* system = particles[static_cast<std::size_t>(oldPaint)].get();
    if (!system) return;
    const Grid* grid = Grid::instance();
    if (!grid) return;
    // Effects lie within a quarter square of their own square's centre, so
    // the squares around the nearest one hold every candidate.
    const IVector2 g = grid->FindCloserPositionInGridSquareSize(removeAround, false, false, true);
    std::array<int, 9> around{};
    for (int k = 0; k < 9; ++k) around[static_cast<std::size_t>(k)] = SquareKey({g.x + k % 3 - 1, g.y + k / 3 - 1});
    MirroringIndex(oldPaint).Remove(*system, around, removeAround, GameSettings::squareSize * 0.5f);
}

GroundFxIndex& PaintGrid::MirroringIndex(int paint) {
    if (_fxIndex.size() < particles.size()) {
        const int side = GameSettings::squareByLine();
        _fxIndex.resize(particles.size(), GroundFxIndex(side * side));
    }
    GroundFxIndex& index = _fxIndex[static_cast<std::size_t>(paint)];
    const engine::ParticleSystem* system = particles[static_cast<std::size_t>(paint)].get();
    const Grid* grid = Grid::instance();
    if (system && grid && !index.Mirrors(*system)) {
        index.Rebuild(*system, [grid](const engine::Vector3& position) {
            const IVector2 g = grid->FindCloserPositionInGridSquareSize(position, false, false, true);
            return SquareKey({g.x, g.y});
        });
    }
    return index;
}

int PaintGrid::PaintUnder(const engine::Vector3& position) const {
    const Grid* grid = Grid::instance();
    if (!grid) return -1;
    const IVector2 v = grid->FindCloserPositionInGridSquareSize(position, false, false, false);
    const GlobalSquare g{v.x, v.y};
    if (g.x < 0 || g.y < 0) return -1;
    const Tile* tile = grid->GetTile(Board::Vector(Board::TileOf(g)));
    return tile ? tile->GetTextureID(Board::SquareIndex(Board::SquareOf(g))) : -1;
}

} // namespace Marrowick::Wildmere
