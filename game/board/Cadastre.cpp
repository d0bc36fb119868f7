#include "game/board/Cadastre.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/board/GameSettings.h"

// Footprint flags are a bool array in templates: true/false (or 0/1) per cell.

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(Cadastre, engine::Behaviour, t.Field("_cadastreWidth", &Cadastre::_cadastreWidth);
                     t.Field("_cadastreHeight", &Cadastre::_cadastreHeight);
                     t.Field("_levelQt", &Cadastre::_levelQt);
                     t.Field("cadastre", &Cadastre::cadastre);
                     t.Field("squareID", &Cadastre::squareID);
                     t.Field("orientation", &Cadastre::orientation););

void Cadastre::setCadastreWidth(int value) {
    if (value > 0) _cadastreWidth = value;
}

void Cadastre::setCadastreHeight(int value) {
    if (value > 0) _cadastreHeight = value;
}

void Cadastre::setLevelQt(int value) {
    if (value > 0 && value < GameSettings::maximumHeightofCadastre) _levelQt = value;
}

bool Cadastre::CellAt(int column, int row, int level) const {
    if (column < 0 || row < 0 || level < 0 || column >= _cadastreWidth || row >= _cadastreHeight) return false;
    const auto index = static_cast<std::size_t>(column + _cadastreWidth * (row + level * _cadastreHeight));
    return index < cadastre.size() && cadastre[index];
}

engine::Vector2 Cadastre::CenterInSquares() const {
    const auto perTile = static_cast<float>(GameSettings::squaresByTileLine);
    return {perTile * static_cast<float>(tileID->x) + squareID.x, perTile * static_cast<float>(tileID->y) + squareID.y};
}

IVector2 Cadastre::CellSquare(int column, int row) const {
    const engine::Vector2 c = CenterInSquares();
    // Whole numbers when squareID carries the half of even sizes; rounding
    // absorbs float error.
    const float gx = c.x + static_cast<float>(column) - static_cast<float>(_cadastreWidth - 1) / 2.0f;
    const float gy = c.y + static_cast<float>(row) - static_cast<float>(_cadastreHeight - 1) / 2.0f;
    return {static_cast<std::int32_t>(std::lround(gx)), static_cast<std::int32_t>(std::lround(gy))};
}

void Cadastre::Rotation(int _orientation, bool moveMesh) {
    const int target = ((_orientation % 4) + 4) % 4;
    if (target == orientation) return;
    const int k = ((target - orientation) % 4 + 4) % 4;
    const int w = _cadastreWidth;
    const int h = _cadastreHeight;
    const int newWidth = k == 2 ? w : h;
    const int newHeight = k == 2 ? h : w;
    std::vector<bool> turned(static_cast<std::size_t>(w * h * _levelQt), false);
    for (int level = 0; level < _levelQt; ++level) {
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                if (!CellAt(c, r, level)) continue;
                // One quarter turn carries offset (X, Z) from the centre to (Z, -X).
                int nc = r, nr = w - 1 - c;
                if (k == 2) nc = w - 1 - c, nr = h - 1 - r;
                if (k == 3) nc = h - 1 - r, nr = c;
                turned[static_cast<std::size_t>(nc + newWidth * nr + level * w * h)] = true;
            }
        }
    }
    orientation = target;
    cadastre = std::move(turned);
    _cadastreWidth = newWidth;
    _cadastreHeight = newHeight;
    if (moveMesh) transform().setEulerAngles({0.0f, static_cast<float>((target * 90) % 360), 0.0f});
}

} // namespace Marrowick::Wildmere
