// Rendering components built from template data (every field by name,
// enums by name, assets by resource path), what a wrong value does, copies
// of live objects, the material colour binding used by animation clips, and
// render settings that belong to the scene that set them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/ColorBindings.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/render/RenderTestWorld.h"
#include "tests/engine/render/TempResources.h"

using namespace engine;

namespace {
struct RenderComponentDataTest : ::testing::Test {
    // The members are complete before this body runs, so the files land in the temporary folder
    // that is already the resources root. The templates below refer to these three assets by path,
    // without extension.
    RenderComponentDataTest() {
        files.WritePng("Fx/leaf.png", 4, 4, Color{0, 1, 0, 1});
        files.Write("Meshes/Cube.json", R"({"primitive": "box", "size": [2, 2, 2]})");
        files.Write("Materials/Red.json", R"({"shader": "Unlit/Color", "properties": {"_Color": [1, 0, 0, 1]}})");
    }

    /// A copy of the template `data`.
    static SceneObject* Build(const char* data) {
        // The parse throws on malformed JSON, so a slip in a test's template fails that test at
        // once instead of passing for a loading problem.
        return Instantiate(Prefab{"Test/Template", nlohmann::json::parse(data)});
    }

    // The world has to come first: it is then destroyed last, after the previous resources root is
    // back in place.
    engine::testing::RenderTestWorld w;
    engine::testing::TempResources files;
};
} // namespace

// One template carries the fields of all six component types, spread over four children. The
// checks then walk the children by name. The closing check for zero errors matters as much as the
// values, because a field name the reader does not know would be logged there.
TEST_F(RenderComponentDataTest, EveryRenderingComponentReadsItsFieldsByName) {
    SceneObject* root = Build(R"({"name": "Root", "children": [
        {"name": "Cam", "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 7,
            "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200, "cullingMask": 5, "depth": 2,
            "clearFlags": "SolidColor", "backgroundColor": "#336699", "rect": {"x": 0.5, "width": 0.5}}]},
        {"name": "Sun", "components": [{"type": "Light", "lightType": "Directional", "color": [1, 0.9, 0.8],
            "intensity": 0.7}]},
        {"name": "Box", "components": [{"type": "MeshFilter", "mesh": "Meshes/Cube"},
            {"type": "MeshRenderer", "materials": ["Materials/Red", null]}]},
        {"name": "Fx", "components": [
            {"type": "ParticleSystem", "duration": 2, "looping": false, "playOnAwake": false, "startLifetime": 3,
             "startSpeed": 0, "startSize": 0.4, "startColor": [1, 1, 0, 1], "startRotation3D": [90, 0, 0],
             "startRotation3DRange": [0, 180, 0], "gravityModifier": 0.5, "simulationSpace": "World",
             "simulationSpeed": 0, "maxParticles": 3300, "randomSeed": 9, "emissionEnabled": false,
             "rateOverTime": 4, "shapeEnabled": false, "boxSize": [1, 0.1, 1], "textureSheetEnabled": true,
             "sheetMode": "Sprites", "sheetTilesX": 2, "sheetTilesY": 3, "sheetCycles": 0, "sheetRandomRow": true,
             "sheetRandomStartFrame": true, "sheetSprites": ["Fx/leaf", "Fx/leaf"]},
            {"type": "ParticleSystemRenderer", "alignment": "World", "sharedMaterial": "Materials/Red"}]}]})");
    ASSERT_NE(root, nullptr);
    auto* camera = root->transform().Find("Cam")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic);
    EXPECT_EQ(camera->orthographicSize, 7.0f);
    EXPECT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_EQ(camera->nearClipPlane, 0.5f);
    EXPECT_EQ(camera->farClipPlane, 200.0f);
    EXPECT_EQ(camera->cullingMask, 5);
    EXPECT_EQ(camera->depth, 2.0f);
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::SolidColor);
    // The blue part of "#336699" is hex 99, which is 153 / 255 = 0.6.
    EXPECT_NEAR(camera->backgroundColor.b, 0x99 / 255.0f, 1e-6f);
    // Only x and width are given; y stays 0 and height stays 1 from the full-screen default.
    EXPECT_EQ(camera->rect, (Rect{0.5f, 0, 0.5f, 1})) << "a rect keeps the values not given";

    auto* light = root->transform().Find("Sun")->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    // Three numbers are enough for a colour; alpha becomes 1.
    EXPECT_EQ(light->color, (Color{1, 0.9f, 0.8f, 1}));
    EXPECT_EQ(light->intensity, 0.7f);

    SceneObject& box = root->transform().Find("Box")->sceneObject();
    // Equal pointers mean that the component refers to the shared resource and did not build a
    // mesh of its own.
    EXPECT_EQ(box.GetComponent<MeshFilter>()->sharedMesh, Resources::Load<Mesh>("Meshes/Cube"));
    auto* renderer = box.GetComponent<MeshRenderer>();
    // The null in the list has to keep its slot. Dropping it would shift later materials on to the
    // wrong sub-mesh.
    ASSERT_EQ(renderer->sharedMaterials.size(), 2u);
    EXPECT_EQ(renderer->sharedMaterial(), Resources::Load<Material>("Materials/Red"));
    EXPECT_EQ(renderer->sharedMaterials[1], nullptr);

    SceneObject& fx = root->transform().Find("Fx")->sceneObject();
    auto* ps = fx.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->duration, 2.0f);
    EXPECT_FALSE(ps->looping);
    EXPECT_FALSE(ps->playOnAwake);
    EXPECT_EQ(ps->startLifetime, 3.0f);
    // Zero is a real value for startSpeed, simulationSpeed and sheetCycles. A reader that took 0
    // for "not given" would put the defaults back.
    EXPECT_EQ(ps->startSpeed, 0.0f);
    EXPECT_EQ(ps->startSize, 0.4f);
    EXPECT_EQ(ps->startColor, (Color{1, 1, 0, 1}));
    EXPECT_EQ(ps->startRotation3D, Vector3(90, 0, 0));
    EXPECT_EQ(ps->startRotation3DRange, Vector3(0, 180, 0));
    EXPECT_EQ(ps->gravityModifier, 0.5f);
    EXPECT_EQ(ps->simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_EQ(ps->simulationSpeed, 0.0f);
    EXPECT_EQ(ps->maxParticles, 3300);
    EXPECT_EQ(ps->randomSeed, 9u);
    EXPECT_FALSE(ps->emissionEnabled);
    EXPECT_EQ(ps->rateOverTime, 4.0f);
    EXPECT_FALSE(ps->shapeEnabled);
    EXPECT_EQ(ps->boxSize, Vector3(1, 0.1f, 1));
    EXPECT_TRUE(ps->textureSheetEnabled);
    EXPECT_EQ(ps->sheetMode, ParticleSystemAnimationMode::Sprites);
    EXPECT_EQ(ps->sheetTilesX, 2);
    EXPECT_EQ(ps->sheetTilesY, 3);
    EXPECT_EQ(ps->sheetCycles, 0.0f);
    EXPECT_TRUE(ps->sheetRandomRow);
    EXPECT_TRUE(ps->sheetRandomStartFrame);
    // The same sprite is listed twice and both entries must stay: the list is a sequence of
    // frames, not a set.
    ASSERT_EQ(ps->sheetSprites.size(), 2u);
    EXPECT_EQ(ps->sheetSprites[0], Resources::Load<Sprite>("Fx/leaf"));
    auto* particles = fx.GetComponent<ParticleSystemRenderer>();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->alignment, ParticleSystemRenderSpace::World);
    EXPECT_EQ(particles->sharedMaterial(), Resources::Load<Material>("Materials/Red"));
    // On failure the last logged message is printed. The empty check is needed because back() on
    // an empty list is undefined behaviour.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << (Log::entries().empty() ? "" : Log::entries().back().message);
}

