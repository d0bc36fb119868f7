#pragma once
// Tile: one of the board's 121 tiles (3 x 3 squares), a child of the board
// made by Grid. It keeps the paint id of each of its nine squares, the
// placeable objects registered on it and, per square and occupancy level,
// which object occupies it.
//
// Squares are numbered 0..8 row by row (column = index % 3, row = index / 3).
// Levels run 0..GameSettings::maximumHeightofCadastre - 1; level 0 is contact
// with the ground (it hides the square's ground effects and is what
// navigation reads), higher levels only matter for collisions.
//
// Just before its first update the tile paints its squares with the
// starting ground (paint Tile::initialColor) and strews their ground effects.
// Until then GetTextureID answers -1 (unpainted).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/board/IVector2.h"

namespace Marrowick::Wildmere {

class Decoration;

class Tile : public engine::Behaviour {
public:
    /// What lies under an object's footprint on one tile.
    enum class EOccupation : int {
        None = 0,     // the footprint covers nothing here
        Dirt = 1,     // only non-water ground
        Water = 2,    // only water
        Building = 3, // a covered square is already taken at that level
        Mixed = 4,    // water and other ground
    };

    Tile();

    /// Paint id every square starts with.
    static inline int initialColor = 0;

    /// The tile's coordinates (0..10 each), set by Grid when the tile is made.
    IVector2 position;
    /// Paint id per square; -1 until the first update.
    std::vector<int> _textureID;
    /// Objects registered on this tile, no duplicates, in order of registration.
    std::vector<engine::Ref<Decoration>> decoration;
    /// cadastre[level][square]: the object occupying that square at that level, or null.
    std::vector<std::vector<engine::Ref<Decoration>>> cadastre;

    // --- Paint ---
    /// The square's paint id; -1 for an index outside 0..8 or an unpainted square.
    int GetTextureID(int square) const;
    /// Stores the id for square 0..8 (other indices are ignored).
    void SetTexture(int square, int id);

    // --- Registered objects ---
    int decorationQuantity() const { return static_cast<int>(decoration.size()); }
    /// The i-th registered object (null when i is out of range or it is gone).
    Decoration* GetDecoration(int i) const;
    /// Appends `obj` unless it is already registered.
    void AddDecoration(Decoration* obj);
    /// Claims this tile's squares covered by `obj`'s footprint flags at each of
    /// its levels; on a collision undoes this tile's claims and returns false.
    /// On success registers obj and this tile with each other.
    bool SetDecorationInCadastre(Decoration* obj);
    /// Clears every square, at every level, held by `cad`, and strews the
    /// ground effects again on each level-0 square it freed.
    void UpdateCadastreRemove(const Decoration* cad);
    /// Ground kind under `obj`'s covered cells on this tile.
    EOccupation GetCadastrePaint(const Decoration* obj) const;
    /// As GetCadastrePaint, but Building as soon as a covered cell is already taken.
    EOccupation GetCadastreOccupation(const Decoration* obj) const;
    /// True when `square` (0..8) is taken at `height` (0..maximumHeightofCadastre - 1);
    /// false for indices outside those ranges.
    bool GetCadastreOccupation(int square, int height) const;
    /// Takes the object at `index` of the list off this tile; with
    /// `propagation` it also leaves every other tile and its scene object is destroyed.
    void RemoveDecoration(int index, bool propagation);
    /// As above for `obj`'s position in the list; nothing when it is not registered.
    void RemoveDecoration(Decoration* obj, bool propagation);
    /// Removes every registered object with propagation (each is destroyed).
    void CleanAll();

protected:
    void Start() override;

private:
    enum class Walk { Paint, Occupation };
    /// The ground-kind walk shared by GetCadastrePaint and GetCadastreOccupation.
    EOccupation WalkCadastre(const Decoration* obj, Walk walk) const;
    void PaintStartingGround();
};

} // namespace Marrowick::Wildmere
