/*
 * Ties a footprint to the tiles it covers and answers which board squares it takes up. The object
 * keeps its own list of tiles: AddTileRegister extends it during placement, and Remove walks it to
 * tell each tile that the object has left. Destruction goes through the same Remove, after the
 * delete sound. The square tests work from the current centre and size, not from that list.
 */
#include "game/board/Decoration.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/reflect/Registrar.h"
#include "game/board/BoardHooks.h"
#include "game/board/Tile.h"
#include "game/construction/DeleteObject.h"

namespace Marrowick::Wildmere {

// canBeOnWater and canBeOnDirt are also read by name in DecorationTemplate::Read, so the strings
// must stay the same in both places. The tile list and _wasPlaced are run-time state and are not
// listed.
WM_REFLECT_COMPONENT(Decoration, Cadastre, t.Field("soundOnDropSucces", &Decoration::soundOnDropSucces);
                     t.Field("soundOnDelete", &Decoration::soundOnDelete);
                     t.Field("soundOnDropFail", &Decoration::soundOnDropFail);
                     t.Field("soundOnDrag", &Decoration::soundOnDrag);
                     t.Field("checkOnlyDayOrNight", &Decoration::checkOnlyDayOrNight);
                     t.Field("canBeOnWater", &Decoration::canBeOnWater);
                     t.Field("canBeOnDirt", &Decoration::canBeOnDirt););

void Decoration::Awake() {
    sceneObject().AddComponent<DeleteObject>();
    if (checkOnlyDayOrNight) BoardHooks::DayOrNightObject(sceneObject());
    // A waking object counts as not yet placed, on no tile; placement fills the list later.
    tilesRegister.clear();
    _wasPlaced = false;
}

void Decoration::OnDestroy() {
    // Sounds for every destruction, whatever caused it. The hook skips the call in a program that
    // has set no sound handler.
    BoardHooks::PlaySound(soundOnDelete);
    Remove();
}

void Decoration::Remove() {
    // Leaving a tile never changes this list, so it can be walked directly.
    for (const engine::Ref<Tile>& tile : tilesRegister) {
        // A tile destroyed before the object reads as null and needs no notice.
        if (Tile* t = tile.get()) t->RemoveDecoration(this, false);
    }
    tilesRegister.clear();
}

bool Decoration::IsRegisterIn(const Tile* tile) const {
    return std::any_of(tilesRegister.begin(), tilesRegister.end(),
                       [tile](const engine::Ref<Tile>& t) { return t.get() == tile; });
}

void Decoration::AddTileRegister(Tile* tile) { tilesRegister.emplace_back(tile); }

bool Decoration::isInCadastre(const IVector2& g) const {
    // Without a tile there is no centre, and CenterInSquares would dereference a null pointer.
    if (!tileID) return false;
    const engine::Vector2 c = CenterInSquares();
    const float halfW = static_cast<float>(_cadastreWidth - 1) / 2.0f;
    const float halfH = static_cast<float>(_cadastreHeight - 1) / 2.0f;
    const auto gx = static_cast<float>(g.x);
    const auto gy = static_cast<float>(g.y);
    // Both edges are included. A 2 x 1 footprint centred at (4.5, 7) has halfW 0.5 and halfH 0, so
    // it covers x 4 to 5 on row 7 only.
    return c.x - halfW <= gx && gx <= c.x + halfW && c.y - halfH <= gy && gy <= c.y + halfH;
}

bool Decoration::CadastreValueAt(const IVector2& g, int level) const {
    if (level > _levelQt || !tileID) return false;
    const engine::Vector2 c = CenterInSquares();
    // The reverse of CellSquare: from a board square back to a cell. With a 2 x 1 footprint
    // centred at (4.5, 7), square (5, 7) gives 5 - 4.5 + 0.5 = column 1 and row 0, hence flag 1 on
    // level 0.
    const float localX = static_cast<float>(g.x) - c.x + static_cast<float>(_cadastreWidth - 1) / 2.0f;
    const float localY = static_cast<float>(g.y) - c.y + static_cast<float>(_cadastreHeight - 1) / 2.0f;
    // The local cell coordinates are whole numbers; rounding absorbs float error.
    const long index = std::lround(localX) + std::lround(localY) * _cadastreWidth +
                       static_cast<long>(level) * _cadastreWidth * _cadastreHeight;
    // Indices outside the flag array (level == levelQt, a square outside the
    // rectangle) read as unset instead of running off the array.
    return index >= 0 && index < static_cast<long>(cadastre.size()) && cadastre[static_cast<std::size_t>(index)];
}

} // namespace Marrowick::Wildmere
