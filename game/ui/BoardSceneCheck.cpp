/*
 * Hooks scene loading so that a loaded scene with a board has the size of its paint table compared
 * with the highest index the game needs, and a shortfall is logged under the scene's file or name.
 */
#include "game/ui/BoardSceneCheck.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/assets/SceneFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"

namespace Marrowick::Wildmere {

void BoardSceneCheck::Install() {
    engine::SceneManager::AddSceneLoaded([](engine::Scene& scene) {
        // The board publishes itself when created, so a scene with a board has it by now.
        if (const Grid* grid = Grid::instance()) Check(*grid, SourceOf(scene.name()));
    });
}

bool BoardSceneCheck::Check(const Grid& grid, const std::string& source) {
    // The larger index decides: with 0 and 7 the table must hold at least 8 entries, so 7 entries
    // fail.
    const int needed = std::max(Tile::initialColor, GameSettings::waterColor);
    if (static_cast<int>(grid.textureMap.size()) > needed) return true;
    engine::Log::Error(source + ": Grid.textureMap needs entries " + std::to_string(Tile::initialColor) +
                       " (ground) and " + std::to_string(GameSettings::waterColor) + " (water)");
    return false;
}

std::string BoardSceneCheck::SourceOf(const std::string& sceneName) {
    const std::filesystem::path file = engine::SceneFiles::folder() / (sceneName + ".json");
    // With the error code a failed lookup does not throw; it counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file.string() : "scene '" + sceneName + "'";
}

} // namespace Marrowick::Wildmere
