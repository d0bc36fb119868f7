/*
 * Renders models to small pictures with the engine's own renderer. Create sets up what all icons
 * share: a window for the graphics context, layer names, ambient light, a sun and an orthographic
 * camera drawing into target_. Bake then puts one model at a time into that scene, turns it, fits
 * the camera to it, renders, reads the pixels back and removes the model. The camera is moved anew
 * for each model, so icons do not depend on the order of the calls.
 */
#include "app/tools/modelgen/IconBaker.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderWindow.h"

namespace modelgen {
namespace {
using engine::Vector3;

constexpr float kYaw = 35.0f;
constexpr float kPitch = 30.0f;
// Room around the model, as a share of its size on the picture.
constexpr float kMargin = 1.06f;

// The game's layer names come with its scenes (the models' scene names the
// same ones); models name their day-only and night-only parts by layer.
void UseSceneLayers(const std::filesystem::path& sceneFile) {
    std::ifstream in(sceneFile);
    // With exceptions off, a missing or broken file gives a discarded value, and the layer names
    // stay as they were.
    const nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded() || !scene.contains("layers") || !scene["layers"].is_object()) return;
    for (const auto& [index, name] : scene["layers"].items()) {
        int layer = -1;
        // A key that is not a number leaves layer at -1, so the check below skips it; "8" gives
        // layer 8.
        std::from_chars(index.data(), index.data() + index.size(), layer);
        if (name.is_string() && layer >= 0 && layer < engine::LayerMask::kLayerCount)
            engine::LayerMask::SetLayerName(layer, name.get<std::string>());
    }
}

// Icons show the model by day.
void HideNightParts(engine::Transform& t, int nightLayer) {
    // The walk stops at the first night node of a branch; its children are not visited.
    if (t.sceneObject().layer == nightLayer) {
        t.sceneObject().SetActive(false);
        return;
    }
    for (int i = 0; i < t.childCount(); ++i) HideNightParts(*t.GetChild(i), nightLayer);
}

// The model's world-space box, from its meshes' bounds.
engine::Bounds WorldBounds(engine::SceneObject& root) {
    engine::Bounds box;
    bool first = true;
    for (auto* filter : root.GetComponentsInChildren<engine::MeshFilter>()) {
        if (!filter->sharedMesh) continue;
        const engine::Bounds& local = filter->sharedMesh->bounds();
        const engine::Matrix4 m = filter->transform().localToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            // The three bits of corner pick the side on X, Y and Z: corner 5 is (+, -, +).
            const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            // Once turned, any corner of the local box may be the outermost one, so all eight are
            // transformed.
            const Vector3 p = Vector3(m * engine::Vector4(local.center + local.extents * sign, 1.0f));
            // The box starts at the first point found; growing it from a default box could take in
            // space the model does not fill.
            if (first) box = {p, {0, 0, 0}};
            box.Encapsulate(p);
            first = false;
        }
    }
    return box;
}
} // namespace

std::unique_ptr<IconBaker> IconBaker::Create(int size, std::string& error) {
    std::unique_ptr<IconBaker> baker(new IconBaker());
    auto window = engine::RenderWindow::Create({"icons", size, size, true, false, false}, &error);
    if (!window) return nullptr;
    // The render system takes over the window here, before the light, camera and target are made.
    engine::RenderSystem::Get().UseWindow(std::move(window));
    UseSceneLayers(engine::SceneFiles::folder() / "Models.json");
    engine::RenderSettings::setAmbientLight({0.55f, 0.56f, 0.62f, 1.0f});
    engine::SceneObject* sun = engine::SceneObject::Create("Sun");
    sun->transform().setEulerAngles({50, 150, 0});
    sun->AddComponent<engine::Light>()->color = {1.0f, 0.95f, 0.85f, 1.0f};
    engine::SceneObject* eye = engine::SceneObject::Create("Icon Camera");
    engine::Camera* camera = eye->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // Zero alpha leaves the picture transparent wherever the model does not cover it.
    camera->backgroundColor = {0, 0, 0, 0};
    camera->farClipPlane = 200.0f;
    baker->target_ = engine::RenderTarget::Create(size, size);
    camera->targetTexture = baker->target_;
    baker->camera_ = camera;
    return baker;
}

// Each failure gives nullopt, and the scene is left without the model in every case.
std::optional<engine::PngImage> IconBaker::Bake(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    if (!prefab || !camera_) return std::nullopt;
    engine::SceneObject* model = engine::Instantiate(*prefab);
    if (!model) return std::nullopt;
    // The turn comes before WorldBounds, so the box is measured around the model as it will be
    // seen.
    model->transform().setEulerAngles({0, kYaw, 0});
    if (const int night = engine::LayerMask::NameToLayer("onlyNight"); night >= 0) HideNightParts(model->transform(), night);
    const engine::Bounds box = WorldBounds(*model);
    // Looking at the box's centre from the front, above; the picture holds
    // the box's corners as the camera sees them, with a margin.
    engine::Transform& eye = camera_->transform();
    // The rotation is set first because the position below is found by stepping back along
    // forward. A yaw of 180 makes the camera face the model's front, which is +Z.
    eye.setEulerAngles({kPitch, 180, 0});
    // With L the length of the extents, the box lies between 3L + 1 and 5L + 1 from the eye. The
    // camera therefore stays outside it, and the far plane at 200 is enough up to an L of about
    // 39.
    eye.setPosition(box.center - eye.forward() * (glm::length(box.extents) * 4.0f + 1.0f));
    // A lower limit keeps the view from shrinking to nothing for an empty or tiny model.
    float half = 0.1f;
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const Vector3 offset = box.extents * sign;
        // The offset's share along the camera's up and right axes is how far the corner lies from
        // the picture's centre. The picture is square, so the larger of the two decides: 1.5
        // across and 1.0 up give 1.5, or 1.59 with the margin.
        half = std::max({half, std::abs(glm::dot(offset, eye.up())), std::abs(glm::dot(offset, eye.right()))});
    }
    camera_->orthographicSize = half * kMargin;
    camera_->Render();
    std::optional<engine::PngImage> image = target_->ReadImage();
    // Removed at once, or this model would still stand in the next icon.
    engine::Object::DestroyImmediate(model);
    return image;
}

} // namespace modelgen
