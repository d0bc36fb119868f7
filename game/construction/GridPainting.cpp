// The board's painting operations: writing one square of the paint texture
// and turning square colour matrices. They belong to Grid but live beside
// the brush that drives them.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"

namespace Marrowick::Wildmere {

namespace {
// A colour of the paint's palette, drawn uniformly; white when the paint has
// no palette (an id outside the table is reported by PaintTile itself).
engine::Color DrawFloorColor(const std::vector<Grid::TextureMap>& textureMap, int paintID) {
    if (paintID < 0 || paintID >= static_cast<int>(textureMap.size())) return {};
    const std::vector<engine::Color>& palette = textureMap[static_cast<std::size_t>(paintID)].floorColor;
    if (palette.empty()) return {};
    return palette[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(palette.size())))];
}

// The matrices are n x n colours, row by row, n = GameSettings::texureSize.
// `source(i, j)` gives the index read for result cell (i, j).
template <class Source>
std::vector<engine::Color> TurnMatrix(const std::vector<engine::Color>& matrix, const char* operation, Source source) {
    const int n = GameSettings::texureSize;
    if (n <= 0 || matrix.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        engine::Log::Error(std::string(operation) + ": expected " + std::to_string(n) + " x " + std::to_string(n) +
                           " colours, got " + std::to_string(matrix.size()) + "; left unchanged.");
        return matrix;
    }
    std::vector<engine::Color> result(matrix.size());
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) result[static_cast<std::size_t>(i * n + j)] = matrix[source(n, i, j)];
    }
    return result;
}
} // namespace

bool Grid::PaintTile(Tile* tile, int squareID, int paintID, const engine::Color& color) {
    // A square index outside the tile would write a pixel of a neighbouring tile.
    if (!tile || squareID < 0 || squareID >= GameSettings::squaresByTile()) return false;
    if (tile->GetTextureID(squareID) == paintID) return false;
    tile->SetTexture(squareID, paintID);
    if (paintID < 0 || paintID >= static_cast<int>(textureMap.size())) {
        engine::Log::Error("No textures assign for paint[" + std::to_string(paintID) + "];");
        return false;
    }
    const int n = GameSettings::squaresByTileLine;
    _paintTexture->SetPixel(n * tile->position.x + squareID % n, n * tile->position.y + squareID / n,
                            PaintTexel(color, paintID));
    _paintTexture->Apply();
    if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && renderer->sharedMaterial()) {
        renderer->sharedMaterial()->setMainTexture(_paintTexture);
    }
    return true;
}

bool Grid::PaintTile(const IVector2& tile, int squareID, int paintID, const engine::Color& color) {
    return PaintTile(GetTile(tile), squareID, paintID, color);
}

bool Grid::PaintTile(Tile* tile, int squareID, int paintID) {
    return PaintTile(tile, squareID, paintID, DrawFloorColor(textureMap, paintID));
}

bool Grid::PaintTile(const IVector2& tile, int squareID, int paintID) {
    return PaintTile(GetTile(tile), squareID, paintID);
}

std::vector<engine::Color> Grid::RotateMatrix(const std::vector<engine::Color>& matrix) {
    return TurnMatrix(matrix, "RotateMatrix", [](int n, int i, int j) {
        return static_cast<std::size_t>((n - 1 - j) * n + i);
    });
}

std::vector<engine::Color> Grid::MirrorMatrix(const std::vector<engine::Color>& matrix) {
    return TurnMatrix(matrix, "MirrorMatrix", [](int n, int i, int j) {
        return static_cast<std::size_t>((n - 1 - i) * n + (n - 1 - j));
    });
}

} // namespace Marrowick::Wildmere
