/*
 * Builds a viewing sheet of the prefabs under Models and switches its light and framing by key.
 * Awake creates the camera, sun and ground, then groups the prefabs by folder into rows and places
 * the models with a DemoSpinner on them. That pass also gathers the parts on the onlyDay and
 * onlyNight layers and the length of the longest row. ApplyLight and ApplyFraming use those
 * results with the night and playView flags, so they run after the building, and again from Update
 * when a key flips a flag.
 */
#include "app/wildmere/ModelSheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "app/wildmere/DemoSpinner.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace wildmere::app {

WM_REFLECT_COMPONENT(ModelSheet, engine::Behaviour, t.Field("turnSpeed", &ModelSheet::turnSpeed);
                     t.Field("spacing", &ModelSheet::spacing); t.Field("night", &ModelSheet::night);
                     t.Field("playView", &ModelSheet::playView); t.Field("folder", &ModelSheet::folder););

namespace {
using engine::Color;
using engine::Vector3;

constexpr float kBoardSize = 33.0f;
constexpr float kStartYaw = 35.0f;

engine::SceneObject* Place(engine::Transform& parent, std::string name, const Vector3& position, const Vector3& euler) {
    engine::SceneObject* object = engine::SceneObject::Create(std::move(name), &parent);
    object->transform().setLocalPosition(position);
    object->transform().setLocalEulerAngles(euler);
    return object;
}

// Rows from the back: the tall buildings behind, the small characters in front.
std::string RowOrder(const std::string& folder) {
    // The rank becomes a one-digit prefix, so the map in BuildModels sorts by it: "Animaux" gives
    // "1 Animaux". An unlisted folder gets rank 7, behind the listed ones, and such folders sort
    // by name. Digit and space must stay two characters, since BuildModels cuts them off with
    // substr(2).
    static const std::vector<std::string> kFrontToBack = {"Personnages", "Animaux", "Flores", "Decorations", "Structure", "Vehicules", "Batiments"};
    const auto it = std::find(kFrontToBack.begin(), kFrontToBack.end(), folder);
    const auto rank = static_cast<int>(it - kFrontToBack.begin());
    return std::to_string(rank) + " " + folder;
}

// Day-only and night-only parts of a subtree, by their layers.
void CollectByLayer(engine::Transform& t, int dayLayer, int nightLayer, std::vector<engine::Ref<engine::SceneObject>>& day,
                    std::vector<engine::Ref<engine::SceneObject>>& night) {
    // A negative layer index turns its test off. Children are visited whatever the parent's layer,
    // so a part may be listed along with its parent.
    engine::SceneObject& object = t.sceneObject();
    if (dayLayer >= 0 && object.layer == dayLayer) day.emplace_back(&object);
    if (nightLayer >= 0 && object.layer == nightLayer) night.emplace_back(&object);
    for (int i = 0; i < t.childCount(); ++i) CollectByLayer(*t.GetChild(i), dayLayer, nightLayer, day, night);
}
} // namespace

void ModelSheet::Awake() {
    engine::AwakeBatch batch;
    BuildView();
    BuildModels();
    ApplyLight();
    ApplyFraming();
}

void ModelSheet::Update() {
    if (engine::Input::GetKeyDown("n")) {
        night = !night;
        ApplyLight();
    }
    if (engine::Input::GetKeyDown("v")) {
        playView = !playView;
        ApplyFraming();
    }
}

void ModelSheet::BuildView() {
    engine::SceneObject* cameraObject = Place(transform(), "Main Camera", {0, 0, 0}, {0, 0, 0});
    cameraObject->tag = "MainCamera";
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->farClipPlane = 300.0f;
    camera_ = camera;
    sun_ = Place(transform(), "Sun", {0, 10, 0}, {50, 150, 0})->AddComponent<engine::Light>();
    engine::SceneObject* ground = Place(transform(), "Ground", {0, 0, 0}, {0, 0, 0});
    ground->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshPrimitives::Plane(kBoardSize, kBoardSize, 1);
    auto grass = engine::Material::Create("Standard");
    grass->setColor({0.62f, 0.80f, 0.45f, 1.0f});
    ground->AddComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(grass));
}

