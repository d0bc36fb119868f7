/*
 * Each frame the object's world position is turned into a tile and a square within it, then into a
 * global square whose surroundings are tested for water. The result is compared with what the
 * particle system is doing, so Play and Stop are called only on a change.
 */
#include "game/camera/WaterFx.h"

#include "engine/assets/Instantiate.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/GameSettings.h"
#include "game/board/BoardCoordinates.h"
#include "game/board/Grid.h"
#include "game/board/IVector2.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(WaterFx, GameState, t.Field("Fxs", &WaterFx::Fxs); t.Field("isFxPrefab", &WaterFx::isFxPrefab););

bool WaterFx::IsWaterOrOut(const IVector2& pos) {
    const Grid* grid = Grid::instance();
    const GlobalSquare g{pos.x, pos.y};
    // The board test must stay before PaintAt, so that paint is looked up only for squares on the
    // board.
    return grid && Board::OnBoard(g) && grid->park().PaintAt(g).paint == GameSettings::waterColor;
}

bool WaterFx::IsOpenWater(const IVector2& pos) {
    // The centre is tested as well. For a square at x = 0 the first one tested has x = -1, which
    // is off the board, so the answer is false.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (!IsWaterOrOut(IVector2(pos.x + dx, pos.y + dy))) return false;
        }
    }
    return true;
}

void WaterFx::Start() {
    if (engine::SceneObject* source = Fxs.get()) {
        engine::SceneObject* holder = isFxPrefab ? engine::Instantiate(*source, &transform()) : source;
        fxObj = holder->GetComponentInChildren<engine::ParticleSystem>(true);
    }
    SetState(GameMode::States::PlayMode);
    GameState::Start();
}

void WaterFx::Update() {
    engine::ParticleSystem* effect = fxObj.get();
    const Grid* grid = Grid::instance();
    if (!effect || !grid) return;
    IVector2 tile, square;
    const bool open = grid->TilePosition(transform().position(), tile, square) &&
                      IsOpenWater(Board::Vector(Board::ToGlobal(Board::Tile(tile), Board::Square(square))));
    if (open && !effect->isPlaying()) effect->Play(true);
    else if (!open && effect->isPlaying()) effect->Stop(true);
}

} // namespace Marrowick::Wildmere
