/*
 * Holds an object's footprint as loose fields and leaves the cell arithmetic to Footprint.h, so
 * that the component and the plain value agree. Queries pass the current fields straight on; a
 * turn goes through a temporary Footprint whose result is written back. Board squares depend on
 * tileID and squareID, which the placing code has to set first.
 */
#include "game/board/Cadastre.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/board/GameSettings.h"

// Footprint flags are a bool array in templates: true/false (or 0/1) per cell.

namespace Marrowick::Wildmere {

// DecorationTemplate::Read looks up the size, level and flag fields by these same strings, so a
// renamed field must change there too.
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

Footprint Cadastre::footprint() const { return {_cadastreWidth, _cadastreHeight, _levelQt, cadastre}; }

bool Cadastre::CellAt(int column, int row, int level) const {
    return FootprintFlag(cadastre, _cadastreWidth, _cadastreHeight, column, row, level);
}

engine::Vector2 Cadastre::CenterInSquares() const {
    return Board::CentreInSquares(Board::Tile(*tileID), squareID);
}

IVector2 Cadastre::CellSquare(int column, int row) const {
    const GlobalSquare g = FootprintCellSquare(_cadastreWidth, _cadastreHeight, CenterInSquares(), column, row);
    return {g.x, g.y};
}

void Cadastre::Rotation(int _orientation, bool moveMesh) {
    const int target = QuarterTurns(_orientation);
    if (target == orientation) return;
    // Computed before orientation is overwritten, because the turn is the difference between the
    // two. The difference may be negative: from 3 to 0 gives -3, which Turned takes as one quarter
    // turn.
    Footprint turned = footprint().Turned(target - orientation);
    orientation = target;
    cadastre = std::move(turned.flags);
    _cadastreWidth = turned.width;
    _cadastreHeight = turned.height;
    // Replaces the whole rotation, so a tilt about the other two axes is lost. tileID and squareID
    // are not touched by a turn.
    if (moveMesh) transform().setEulerAngles({0.0f, static_cast<float>((target * 90) % 360), 0.0f});
}

} // namespace Marrowick::Wildmere
