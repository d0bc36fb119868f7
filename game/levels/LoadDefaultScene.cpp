/*
 * A routine polls BoardReady, picks one source from the static choice, hands it to LevelFiles and
 * then sets _loaded. Both automatic saves wait for that flag. SaveIfEditing itself does not look
 * at it, so a direct caller has to know that the park is in place.
 */
#include "game/levels/LoadDefaultScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"
#include "game/board/GameMode.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/board/Tile.h"
#include "game/levels/LevelFiles.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(LoadDefaultScene, engine::Behaviour, t.Field("sceneName", &LoadDefaultScene::sceneName););

// Square 0 stands for its whole tile: a negative id there means the tile has no paint yet. A scene
// without a Grid counts as ready, otherwise the routine would wait forever.
bool LoadDefaultScene::BoardReady() {
    if (!engine::SceneManager::GetActiveScene().isLoaded()) return false;
    const Grid* grid = Grid::instance();
    if (!grid) return true;
    for (int x = 0; x < GameSettings::tileByLine; ++x) {
        for (int y = 0; y < GameSettings::tileByLine; ++y) {
            const Tile* tile = grid->GetTile(x, y);
            if (!tile || tile->GetTextureID(0) < 0) return false;
        }
    }
    return true;
}

void LoadDefaultScene::ResetChoice() {
    levelName.clear();
    fileName.clear();
    loadStaticLevel = false;
    loadStaticLevelNew = false;
}

void LoadDefaultScene::Start() { StartRoutine(LoadWhenReady(this)); }

engine::Routine LoadDefaultScene::LoadWhenReady(engine::Ref<LoadDefaultScene> self) {
    co_await engine::Until{&LoadDefaultScene::BoardReady};
    co_await engine::NextFrame{};
    // The order decides when both flags are set: the saved park wins over the new one. A new park
    // is read from levelName, while SaveIfEditing writes to fileName, so the template keeps its
    // contents.
    if (loadStaticLevel) LevelFiles::Load(fileName, true);
    else if (loadStaticLevelNew) LevelFiles::Load(levelName, false);
    else if (!self->sceneName.empty()) LevelFiles::Load(self->sceneName, false);
    else LevelFiles::OpenCurtain(); // nothing chosen: the scene's empty board
    if (LoadDefaultScene* loader = self.get()) loader->_loaded = true;
}

void LoadDefaultScene::OnDisable() {
    // Only once the park has been loaded: saving before would overwrite it
    // with the empty board.
    if (_loaded) SaveIfEditing();
}

void LoadDefaultScene::OnApplicationPause() {
    if (_loaded) SaveIfEditing();
}

bool LoadDefaultScene::SaveIfEditing() {
    if (!PlayerParkOpen() || GameMode::instance().currentState() == GameMode::States::PlayMode) return false;
    return LevelFiles::Save(fileName);
}

} // namespace Marrowick::Wildmere
