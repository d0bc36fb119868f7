#pragma once
// BoardSceneCheck: checks a freshly loaded scene's board against what the
// game needs of it, so a broken scene file is reported by name at start
// instead of misbehaving later: the board's paint table (Grid::textureMap)
// must hold the starting ground (Tile::initialColor, 0) and water
// (GameSettings::waterColor, 7). The error reads
//   "<file>: Grid.textureMap needs entries 0 (ground) and 7 (water)"
// and the scene runs on (missing paints are then reported by the painting
// code as they are used).
//
// Usual order: Install() once the program's engine exists, before the start
// scene loads; every later scene load is checked.
#include <string>

namespace Marrowick::Wildmere {

class Grid;

class BoardSceneCheck {
public:
    /// Checks every scene loaded from now on (a scene-loaded listener of the running engine).
    static void Install();
    /// Checks `grid`, naming `source` (a file, or a scene) in the error; true when it passes.
    static bool Check(const Grid& grid, const std::string& source);
    /// The scene file of scene `name` when there is one, else "scene '<name>'".
    static std::string SourceOf(const std::string& sceneName);
};

} // namespace Marrowick::Wildmere
