#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace engine {
namespace {
constexpr Color kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};
Color gAmbient = kDefaultAmbient;

std::shared_ptr<Material>& Sky() {
    static std::shared_ptr<Material> sky;
    return sky;
}
} // namespace

Color RenderSettings::ambientLight() { return gAmbient; }
void RenderSettings::setAmbientLight(const Color& color) { gAmbient = color; }
const std::shared_ptr<Material>& RenderSettings::skybox() { return Sky(); }
void RenderSettings::setSkybox(std::shared_ptr<Material> material) { Sky() = std::move(material); }

void RenderSettings::ResetToDefaults() {
    gAmbient = kDefaultAmbient;
    Sky().reset();
}

} // namespace engine
