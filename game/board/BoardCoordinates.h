#pragma once
// Board coordinates as values, and every conversion between them.
//
// - TileCoord: a tile, 0..10 on each axis (x along world +x, y along +z).
// - SquareCoord: a square inside its tile, column and row 0..2.
// - GlobalSquare: a square of the whole board, 0..32 on each axis:
//   3 x tile + (column, row). The paint texture has one pixel per global square.
// - Square index: 0..8 inside a tile, row by row (column = index % 3, row = index / 3).
// - NodeId: a square's node in the navigation graph, global x * 33 + global y.
// - SquareKey: a square's slot in board-wide arrays, global x + 33 * global y.
//
// The sizes come from GameSettings (3 squares a tile, 11 tiles a side by
// default). Conversions do not range-check unless their name says so;
// OnBoard / InTile tell whether a value lies on the board.
#include "engine/core/Math.h"
#include "game/board/GameSettings.h"
#include "game/board/IVector2.h"

namespace Marrowick::Wildmere {

struct TileCoord {
    int x = 0;
    int y = 0;
    friend bool operator==(const TileCoord&, const TileCoord&) = default;
};

struct SquareCoord {
    int x = 0;
    int y = 0;
    friend bool operator==(const SquareCoord&, const SquareCoord&) = default;
};

struct GlobalSquare {
    int x = 0;
    int y = 0;
    friend bool operator==(const GlobalSquare&, const GlobalSquare&) = default;
};

struct NodeId {
    int value = -1;
    friend bool operator==(const NodeId&, const NodeId&) = default;
};

namespace Board {

inline int SquaresPerTile() { return GameSettings::squaresByTileLine; }
inline int TilesPerSide() { return GameSettings::tileByLine; }
inline int SquaresPerSide() { return GameSettings::squareByLine(); }
/// Number of squares of the whole board (33 x 33).
inline int SquareCount() { return SquaresPerSide() * SquaresPerSide(); }

inline TileCoord Tile(const IVector2& v) { return {v.x, v.y}; }
inline SquareCoord Square(const IVector2& v) { return {v.x, v.y}; }
inline IVector2 Vector(const TileCoord& t) { return {t.x, t.y}; }
inline IVector2 Vector(const SquareCoord& s) { return {s.x, s.y}; }
inline IVector2 Vector(const GlobalSquare& g) { return {g.x, g.y}; }

inline GlobalSquare ToGlobal(const TileCoord& tile, const SquareCoord& square) {
    return {SquaresPerTile() * tile.x + square.x, SquaresPerTile() * tile.y + square.y};
}
/// An object's centre in global square units, from its tile and its centre
/// inside the tile (square units, 0..2 each).
inline engine::Vector2 CentreInSquares(const TileCoord& tile, const engine::Vector2& square) {
    const GlobalSquare corner = ToGlobal(tile, {0, 0});
    return {static_cast<float>(corner.x) + square.x, static_cast<float>(corner.y) + square.y};
}
/// The tile holding `g` (floor division, so squares left of the board give negative tiles).
inline TileCoord TileOf(const GlobalSquare& g) {
    const int n = SquaresPerTile();
    return {(g.x >= 0 ? g.x : g.x - n + 1) / n, (g.y >= 0 ? g.y : g.y - n + 1) / n};
}
/// `g`'s column and row inside TileOf(g), each 0..2.
inline SquareCoord SquareOf(const GlobalSquare& g) {
    const TileCoord t = TileOf(g);
    return {g.x - SquaresPerTile() * t.x, g.y - SquaresPerTile() * t.y};
}

inline int SquareIndex(const SquareCoord& square) { return square.x + SquaresPerTile() * square.y; }
inline SquareCoord SquareAt(int index) { return {index % SquaresPerTile(), index / SquaresPerTile()}; }

/// Position of tile (x, y) in Grid's tile list: x * 11 + y.
inline int TileIndex(const TileCoord& tile) { return tile.x * TilesPerSide() + tile.y; }
inline int SquareKey(const GlobalSquare& g) { return g.x + SquaresPerSide() * g.y; }
inline GlobalSquare SquareFromKey(int key) { return {key % SquaresPerSide(), key / SquaresPerSide()}; }
inline NodeId NodeOf(const GlobalSquare& g) { return {g.x * SquaresPerSide() + g.y}; }

inline bool OnBoard(const TileCoord& t) { return t.x >= 0 && t.y >= 0 && t.x < TilesPerSide() && t.y < TilesPerSide(); }
inline bool InTile(const SquareCoord& s) {
    return s.x >= 0 && s.y >= 0 && s.x < SquaresPerTile() && s.y < SquaresPerTile();
}
inline bool OnBoard(const GlobalSquare& g) {
    return g.x >= 0 && g.y >= 0 && g.x < SquaresPerSide() && g.y < SquaresPerSide();
}

} // namespace Board

} // namespace Marrowick::Wildmere
