#include "game/levels/LoadDefaultScene.h"

#include <ctime>

#include "engine/reflect/Registrar.h"
#include "engine/routine/Waits.h"
#include "game/board/GameMode.h"
#include "game/levels/SaveLoad.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(LoadDefaultScene, engine::Behaviour, t.Field("sceneName", &LoadDefaultScene::sceneName););

void LoadDefaultScene::Start() { StartRoutine(LoadNextFrame(this)); }

engine::Routine LoadDefaultScene::LoadNextFrame(LoadDefaultScene* self) {
    co_await engine::NextFrame{};
    if (loadStaticLevel) {
        SaveLoad::OnLoad(fileName, true);
    } else if (loadStaticLevelNew) {
        SaveLoad::OnLoad(levelName, false);
    } else if (!self->sceneName.empty()) {
        SaveLoad::OnLoad(self->sceneName, false);
    }
    self->_loaded = true;
}

void LoadDefaultScene::OnDisable() {
    // Only once the park has been loaded: saving before would overwrite it
    // with the empty board.
    if (_loaded) SaveIfEditing();
}

bool LoadDefaultScene::SaveIfEditing() {
    if (!PlayerParkOpen() || GameMode::instance().currentState() == GameMode::States::PlayMode) return false;
    return SaveLoad::OnSave(fileName, false);
}

std::string LoadDefaultScene::NewLevelName() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char name[16];
    std::strftime(name, sizeof name, "%m%d%y%H%M%S", &utc);
    return name;
}

} // namespace Marrowick::Wildmere
