// The placeable templates drawn with their generated models: footprints as
// the models' recipes give them, the model on the ground inside the
// collider, the looks and the lights reaching the model's parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFiles.h"
#include "engine/app/StateDump.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/board/Decoration.h"
#include "game/board/GameMode.h"
#include "game/board/GameSettings.h"
#include "game/camera/DayCycleManager.h"
#include "game/construction/CyclingDecoration.h"
#include "game/construction/RandomMaterial.h"
#include "game/ui/GameProgram.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = WM_ASSETS_DIR;
const char* const kFolders[] = {"Animaux", "Batiments", "Decorations", "Flores", "Structure", "Vehicules"};

// Parsing with exceptions off turns a missing or malformed file into a discarded value instead of
// a throw. contains() is false on such a value, so the footprint test stops at its ASSERT_TRUE
// when a template has no readable recipe.
nlohmann::json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

/// "Folder/Name" of every template that draws a generated model.
std::vector<std::string> ModelTemplates() {
    std::vector<std::string> out;
    for (const char* folder : kFolders) {
        for (const auto& entry : fs::directory_iterator(kAssets / "Resources" / folder)) {
            const nlohmann::json t = ReadJson(entry.path());
            // Only direct children named "Model" count, not deeper ones. The default empty array
            // passes over a template that has no children.
            for (const auto& child : t.value("children", nlohmann::json::array())) {
                if (child.value("name", "") == "Model") out.push_back(std::string(folder) + "/" + entry.path().stem().string());
            }
        }
    }
    // A directory is listed in no particular order; sorting makes each run visit the templates,
    // and report failures, in the same order.
    std::sort(out.begin(), out.end());
    return out;
}

class ParkTemplatesTest : public ::testing::Test {
protected:
    // Input, mode, screen size and dump sections are static state that outlives a test, so they
    // are set afresh before the scene loads. The scene files must be installed before "Game" can
    // be loaded by name.
    void SetUp() override {
        engine::Input::Reset();
        GameMode::instance().ChangeState(GameMode::States::PlayMode);
        engine::Screen::SetResolution(1280, 720);
        engine::StateDump::ClearSections();
        engine::SceneFiles::Install((kAssets / "scenes").string());
        GameProgram::Install();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a scene
        // that did not load.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Game"));
        world.Step(2);
    }
    void TearDown() override { engine::StateDump::ClearSections(); }

    // Makes a template by its "Folder/Name" path and runs two frames on it before handing it over.
    // A failed load is reported with EXPECT, because ASSERT can't be used in a function that
    // returns a value; callers must check for null themselves. The object stays in the scene until
    // the caller destroys it.
    engine::SceneObject* Make(const std::string& path) {
        const auto prefab = engine::Resources::Load<engine::Prefab>(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (!prefab) return nullptr;
        engine::SceneObject* object = engine::Instantiate(*prefab);
        world.Step(2);
        return object;
    }
    // Looks a part up by its slash-separated path below the object, as in "Model/Lantern/Glow";
    // null when there is no such part, which one test relies on to show that "Body" is absent.
    static engine::SceneObject* Part(engine::SceneObject& object, const std::string& path) {
        engine::Transform* part = object.transform().Find(path);
        return part ? &part->sceneObject() : nullptr;
    }

    engine::testing::TestWorld world;
};

/// The world box around every mesh drawn under `object`.
engine::Bounds DrawnBounds(engine::SceneObject& object) {
    engine::Bounds box;
    // The box starts as a point at the first corner met, so its default value never widens the
    // result. With no mesh to measure, the default box is returned as it is.
    bool first = true;
    for (engine::MeshFilter* filter : object.GetComponentsInChildren<engine::MeshFilter>()) {
        // The "Cadastre" indicator is scaled to the footprint, so counting it would measure the
        // footprint instead of the model.
        if (!filter->sharedMesh || filter->sceneObject().name() == "Cadastre") continue;
        const engine::Bounds& local = filter->sharedMesh->bounds();
        // Bits 0, 1 and 2 of the corner number choose the side on x, y and z: corner 5 (binary
        // 101) is +x, -y, +z. All eight are transformed because a rotated part can have its
        // extreme point at any of them.
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
            const engine::Vector3 p = filter->sceneObject().transform().TransformPoint(local.center + sign * local.extents);
            if (first) box = {p, {0, 0, 0}};
            else box.Encapsulate(p);
            first = false;
        }
    }
    return box;
}

} // namespace

