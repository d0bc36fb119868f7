#pragma once
// GameSettings: the board's dimensions and units. Every board subsystem reads
// these instead of hard numbers. Sizes are in world units (one square is one
// unit by default); counts are squares or tiles.
#include <memory>
#include <string>

namespace Marrowick::Wildmere {

class GameSettings {
public:
    /// The playable characters.
    enum class ECharacters { Tobble = 0, Cochon = 1, Lapin = 2, Renard = 3, Ecureil = 4 };

    static inline float squareSize = 1.0f;
    static inline int squaresByTileLine = 3;
    static inline int tileByLine = 11;
    /// Stacked occupancy levels kept per square.
    static inline int maximumHeightofCadastre = 3;
    /// Edge, in cells, of the square colour matrices the painter turns.
    static inline int texureSize = 32;
    /// The paint id that means water.
    static inline int waterColor = 7;
    static inline std::string MapPath = "/document/";

    // Derived on every read.
    static float tileSize() { return squareSize * static_cast<float>(squaresByTileLine); }
    static float boardGameLineSize() { return tileSize() * static_cast<float>(tileByLine); }
    static int squaresByTile() { return squaresByTileLine * squaresByTileLine; }
    static int squareByLine() { return squaresByTileLine * tileByLine; }

    /// The shared instance, made on first use and kept for the Engine's life.
    static GameSettings& instance();

    bool isNewGame = false;
    std::string levelName;
};

} // namespace Marrowick::Wildmere
