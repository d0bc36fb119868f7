#pragma once
// Decoration: a placeable object (animal, building, decoration, plant,
// structure, vehicle) — a footprint that registers on the tiles it covers.
//
// Grid::AddSimpleDecoration places it; Remove() takes it off every tile it
// is registered on (drag start and turns call it first). Destroying the
// object plays soundOnDelete and removes it from its tiles.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/board/Cadastre.h"

namespace engine {
class SoundClip;
}

namespace Marrowick::Wildmere {

class Tile;

class Decoration : public Cadastre {
public:
    /// Tiles on which the object is registered, in order of registration.
    std::vector<engine::Ref<Tile>> tilesRegister;
    std::shared_ptr<engine::SoundClip> soundOnDropSucces;
    std::shared_ptr<engine::SoundClip> soundOnDelete;
    std::shared_ptr<engine::SoundClip> soundOnDropFail;
    std::shared_ptr<engine::SoundClip> soundOnDrag;
    /// Set once the object has been placed successfully at least once.
    bool _wasPlaced = false;
    /// The object shows only by day or only by night.
    bool checkOnlyDayOrNight = false;
    /// The object may stand on water squares.
    bool canBeOnWater = false;
    /// The object may stand on non-water squares.
    bool canBeOnDirt = true;

    /// Leaves every tile in tilesRegister (in order), then empties it.
    void Remove();
    /// True when the object is registered on `tile`.
    bool IsRegisterIn(const Tile* tile) const;
    /// Appends `tile` (no duplicate test).
    void AddTileRegister(Tile* tile);
    /// True when global square `g` lies in the footprint's rectangle.
    bool isInCadastre(const IVector2& g) const;
    /// The flag of the cell over global square `g` (inside the rectangle) at
    /// `level`; false when level > levelQt().
    bool CadastreValueAt(const IVector2& g, int level) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Marrowick::Wildmere
