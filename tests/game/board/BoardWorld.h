#pragma once
// BoardWorld: a running engine holding one board (layer "Grid" named, eight
// paints with one distinct colour each, paint 7 water), stepped once so the
// tiles have painted their starting ground. Shared by the board tests.
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/board/Decoration.h"
#include "game/board/GameMode.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/construction/ParkEditor.h"
#include "tests/support/TestWorld.h"

namespace board_test {

inline constexpr int kGridLayer = 8;
inline constexpr int kPaintCount = 8;

/// The one colour of paint `id`'s palette.
inline engine::Color PaintColor(int id) {
    return {static_cast<float>(id) / 8.0f, 0.5f, 1.0f - static_cast<float>(id) / 8.0f, 1.0f};
}

struct BoardWorld {
    engine::testing::TestWorld world;
    Marrowick::Wildmere::Grid* grid = nullptr;

    /// `beforeBoard` (optional) makes scene objects that must exist before the board.
    explicit BoardWorld(bool stepFirstFrame = true, void (*beforeBoard)() = nullptr) {
        if (beforeBoard) beforeBoard();
        Marrowick::Wildmere::GameMode::instance().ChangeState(Marrowick::Wildmere::GameMode::States::PlayMode);
        engine::LayerMask::SetLayerName(kGridLayer, "Grid");
        auto* board = engine::SceneObject::Create("Grid");
        board->layer = kGridLayer;
        grid = board->AddComponent<Marrowick::Wildmere::Grid>();
        for (int id = 0; id < kPaintCount; ++id) {
            Marrowick::Wildmere::Grid::TextureMap paint;
            paint.floorColor = {PaintColor(id)};
            paint.fxColor = {PaintColor(id)};
            grid->textureMap.push_back(paint);
        }
        if (stepFirstFrame) world.Step(1);
    }

    Marrowick::Wildmere::Tile& tile(int x, int y) const { return *grid->GetTile(x, y); }

    /// Paints global square (gx, gy) with `paint` in the tile's records only.
    void SetPaint(int gx, int gy, int paint) const {
        tile(gx / 3, gy / 3).SetTexture(gx % 3 + 3 * (gy % 3), paint);
    }

    /// Paints global square (gx, gy) with `paint` through the park (a paint
    /// action: model, tile, pixel).
    void Paint(int gx, int gy, int paint) const {
        Marrowick::Wildmere::ParkEditor::Do(*grid, Marrowick::Wildmere::PaintAction{{{{gx, gy}, {paint, 0}}}});
    }

    /// A new unplaced object with a w x h x levels footprint whose flags are
    /// `flags` (all set when empty), centred on tile `tile`, square `square`.
    Marrowick::Wildmere::Decoration* MakeObject(int w, int h, int levels, std::vector<bool> flags,
                                                Marrowick::Wildmere::IVector2 tileID, engine::Vector2 square,
                                                const char* name = "Object") const {
        auto* object = engine::SceneObject::Create(name);
        auto* d = object->AddComponent<Marrowick::Wildmere::Decoration>();
        d->_cadastreWidth = w;
        d->_cadastreHeight = h;
        d->_levelQt = levels;
        d->cadastre = flags.empty() ? std::vector<bool>(static_cast<std::size_t>(w * h * levels), true) : flags;
        d->tileID = Marrowick::Wildmere::IVector2::Make(tileID.x, tileID.y);
        d->squareID = square;
        return d;
    }
};

} // namespace board_test
