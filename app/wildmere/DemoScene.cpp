/*
 * Builds a small showcase scene under one component and keeps it running. Awake creates view,
 * ground, models, particle system and interface through the Build methods, then registers a state
 * dump section that OnDestroy takes away again. Afterwards Update and the button's listener both
 * lead to Burst, which emits through the particle system held in burst_. The stillModels_ list,
 * filled while building, is what DumpModels reports.
 */
#include "app/wildmere/DemoScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/wildmere/DemoSpinner.h"
#include "engine/app/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace wildmere::app {

// Registers only the three settings; running state such as sinceBurst_ stays out.
WM_REFLECT_COMPONENT(DemoScene, engine::Behaviour, t.Field("boardSize", &DemoScene::boardSize);
                     t.Field("burstCount", &DemoScene::burstCount);
                     t.Field("burstInterval", &DemoScene::burstInterval););

namespace {

using engine::Color;
using engine::Vector3;

// Upper limit that Burst puts on burstCount, whatever value the field was given.
constexpr int kMaxBurst = 1000;

// Position and angles are local to the parent, so whatever is built under the scene's own
// transform is placed relative to it.
engine::SceneObject* Child(engine::Transform& parent, std::string name, const Vector3& position,
                           const Vector3& euler = {0, 0, 0}) {
    engine::SceneObject* object = engine::SceneObject::Create(std::move(name), &parent);
    object->transform().setLocalPosition(position);
    object->transform().setLocalEulerAngles(euler);
    return object;
}

/// A lit, flat-coloured model of one mesh.
engine::SceneObject* Model(engine::Transform& parent, std::string name, std::shared_ptr<engine::Mesh> mesh,
                           const Color& color, const Vector3& position) {
    engine::SceneObject* object = Child(parent, std::move(name), position);
    object->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    // Each model gets a material of its own, so setting the colour here does not recolour the
    // others.
    auto material = engine::Material::Create("Standard");
    material->setColor(color);
    object->AddComponent<engine::MeshRenderer>()->setSharedMaterial(std::move(material));
    return object;
}

/// An interface element anchored and pivoted at `corner` (0..1 of its parent).
template <class T>
T* Element(engine::Transform& parent, std::string name, engine::Vector2 corner, engine::Vector2 offset,
           engine::Vector2 size) {
    engine::SceneObject* object = engine::SceneObject::Create(std::move(name), &parent);
    engine::RectTransform* rect = object->AddComponent<engine::RectTransform>();
    // With anchors and pivot on the same corner, the offset is measured between matching corners:
    // corner {1, 1} with offset {-30, -30} puts the element's top right corner 30 units in from
    // that of its parent.
    rect->anchorMin = rect->anchorMax = rect->pivot = corner;
    rect->anchoredPosition = offset;
    rect->sizeDelta = size;
    return object->AddComponent<T>();
}

void Spin(engine::SceneObject* object, float degreesPerSecond) {
    object->AddComponent<DemoSpinner>()->degreesPerSecond = degreesPerSecond;
}

} // namespace

void DemoScene::Awake() {
    // A named local, so it lasts until Awake returns and spans all the Build calls, which set
    // fields after AddComponent.
    engine::AwakeBatch batch;
    BuildView();
    BuildBoard();
    BuildModels();
    BuildBurst();
    BuildInterface();
    // The callback is kept beyond this call, so it holds a Ref that can be tested; once the scene
    // is gone it yields a null JSON value.
    engine::Ref<DemoScene> self(this);
    engine::StateDump::AddSection("demo", [self] { return self ? self->DumpModels() : nlohmann::json(); });
}

// The name has to match the one used in Awake.
void DemoScene::OnDestroy() { engine::StateDump::RemoveSection("demo"); }