TEST_F(ParkTemplatesTest, EachModelTemplateTakesItsModelsFootprint) {
    const std::vector<std::string> templates = ModelTemplates();
    // Keeps the loop below from passing without checking anything, should the folders yield few
    // templates or none.
    ASSERT_GE(templates.size(), 25u);
    for (const std::string& name : templates) {
        SCOPED_TRACE(name);
        const nlohmann::json recipe = ReadJson(kAssets / "models" / (name + ".json"));
        ASSERT_TRUE(recipe.contains("footprint"));
        engine::SceneObject* object = Make(name);
        ASSERT_NE(object, nullptr);
        const auto* deco = object->GetComponent<Decoration>();
        ASSERT_NE(deco, nullptr);
        EXPECT_EQ(deco->_cadastreWidth, recipe["footprint"][0].get<int>());
        EXPECT_EQ(deco->_cadastreHeight, recipe["footprint"][1].get<int>());
        // A tall object may claim a level more than its model's recipe (trees shade the level above).
        const int levels = std::min(recipe["footprint"][2].get<int>(), GameSettings::maximumHeightofCadastre - 1);
        // The recipe's levels are capped one below maximumHeightofCadastre before comparing: with
        // a maximum of 4, a recipe of 5 would ask for at least 3.
        EXPECT_GE(deco->_levelQt, levels);
        // One flag per cell and level: a footprint of 3 by 2 on 2 levels needs 12.
        EXPECT_EQ(deco->cadastre.size(),
                  static_cast<std::size_t>(deco->_cadastreWidth * deco->_cadastreHeight * deco->_levelQt));
        engine::SceneObject* indicator = Part(*object, "Cadastre");
        ASSERT_NE(indicator, nullptr);
        // The indicator is scaled one unit per cell, with the footprint's height running along z,
        // not y.
        EXPECT_FLOAT_EQ(indicator->transform().localScale().x, static_cast<float>(deco->_cadastreWidth));
        EXPECT_FLOAT_EQ(indicator->transform().localScale().z, static_cast<float>(deco->_cadastreHeight));
        // Each template is removed before the next is made, so the scene does not fill up with the
        // whole catalogue.
        engine::SceneObject::Destroy(object);
    }
}