TEST_F(RenderComponentDataTest, WrongValuesAreReportedByFieldAndKeepTheirDefaults) {
    // Each entry is wrong in its own way: an enum name that does not exist, text where a number
    // belongs, a misspelt field and a path with no file. None of them may prevent the object from
    // being built.
    SceneObject* cam = Build(R"({"name": "Cam", "components": [{"type": "Camera", "clearFlags": "Sky",
        "fieldOfView": "wide", "depht": 3}, {"type": "MeshFilter", "mesh": "Meshes/Nothing"}]})");
    ASSERT_NE(cam, nullptr);
    auto* camera = cam->GetComponent<Camera>();
    // Skybox and 60 are the camera's defaults; a refused value leaves the field as it was.
    EXPECT_EQ(camera->clearFlags, CameraClearFlags::Skybox);
    EXPECT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Camera.clearFlags: unknown value \"Sky\""), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "Camera.fieldOfView: expected a number"), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "unknown field 'depht'"), 1u);
    EXPECT_EQ(cam->GetComponent<MeshFilter>()->sharedMesh, nullptr);
    EXPECT_EQ(Log::Count(LogLevel::Error, "cannot load 'Meshes/Nothing'"), 1u);
}

TEST_F(RenderComponentDataTest, CopiesOfLiveObjectsKeepCodeMadeAssetsAndSettings) {
    SceneObject* original = Build(R"({"name": "Box", "components": [{"type": "MeshFilter", "mesh": "Meshes/Cube"},
        {"type": "MeshRenderer", "materials": ["Materials/Red"]},
        {"type": "ParticleSystem", "playOnAwake": false, "sheetMode": "Sprites"},
        {"type": "ParticleSystemRenderer", "alignment": "Local"}]})");
    ASSERT_NE(original, nullptr);
    // The material is turned blue and the rotation range is changed after the build, so neither
    // value can be found in the template or in a resource file. A copy made by reading the
    // template again would be red.
    auto own = original->GetComponent<MeshRenderer>()->material();
    own->setColor({0, 0, 1, 1});
    original->GetComponent<ParticleSystem>()->startRotation3DRange = {0, 90, 0};

    // This overload takes a live object instead of a prefab, so it has to carry over the current
    // state of each component.
    SceneObject* copy = Instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, Resources::Load<Mesh>("Meshes/Cube"));
    // Only the colour is compared, so the test does not settle whether the copy shares the
    // material object or has its own.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial()->color(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->startRotation3DRange, Vector3(0, 90, 0));
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->sheetMode, ParticleSystemAnimationMode::Sprites);
    EXPECT_EQ(copy->GetComponent<ParticleSystemRenderer>()->alignment, ParticleSystemRenderSpace::Local);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << (Log::entries().empty() ? "" : Log::entries().back().message);
}

