#include "game/levels/SlotManager.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace Marrowick::Wildmere {

std::string SlotManager::pathMain() { return engine::Application::persistentDataPath() + "/SaveVeldra/"; }

std::string SlotManager::pathThumb() { return engine::Application::persistentDataPath() + "/SaveVeldra/Thumb"; }

std::string SlotManager::pathMap() { return engine::Application::persistentDataPath() + "/SaveVeldra/Map"; }

std::string SlotManager::NewLevelPath(const std::string& levelName) { return pathMap() + "/" + levelName + ".xml"; }

bool SlotManager::PreparreSaveDirectory() {
    return engine::Files::CreateDirectory(pathMain()) && engine::Files::CreateDirectory(pathThumb()) &&
           engine::Files::CreateDirectory(pathMap());
}

bool SlotManager::IsValidLevelName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
    });
}

} // namespace Marrowick::Wildmere
