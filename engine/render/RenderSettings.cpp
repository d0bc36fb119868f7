/*
 * Holds one process-wide set of lighting values, each with a flag telling whether it was last set
 * while the active scene was still loading. The reset after a load keeps the flagged values,
 * returns the others to their defaults and clears the flags.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr Color kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};

struct Settings {
    Color ambient = kDefaultAmbient;
    std::shared_ptr<Material> sky;
    // Set while the active scene was being built: kept when it has loaded.
    bool ambientFromLoadingScene = false;
    bool skyFromLoadingScene = false;
};

Settings& Get() {
    static Settings settings;
    return settings;
}

// Without an engine there is no active scene to ask, so the answer is false.
bool SceneBeingBuilt() { return Engine::exists() && !SceneManager::GetActiveScene().isLoaded(); }
} // namespace

Color RenderSettings::ambientLight() { return Get().ambient; }

void RenderSettings::setAmbientLight(const Color& color) {
    Get().ambient = color;
    Get().ambientFromLoadingScene = SceneBeingBuilt();
}

const std::shared_ptr<Material>& RenderSettings::skybox() { return Get().sky; }

void RenderSettings::setSkybox(std::shared_ptr<Material> material) {
    Get().sky = std::move(material);
    Get().skyFromLoadingScene = SceneBeingBuilt();
}

void RenderSettings::ResetToDefaults() { Get() = Settings{}; }

void RenderSettings::ResetForLoadedScene() {
    Settings& s = Get();
    if (!s.ambientFromLoadingScene) s.ambient = kDefaultAmbient;
    if (!s.skyFromLoadingScene) s.sky.reset();
    // Cleared so that the next load does not mistake this scene's values for its own.
    s.ambientFromLoadingScene = s.skyFromLoadingScene = false;
}

} // namespace engine