TEST_F(RenderComponentDataTest, ClipsColourARenderersOwnMaterial) {
    // Bindings are looked up by component type name, which lets a clip animate a colour without
    // knowing the component's class.
    const ColorBinding* binding = ColorBindings::Find("MeshRenderer");
    ASSERT_NE(binding, nullptr);
    auto shared = Material::Create("Standard");
    shared->setColor({1, 1, 1, 1});
    // Both renderers start from the same material object, so a write that went straight to it
    // would recolour b as well.
    MeshRenderer* a = engine::testing::RenderTestWorld::MakeRenderer("a", MeshPrimitives::Box(), shared);
    MeshRenderer* b = engine::testing::RenderTestWorld::MakeRenderer("b", MeshPrimitives::Box(), shared);
    // find locates the component on the object once; get and set then work on that component.
    Component* found = binding->find(a->sceneObject());
    ASSERT_EQ(found, a);
    EXPECT_EQ(binding->get(*found, "color"), (Color{1, 1, 1, 1}));
    binding->set(*found, "color", {1, 0, 0, 1});
    // A name other than "color" is used as the material property itself, and the property is read
    // back under the same name.
    binding->set(*found, "_Color2", {0, 1, 0, 1});
    EXPECT_EQ(binding->get(*found, "_Color"), (Color{1, 0, 0, 1})) << "\"color\" is the material's _Color";
    EXPECT_EQ(binding->get(*found, "_Color2"), (Color{0, 1, 0, 1}));
    // The write through the binding gave the renderer a material of its own. Without that step an
    // animated object would recolour everything that shares its material.
    EXPECT_NE(a->sharedMaterial(), shared) << "the renderer took its own copy";
    EXPECT_EQ(b->sharedMaterial()->color(), (Color{1, 1, 1, 1})) << "others keep the shared colour";
    // An object without a MeshRenderer gives null, so callers must check the result before they
    // pass it to get or set.
    EXPECT_EQ(binding->find(*SceneObject::Create("bare")), nullptr);
}

namespace {
// Sets the scene's lighting while the scene is being built, as a scene's
// day-and-night component does in its Awake.
class LightsTheScene final : public Behaviour {
protected:
    // This runs inside the scene's builder, so the settings have to be reset before the build. A
    // reset after it would wipe what is set here.
    void Awake() override {
        RenderSettings::setAmbientLight({0.1f, 0.2f, 0.3f, 1});
        RenderSettings::setSkybox(Material::Create("Skybox/Gradient"));
    }
};
} // namespace

// Three loads in a row cover the cases: a scene that sets its lighting, one that sets nothing, and
// the first one again. The order matters, because the second load can only show a leak if the
// first left something behind.
TEST_F(RenderComponentDataTest, EachLoadedSceneStartsFromItsOwnLighting) {
    SceneManager::RegisterBuilder("Lit", [](Scene&) { SceneObject::Create("day")->AddComponent<LightsTheScene>(); });
    SceneManager::RegisterBuilder("Plain", [](Scene&) { SceneObject::Create("nothing"); });
    // Read before any load, while the settings are still those the test world reset to their
    // defaults.
    const Color defaults = RenderSettings::ambientLight();

    ASSERT_TRUE(SceneManager::LoadSceneNow("Lit"));
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.1f, 0.2f, 0.3f, 1})) << "set while it was built: kept";
    EXPECT_NE(RenderSettings::skybox(), nullptr);

    // A value found in neither builder, so that a leftover from the running scene could be told
    // apart from lighting set during a build.
    RenderSettings::setAmbientLight({0.9f, 0.9f, 0.9f, 1}); // changed while the scene runs
    ASSERT_TRUE(SceneManager::LoadSceneNow("Plain"));
    // The Plain builder does not touch the settings, so whatever is read here comes from the load
    // itself. The skybox must be gone as well.
    EXPECT_EQ(RenderSettings::ambientLight(), defaults) << "nothing carries over";
    EXPECT_EQ(RenderSettings::skybox(), nullptr);

    // Building the scene a second time runs Awake on a new component and gives 0.1, 0.2, 0.3
    // again, not the 0.9 written while it last ran.
    ASSERT_TRUE(SceneManager::LoadSceneNow("Lit"));
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.1f, 0.2f, 0.3f, 1}));
}