TEST_F(ParkTemplatesTest, ModelsStandOnTheGroundInsideTheirColliders) {
    for (const std::string& name : ModelTemplates()) {
        SCOPED_TRACE(name);
        engine::SceneObject* object = Make(name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(Part(*object, "Body"), nullptr) << "no stand-in shape left";
        const engine::Bounds drawn = DrawnBounds(*object);
        // The lowest drawn point may lie up to 0.06 above or below the ground.
        EXPECT_NEAR(drawn.min().y, 0.0f, 0.06f) << "on the ground";
        const auto* collider = object->GetComponent<engine::BoxCollider>();
        ASSERT_NE(collider, nullptr);
        // These corners are in the collider's own space while the drawn box is in world space.
        // Comparing them holds only as long as the object is made at the origin, unrotated and
        // unscaled.
        const engine::Vector3 lo = collider->center() - collider->size() * 0.5f;
        const engine::Vector3 hi = collider->center() + collider->size() * 0.5f;
        for (int axis : {0, 2}) {
            // The model may stick out by 0.02 on a side: a collider starting at -1 accepts a mesh
            // that reaches -1.01 but not -1.05.
            EXPECT_LE(lo[axis], drawn.min()[axis] + 0.02f) << "axis " << axis;
            EXPECT_GE(hi[axis], drawn.max()[axis] - 0.02f) << "axis " << axis;
        }
        EXPECT_GE(hi.y, drawn.max().y - 0.02f);
        engine::SceneObject::Destroy(object);
    }
}

// Footprint cells the object leaves free hold none of its model: the corner
// wall's open corner is where its flag is unset.
TEST_F(ParkTemplatesTest, FreeFootprintCellsHoldNoneOfTheModel) {
    for (const std::string& name : ModelTemplates()) {
        engine::SceneObject* object = Make(name);
        ASSERT_NE(object, nullptr);
        const auto* deco = object->GetComponent<Decoration>();
        ASSERT_NE(deco, nullptr);
        // Floats keep the halves exact for odd footprints: a width of 3 runs from -1.5 to 1.5
        // around the object's centre.
        const float w = static_cast<float>(deco->_cadastreWidth), h = static_cast<float>(deco->_cadastreHeight);
        for (int r = 0; r < deco->_cadastreHeight; ++r) {
            for (int c = 0; c < deco->_cadastreWidth; ++c) {
                // Level 0 alone decides whether a cell is free.
                if (deco->CellAt(c, r, 0)) continue;
                // The cell's square, less a margin for the walls along its sides.
                const float x0 = static_cast<float>(c) - w / 2 + 0.2f, z0 = static_cast<float>(r) - h / 2 + 0.2f;
                int inside = 0;
                for (engine::MeshFilter* filter : object->GetComponentsInChildren<engine::MeshFilter>()) {
                    if (!filter->sharedMesh || filter->sceneObject().name() == "Cadastre") continue;
                    // Vertices are tested instead of the mesh's bounds, since the box around an
                    // L-shaped wall would cover its open corner too.
                    for (const engine::Vector3& v : filter->sharedMesh->vertices()) {
                        const engine::Vector3 p = filter->sceneObject().transform().TransformPoint(v);
                        // Adds 1 for a vertex within the middle 0.6 of the cell. With a width of
                        // 2, column 0 spans -1 to 0 and x0 is -0.8, so x between -0.8 and -0.2
                        // counts. Height is not looked at, so a part overhanging the free cell
                        // counts as well.
                        inside += p.x > x0 && p.x < x0 + 0.6f && p.z > z0 && p.z < z0 + 0.6f;
                    }
                }
                EXPECT_EQ(inside, 0) << name << ": cell " << c << ", " << r << " is free";
            }
        }
        engine::SceneObject::Destroy(object);
    }
}

// A template, the path of one part below it, and when that part is active: at night only if
// atNight is true, by day only if it is false.
struct DayOrNightPart {
    const char* object;
    const char* part;
    bool atNight;
};

// A class of its own is needed because gtest does not allow TEST_F and TEST_P to share a suite.
// Each parameter still gets the freshly loaded scene from the base fixture.
class ParkLightsTest : public ParkTemplatesTest, public ::testing::WithParamInterface<DayOrNightPart> {};

TEST_P(ParkLightsTest, ShowOnlyInTheirTimeOfDay) {
    engine::SceneObject* object = Make(GetParam().object);
    ASSERT_NE(object, nullptr);
    engine::SceneObject* part = Part(*object, GetParam().part);
    ASSERT_NE(part, nullptr);
    DayCycleManager* light = DayCycleManager::instance();
    ASSERT_NE(light, nullptr);
    // Both times of day are forced in turn, so a part that stays on or stays off fails one of the
    // two checks. A frame runs after each switch before the part is read.
    light->ForceNight();
    world.Step();
    EXPECT_EQ(part->activeSelf(), GetParam().atNight) << "at night";
    light->ForceDay();
    world.Step();
    EXPECT_EQ(part->activeSelf(), !GetParam().atNight) << "by day";
}

// The café is listed twice because its parts switch in opposite ways: the window light by night,
// the sunshade by day.
INSTANTIATE_TEST_SUITE_P(Parts, ParkLightsTest,
                         ::testing::Values(DayOrNightPart{"Decorations/Lampadaire", "Model/Lantern/Glow", true},
                                           DayOrNightPart{"Batiments/Phare", "Model/Lamp/LampGlow", true},
                                           DayOrNightPart{"Batiments/Cafe", "Model/Window/WindowLight", true},
                                           DayOrNightPart{"Batiments/Cafe", "Model/Table/Sunshade", false}));

TEST_F(ParkTemplatesTest, LooksChangeAPartOfTheModel) {
    engine::SceneObject* lamp = Make("Decorations/Lampadaire");
    ASSERT_NE(lamp, nullptr);
    auto* cycling = lamp->GetComponent<CyclingDecoration>();
    ASSERT_NE(cycling, nullptr);
    ASSERT_NE(cycling->targetRenderer.get(), nullptr);
    EXPECT_EQ(cycling->targetRenderer->sceneObject().name(), "Lantern");
    for (const char* name : {"Flores/Buisson", "Decorations/Panneau"}) {
        engine::SceneObject* object = Make(name);
        ASSERT_NE(object, nullptr);
        auto* random = object->GetComponent<RandomMaterial>();
        ASSERT_NE(random, nullptr) << name;
        ASSERT_NE(random->rend.get(), nullptr) << name;
        const auto& chosen = random->rend->sharedMaterials.front();
        // The pick is random, so the test asks only that the material in use is one of those the
        // component offers.
        EXPECT_NE(std::find(random->materials.begin(), random->materials.end(), chosen), random->materials.end()) << name;
    }
}

TEST_F(ParkTemplatesTest, RoundTreesGrowOneOfThreeCrowns) {
    // Crowns are told apart by mesh pointer, which relies on Resources::Load giving the same mesh
    // that the tree's own parts use.
    const std::vector<std::shared_ptr<engine::Mesh>> crowns = {
        engine::Resources::Load<engine::Mesh>("Models/Flores/ArbreRond#mesh/1"),
        engine::Resources::Load<engine::Mesh>("Models/Flores/Buisson#mesh/0"),
        engine::Resources::Load<engine::Mesh>("Models/Flores/ArbreFruitier#mesh/1")};
    // A null entry here would match a tree without a mesh in the search below.
    for (const auto& crown : crowns) ASSERT_NE(crown, nullptr);
    std::vector<bool> seen(crowns.size(), false);
    // Were the three crowns equally likely, 40 trees would miss one of them about 3 times in ten
    // million runs.
    for (int tree = 0; tree < 40; ++tree) {
        engine::SceneObject* object = Make("Flores/ArbreRond");
        ASSERT_NE(object, nullptr);
        engine::SceneObject* crown = Part(*object, "Model/Crown");
        ASSERT_NE(crown, nullptr);
        const auto it = std::find(crowns.begin(), crowns.end(), crown->GetComponent<engine::MeshFilter>()->sharedMesh);
        ASSERT_NE(it, crowns.end());
        // The distance from the start is the crown's index, so the bush crown marks seen[1].
        seen[static_cast<std::size_t>(it - crowns.begin())] = true;
        engine::SceneObject::Destroy(object);
    }
    EXPECT_EQ(seen, std::vector<bool>(crowns.size(), true));
}

} // namespace Marrowick::Wildmere::testing