void ModelSheet::BuildModels() {
    std::map<std::string, std::vector<std::shared_ptr<engine::Prefab>>> rows;
    for (auto& prefab : engine::Resources::LoadAll<engine::Prefab>("Models")) {
        // Takes the folder after "Models/" (7 characters): in "Models/Animaux/Zebra" the next
        // slash is at 14, so 14 - 7 = 7 characters give "Animaux". With no second slash the count
        // runs past the end and substr returns the rest.
        const std::string row = prefab->path.substr(7, prefab->path.find('/', 7) - 7);
        if (folder.empty() || row == folder) rows[RowOrder(row)].push_back(std::move(prefab));
    }
    const int dayLayer = engine::LayerMask::NameToLayer("onlyDay");
    const int nightLayer = engine::LayerMask::NameToLayer("onlyNight");
    const float depth = spacing * static_cast<float>(rows.size() - 1);
    // Centres the rows on the origin, the first one nearest the camera at +Z: three rows 3.6 apart
    // stand at 3.6, 0 and -3.6.
    float z = depth / 2;
    for (const auto& [order, prefabs] : rows) {
        engine::SceneObject* row = Place(transform(), order.substr(2), {0, 0, z}, {0, 0, 0});
        // Centres the row: four models 3.6 apart start at -5.4 and end at 5.4.
        float x = -spacing * static_cast<float>(prefabs.size() - 1) / 2;
        for (const auto& prefab : prefabs) {
            engine::SceneObject* model = engine::Instantiate(*prefab, &row->transform());
            // A model that can't be made takes no place: x stays put and the next one fills the
            // slot.
            if (!model) continue;
            model->setName(prefab->name());
            model->transform().setLocalPosition({x, 0, 0});
            // A three-quarter view to start with.
            model->transform().setLocalEulerAngles({0, kStartYaw, 0});
            // The speed is copied here, so a later change to turnSpeed doesn't reach models
            // already built.
            model->AddComponent<DemoSpinner>()->degreesPerSecond = turnSpeed;
            CollectByLayer(model->transform(), dayLayer, nightLayer, dayOnly_, nightOnly_);
            x += spacing;
        }
        z -= spacing;
        widestRow_ = std::max(widestRow_, static_cast<int>(prefabs.size()));
    }
}

// Day: warm sun from the upper left, soft ambient, light blue sky. Night: a
// calm deep blue, low ambient, the night-only parts lit.
void ModelSheet::ApplyLight() {
    if (sun_) {
        sun_->color = night ? Color{0.45f, 0.52f, 0.85f, 1.0f} : Color{1.0f, 0.95f, 0.85f, 1.0f};
        sun_->intensity = night ? 0.45f : 1.0f;
    }
    engine::RenderSettings::setAmbientLight(night ? Color{0.16f, 0.19f, 0.33f, 1.0f} : Color{0.50f, 0.52f, 0.58f, 1.0f});
    auto sky = engine::Material::Create("Skybox/Gradient");
    sky->SetColor("_Color", night ? Color{0.05f, 0.07f, 0.20f, 1.0f} : Color{0.52f, 0.74f, 0.96f, 1.0f});
    sky->SetColor("_Color2", night ? Color{0.14f, 0.18f, 0.38f, 1.0f} : Color{0.94f, 0.97f, 1.0f, 1.0f});
    engine::RenderSettings::setSkybox(std::move(sky));
    for (auto& part : dayOnly_) {
        if (part) part->SetActive(!night);
    }
    for (auto& part : nightOnly_) {
        if (part) part->SetActive(night);
    }
}

// Looking at the models' fronts (+Z faces the camera), from the south.
void ModelSheet::ApplyFraming() {
    // For a single folder widestRow_ sets the view size, so BuildModels must have run: five models
    // 3.6 apart give 18 / 3.4 = 5.3. There playView changes only the pitch.
    if (!camera_) return;
    const float pitch = playView ? 20.0f : 45.0f;
    const float distance = 60.0f;
    const float radians = pitch * engine::math::kDegToRad;
    // Puts the camera on a circle of radius 60 about the origin: pitch 45 gives y and z of about
    // 42.4, pitch 20 gives 20.5 and 56.4. The same pitch with a yaw of 180 then aims it back at
    // the centre. The view is orthographic, so the distance doesn't change the size of the models.
    camera_->transform().setLocalPosition({0, distance * std::sin(radians), distance * std::cos(radians)});
    camera_->transform().setLocalEulerAngles({pitch, 180, 0});
    // One row fills the width (16:9); the whole sheet fits the height.
    camera_->orthographicSize = !folder.empty() ? spacing * static_cast<float>(widestRow_) / 3.4f : playView ? 9.5f : 12.0f;
}

} // namespace wildmere::app
