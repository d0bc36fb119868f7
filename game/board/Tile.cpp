/*
 * Keeps one tile's share of the board: a paint id per square, the decorations registered on it,
 * and the cadastre, a table by level and square of the decoration holding each cell. Start paints
 * the first ground, and SetDecorationInCadastre then claims cells and registers an object, which
 * RemoveDecoration undoes. Ground effects follow the lowest level: claiming a square there clears
 * them and freeing it strews them again. Grid and PaintGrid are reached through their instances,
 * and effects are skipped when there is no PaintGrid.
 */
#include "game/board/Tile.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/Decoration.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/construction/PaintGrid.h"

namespace Marrowick::Wildmere {

WM_REFLECT_ENUM(Tile::EOccupation, {{"None", Tile::EOccupation::None},
                                    {"Dirt", Tile::EOccupation::Dirt},
                                    {"Water", Tile::EOccupation::Water},
                                    {"Building", Tile::EOccupation::Building},
                                    {"Mixed", Tile::EOccupation::Mixed}});

WM_REFLECT_COMPONENT(Tile, engine::Behaviour);

namespace {
IVector2 SquareOf(int index) { return Board::Vector(Board::SquareAt(index)); }

GlobalSquare GlobalOf(const IVector2& tile, int index) {
    return Board::ToGlobal(Board::Tile(tile), Board::SquareAt(index));
}

} // namespace

// The arrays exist from the start (not only from the first update) so that
// occupancy queries made before it, e.g. by placement in the same frame the
// board is built, answer "free" instead of failing.
Tile::Tile()
    : _textureID(static_cast<std::size_t>(GameSettings::squaresByTile()), -1),
      cadastre(static_cast<std::size_t>(GameSettings::maximumHeightofCadastre),
               std::vector<engine::Ref<Decoration>>(static_cast<std::size_t>(GameSettings::squaresByTile()))) {}

void Tile::Start() { PaintStartingGround(); }

// The park begins with the ground the tiles draw here: each square's colour
// is laid into the park model as it is drawn.
void Tile::PaintStartingGround() {
    Grid* grid = Grid::instance();
    if (!grid) return;
    PaintGrid* painter = PaintGrid::instance();
    for (int i = 0; i < static_cast<int>(_textureID.size()); ++i) {
        // Clearing the id first matters because Grid::PaintTile refuses a square that already has
        // the requested paint.
        SetTexture(i, -1);
        // One draw serves the park model, the texture pixel and the effects, so all three agree on
        // the square's colour.
        const int k = PaintGrid::DrawPaletteIndex(*grid, initialColor);
        grid->park().LayStartingGround(GlobalOf(position, i), {initialColor, k});
        if (k < 0) {
            grid->PaintTile(this, i, initialColor); // no palette: PaintTile reports a missing paint
        } else {
            grid->PaintTile(this, i, initialColor,
                            grid->textureMap[static_cast<std::size_t>(initialColor)].floorColor[static_cast<std::size_t>(k)]);
            if (painter) painter->EmitFx(position, SquareOf(i), k, initialColor);
        }
        // Stores the id whatever PaintTile returned, so the tile matches the paint just laid into
        // the model.
        SetTexture(i, initialColor);
    }
    // Pixel changes are uploaded once for the whole tile rather than after each square.
    grid->ApplyTexture();
}

// --- Paint ---

int Tile::GetTextureID(int square) const {
    // An index off the tile reads as -1, the same value as a square not yet painted.
    if (square < 0 || square >= static_cast<int>(_textureID.size())) return -1;
    return _textureID[static_cast<std::size_t>(square)];
}

void Tile::SetTexture(int square, int id) {
    if (square < 0 || square >= static_cast<int>(_textureID.size())) return;
    _textureID[static_cast<std::size_t>(square)] = id;
}

// --- Registered objects ---

Decoration* Tile::GetDecoration(int i) const {
    if (i < 0 || i >= decorationQuantity()) return nullptr;
    return decoration[static_cast<std::size_t>(i)].get();
}

void Tile::AddDecoration(Decoration* obj) {
    // Keeps at most one entry per object, so removing by pointer needs to find only the first
    // match.
    if (!obj || std::find(decoration.begin(), decoration.end(), obj) != decoration.end()) return;
    decoration.emplace_back(obj);
}

bool Tile::SetDecorationInCadastre(Decoration* obj) {
    // Without a tileID the object has no place on the board, so nothing is claimed or registered.
    if (!obj || !obj->tileID) return false;
    PaintGrid* painter = PaintGrid::instance();
    const float s = GameSettings::squareSize;
    for (int i = 0; i < static_cast<int>(_textureID.size()); ++i) {
        const IVector2 square = SquareOf(i);
        const IVector2 g = Board::Vector(GlobalOf(position, i));
        if (!obj->isInCadastre(g)) continue;
        for (int level = 0; level < obj->levelQt(); ++level) {
            if (!obj->CadastreValueAt(g, level)) continue;
            auto& cell = cadastre[static_cast<std::size_t>(level)][static_cast<std::size_t>(i)];
            if (cell) {
                // Releases the cells this call has already claimed, so a refusal leaves none of
                // them held on this tile. The object is not yet in the list at this point; claims
                // made on other tiles are left to the caller.
                UpdateCadastreRemove(obj);
                return false;
            }
            cell = obj;
            if (level == 0 && painter) {
                // -1: the square's first row/column sits one square from the tile's centre.
                const engine::Vector3 centre =
                    transform().position() +
                    engine::Vector3{-1.0f + static_cast<float>(square.x) * s, 0.0f,
                                    -1.0f + static_cast<float>(square.y) * s};
                // Effects lie on the ground, so only a claim at level 0 clears them; a cell
                // flagged only higher up leaves them in place.
                painter->RemoveFxPaint(centre, GetTextureID(i), s);
            }
        }
    }
    // The link is made in both directions, and also when none of the object's flagged cells falls
    // on this tile.
    obj->AddTileRegister(this);
    AddDecoration(obj);
    return true;
}

// Frees every cell of this tile that `cad` holds but leaves its entry in the decoration list,
// which RemoveDecoration erases separately.
void Tile::UpdateCadastreRemove(const Decoration* cad) {
    if (!cad) return;
    Grid* grid = Grid::instance();
    PaintGrid* painter = PaintGrid::instance();
    for (std::size_t level = 0; level < cadastre.size(); ++level) {
        for (int i = 0; i < static_cast<int>(cadastre[level].size()); ++i) {
            auto& cell = cadastre[level][static_cast<std::size_t>(i)];
            if (cell.get() != cad) continue;
            cell.reset();
            if (level != 0 || !grid || !painter) continue;
            const int paint = GetTextureID(i);
            // The square keeps its paint while covered, so the new effects match the ground, with
            // a freshly drawn palette index. A paint without a palette gets none.
            const int k = PaintGrid::DrawPaletteIndex(*grid, paint);
            if (k >= 0) painter->EmitFx(position, SquareOf(i), k, paint);
        }
    }
}

Tile::EOccupation Tile::GetCadastrePaint(const Decoration* obj) const { return WalkCadastre(obj, Walk::Paint); }

Tile::EOccupation Tile::GetCadastreOccupation(const Decoration* obj) const {
    return WalkCadastre(obj, Walk::Occupation);
}

// Folds the paint under the object's flagged cells into one answer: ground, ground, water goes
// Dirt, Dirt, Mixed and stops there. None means that no flagged cell lies on this tile. The
// Occupation walk also stops with Building at a taken cell, whoever holds it, the object itself
// included.
Tile::EOccupation Tile::WalkCadastre(const Decoration* obj, Walk walk) const {
    EOccupation result = EOccupation::None;
    if (!obj || !obj->tileID) return result;
    for (int i = 0; i < static_cast<int>(_textureID.size()); ++i) {
        const IVector2 g = Board::Vector(GlobalOf(position, i));
        if (!obj->isInCadastre(g)) continue;
        for (int level = 0; level < obj->levelQt(); ++level) {
            if (!obj->CadastreValueAt(g, level)) continue;
            if (walk == Walk::Occupation && GetCadastreOccupation(i, level)) return EOccupation::Building;
            const bool water = GetTextureID(i) == GameSettings::waterColor;
            if (water) {
                if (result == EOccupation::Dirt) return EOccupation::Mixed;
                result = EOccupation::Water;
            } else {
                if (result == EOccupation::Water) return EOccupation::Mixed;
                result = EOccupation::Dirt;
            }
        }
    }
    return result;
}

bool Tile::GetCadastreOccupation(int square, int height) const {
    // Cells outside the table count as free, so a level above the kept ones never reports an
    // occupant.
    if (height < 0 || height >= static_cast<int>(cadastre.size())) return false;
    const auto& level = cadastre[static_cast<std::size_t>(height)];
    if (square < 0 || square >= static_cast<int>(level.size())) return false;
    return static_cast<bool>(level[static_cast<std::size_t>(square)]);
}

void Tile::RemoveDecoration(int index, bool propagation) {
    if (index < 0 || index >= decorationQuantity()) return;
    // The pointer is taken before the erase, which destroys the list's reference to the object.
    Decoration* obj = decoration[static_cast<std::size_t>(index)].get();
    UpdateCadastreRemove(obj);
    decoration.erase(decoration.begin() + index);
    // The entry is already gone here, so if Remove calls back into this tile for the same object,
    // the search finds nothing. Without propagation the object lives on and only this tile forgets
    // it.
    if (propagation && obj) {
        obj->Remove();
        engine::Object::Destroy(&obj->sceneObject());
    }
}

void Tile::RemoveDecoration(Decoration* obj, bool propagation) {
    if (!obj) return;
    const auto it = std::find(decoration.begin(), decoration.end(), obj);
    if (it != decoration.end()) RemoveDecoration(static_cast<int>(it - decoration.begin()), propagation);
}

// Destroys the registered objects as well. Each pass erases the first entry even when its
// reference is null, so the list keeps shrinking.
void Tile::CleanAll() {
    while (!decoration.empty()) RemoveDecoration(0, true);
}

} // namespace Marrowick::Wildmere