// Without a main camera the result is an empty array, not null, so a reader can loop over it
// either way.
nlohmann::json DemoScene::DumpModels() const {
    const engine::Camera* camera = engine::Camera::main();
    nlohmann::json models = nlohmann::json::array();
    if (!camera) return models;
    for (const auto& [model, color] : stillModels_) {
        // The Ref is tested because a model may have been destroyed since it was built; such
        // entries are left out.
        if (!model) continue;
        const Vector3 screen = camera->WorldToScreenPoint(model->transform().position());
        // The colour is the one given at building time, not read back from the material, and goes
        // out without its alpha.
        models.push_back({{"name", model->name()}, {"screen", {screen.x, screen.y}}, {"color", {color.r, color.g, color.b}}});
    }
    return models;
}

void DemoScene::BuildView() {
    // Height 28 and distance 28 make a 45 degree line to the origin, so the tilt of 45 aims the
    // camera at the middle of the board.
    engine::SceneObject* cameraObject = Child(transform(), "Main Camera", {0, 28, -28}, {45, 0, 0});
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>()->fieldOfView = 50.0f;

    // Day: warm light from the upper left, soft ambient, light blue sky fading to white.
    engine::Light* sun = Child(transform(), "Sun", {0, 10, 0}, {50, 30, 0})->AddComponent<engine::Light>();
    sun->color = {1.0f, 0.95f, 0.85f, 1.0f};
    // Ambient light and sky are set through static calls, not as objects under this one.
    engine::RenderSettings::setAmbientLight({0.50f, 0.52f, 0.58f, 1.0f});
    auto sky = engine::Material::Create("Skybox/Gradient");
    sky->SetColor("_Color", {0.52f, 0.74f, 0.96f, 1.0f});
    sky->SetColor("_Color2", {0.94f, 0.97f, 1.0f, 1.0f});
    engine::RenderSettings::setSkybox(std::move(sky));
}

void DemoScene::BuildBoard() {
    // A boardSize of 0 or below still gives a ground of side 1.
    const float side = std::max(boardSize, 1.0f);
    Model(transform(), "Board", engine::MeshPrimitives::Plane(side, side, 1), {0.56f, 0.78f, 0.38f, 1.0f}, {0, 0, 0});
}

void DemoScene::BuildModels() {
    using engine::MeshPrimitives;
    // Each height fits the size of its mesh. The trunk is 1.6 tall and sits at 0.8, half of that,
    // to stand on the ground. The house reaches 1.2 + 1.2 = 2.4, where the roof, 1.8 tall and
    // centred at 3.3, begins. The crown's lowest point, 2.8 - 1.4 = 1.4, dips below the trunk's
    // top at 1.6, leaving no gap. Keep these in step when changing a size.
    engine::Transform& root = transform();
    Model(root, "Tree Trunk", MeshPrimitives::Cylinder(0.4f, 1.6f), {0.55f, 0.36f, 0.22f, 1.0f}, {-7, 0.8f, 5});
    Model(root, "Tree Crown", MeshPrimitives::Sphere(1.4f), {0.30f, 0.62f, 0.28f, 1.0f}, {-7, 2.8f, 5});
    Model(root, "House", MeshPrimitives::RoundedBox({3, 2.4f, 3}, 0.3f), {0.98f, 0.90f, 0.74f, 1.0f}, {6, 1.2f, 5});
    Model(root, "Roof", MeshPrimitives::Cone(2.4f, 1.8f), {0.86f, 0.32f, 0.26f, 1.0f}, {6, 3.3f, 5});
    Spin(Model(root, "Crate", MeshPrimitives::RoundedBox({1.6f, 1.6f, 1.6f}, 0.25f), {0.98f, 0.78f, 0.25f, 1.0f},
               {-5, 0.8f, -6}),
         45.0f);
    // One constant feeds both the material and the recorded entry, so the dump names the colour
    // the ball was built with. Of the models only Ball and Pillar are recorded.
    const Color ballColor{0.30f, 0.55f, 0.90f, 1.0f};
    stillModels_.emplace_back(Model(root, "Ball", MeshPrimitives::Sphere(1.0f), ballColor, {4, 1.0f, -5}), ballColor);
    const Color pillarColor{0.96f, 0.58f, 0.25f, 1.0f};
    stillModels_.emplace_back(Model(root, "Pillar", MeshPrimitives::Capsule(0.6f, 2.4f), pillarColor, {0, 1.2f, 8}),
                              pillarColor);
    Spin(Model(root, "Carousel", MeshPrimitives::Cylinder(2.5f, 0.5f), {0.94f, 0.55f, 0.70f, 1.0f}, {0, 0.25f, 0}),
         30.0f);
}

void DemoScene::BuildBurst() {
    engine::SceneObject* object = Child(transform(), "Burst", {0, 1.5f, 0});
    engine::ParticleSystem* burst = object->AddComponent<engine::ParticleSystem>();
    // Neither starting by itself nor looping, the system gets its particles from the Emit calls in
    // Burst.
    burst->playOnAwake = false;
    burst->looping = false;
    // World space matches Burst, which passes the world position of the object.
    burst->simulationSpace = engine::ParticleSystemSimulationSpace::World;
    burst->startLifetime = 1.4f;
    burst->startSize = 0.35f;
    burst->startColor = {1.0f, 0.85f, 0.35f, 1.0f};
    burst->gravityModifier = 0.8f;
    burst->randomSeed = 7;
    object->AddComponent<engine::ParticleSystemRenderer>();
    burst_ = burst;
    sinceBurst_ = burstInterval; // the first burst comes with the first frame
}

// A large round-looking button at the top right (nothing to read: a
// coloured face with a light dot); a click logs and sets off a burst.
void DemoScene::BuildInterface() {
    Child(transform(), "EventSystem", {0, 0, 0})->AddComponent<engine::EventSystem>();
    engine::SceneObject* canvasObject = Child(transform(), "Interface", {0, 0, 0});
    engine::Canvas* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1.0f; // buttons keep their share of the screen's height

    auto* face = Element<engine::Image>(canvasObject->transform(), "Demo Button", {1, 1}, {-30, -30}, {110, 110});
    face->color = {0.98f, 0.62f, 0.22f, 1.0f};
    auto* dot = Element<engine::Image>(face->transform(), "Icon", {0.5f, 0.5f}, {0, 0}, {44, 44});
    dot->color = {1.0f, 0.96f, 0.86f, 1.0f};
    // Keeps the dot from catching the pointer, so a click in the middle reaches the face, which
    // carries the Button.
    dot->raycastTarget = false;
    // The listener belongs to the button, so it tests a Ref to the scene before calling into it.
    engine::Ref<DemoScene> self(this);
    face->sceneObject().AddComponent<engine::Button>()->onClick.AddListener([self] {
        if (self) self->OnButtonClicked();
    });
}

// Leaves sinceBurst_ alone, so a click adds a burst without delaying the timed one.
void DemoScene::OnButtonClicked() {
    engine::Log::Info("Demo button clicked");
    Burst();
}

// A fountain: every particle leaves the centre upwards, tilted a random way.
void DemoScene::Burst() {
    // A negative count becomes 0 and emits nothing.
    const int count = std::clamp(burstCount, 0, kMaxBurst);
    engine::ParticleEmitParams params;
    params.position = burst_->transform().position();
    for (int i = 0; i < count; ++i) {
        // The sideways speed is at most 3 and the upward speed at least 5, so no particle starts
        // more than about 31 degrees off the vertical (3 / 5 is the tangent). The circle's y
        // becomes the z of the velocity.
        const engine::Vector2 sideways = engine::Random::insideUnitCircle() * 3.0f;
        params.velocity = Vector3{sideways.x, engine::Random::Range(5.0f, 7.0f), sideways.y};
        burst_->Emit(params, 1);
    }
}

void DemoScene::Update() {
    sinceBurst_ += engine::Time::deltaTime();
    if (!burst_ || sinceBurst_ < burstInterval) return;
    // Starts again from zero instead of subtracting the interval: with an interval of 2, a burst
    // at 2.1 drops the extra 0.1, and a single frame of 5 seconds gives one burst, not two.
    sinceBurst_ = 0.0f;
    Burst();
}

} // namespace wildmere::app
