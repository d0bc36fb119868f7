// The characters' and the character buildings' templates as the game ships
// them: every reference resolves, each carries its interaction, and the
// characters' controllers play their poses on the models' moving parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/agents/CharacterPose.h"
#include "game/agents/IATrigger.h"
#include "game/agents/InteractionWithCharacterPlacement.h"
#include "game/agents/InteractionWithCharacterPlacementMultipleEject.h"
#include "game/agents/InteractionWithCharacterSpecialHome.h"
#include "game/agents/InteractionWithCharacterSpecialHomeMultiplesChars.h"
#include "game/agents/LaunchAnimationWithCharacter.h"
#include "game/camera/CameraFPS.h"
#include "game/camera/WaterFx.h"
#include "tests/game/agents/CharacterWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

using engine::testing::TestWorld;

// Compares log counts around its work, so a broken reference shows up as a new error even when the
// object itself was created.
class ContentTest : public CharacterWorld {
protected:
    void SetUp() override {
        // Set before the base SetUp, so both layer names are in place before the base class or a
        // test creates anything.
        engine::LayerMask::SetLayerName(9, "onlyDay");
        engine::LayerMask::SetLayerName(10, "onlyNight");
        CharacterWorld::SetUp();
    }
    // Returns null when nothing loads at the path, so callers assert before use. The two steps run
    // before the return, so a caller sees the object after its first updates, and whatever they
    // log falls inside the caller's error count.
    engine::SceneObject* Make(const std::string& path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (!prefab) return nullptr;
        engine::SceneObject* object = engine::Instantiate(*prefab);
        world.Step(2);
        return object;
    }
    static std::size_t Errors() { return TestWorld::LogCount(engine::LogLevel::Error); }
    static std::size_t Warnings() { return TestWorld::LogCount(engine::LogLevel::Warning); }
};

// The name is both the file name under Personnages/ and the suffix of the generated test name, so
// it may hold only letters, digits and underscores.
struct CharacterCase {
    const char* name;
    GameSettings::ECharacters kind;
};

class CharacterTemplate : public ContentTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CharacterTemplate, IsADraggableCharacterWithItsCameraEffectsAndPoses) {
    // Taken before the template is made, so errors from loading, instantiating and the first two
    // steps all count against this character.
    const std::size_t errors = Errors();
    engine::SceneObject* object = Make(std::string("Personnages/") + GetParam().name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Errors(), errors);
    auto* character = object->GetComponent<DragCharacter>();
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->character, GetParam().kind);
    ASSERT_TRUE(character->characterCamera);
    // Its view opens by switching the camera's object on; the arrows turn it.
    EXPECT_FALSE(character->characterCamera->sceneObject().activeSelf());
    // The component's own flag is on while its object is off, so activating the object is enough
    // to open the view.
    EXPECT_TRUE(character->characterCamera->enabled());
    EXPECT_NE(character->characterCamera->GetComponent<CameraFPS>(), nullptr);
    EXPECT_TRUE(character->FxSplash);
    EXPECT_TRUE(character->FxHalo);
    EXPECT_FALSE(character->FxHalo->activeSelf());
    EXPECT_TRUE(character->audioSource3D);
    EXPECT_TRUE(character->collider);
    EXPECT_EQ(object->children().front()->name(), "Model");
    for (const char* part : {"Model/Body/ArmR", "Model/Body/LegL", "Model/Body/Head"})
        EXPECT_NE(object->transform().Find(part), nullptr) << part;
    auto* animator = object->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Counted from here, so warnings logged while the template was built do not matter; playing
    // the poses must add none.
    const std::size_t warnings = Warnings();
    // Each pose gets one step before the state of layer 0 is read, so it must be found by name and
    // entered within that step.
    for (const char* pose : {"Carried", "Sitting", "Floating", "Waving", "Idle"}) {
        animator->Play(pose);
        world.Step();
        EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, pose);
    }
    EXPECT_EQ(Warnings(), warnings);
}

INSTANTIATE_TEST_SUITE_P(Content, CharacterTemplate,
                         ::testing::Values(CharacterCase{"Tobble", GameSettings::ECharacters::Tobble},
                                           CharacterCase{"Cochon", GameSettings::ECharacters::Cochon},
                                           CharacterCase{"Lapin", GameSettings::ECharacters::Lapin},
                                           CharacterCase{"Renard", GameSettings::ECharacters::Renard},
                                           CharacterCase{"Ecureil", GameSettings::ECharacters::Ecureil}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContentTest, ThePoseFollowsTheCharactersSituation) {
    DragCharacter* lapin = MakeCharacter("Lapin", {0, 0, 0});
    world.Step(20);
    EXPECT_EQ(CharacterPose::PoseOf(*lapin), CharacterPose::Pose::Free);
    PickUp(*lapin);
    EXPECT_EQ(CharacterPose::PoseOf(*lapin), CharacterPose::Pose::Carried);
    auto* bench = MakeBuilding<InteractionWithCharacterPlacement>("Banc", {5, 0, 5}, {2, 0.5f, 1});
    world.Step();
    Carry(*lapin, {5, 0, 5});
    EXPECT_EQ(CharacterPose::PoseOf(*lapin), CharacterPose::Pose::Sitting);
    // Released first, so the last pose is read from a character that no building holds. The flag
    // is then set by hand, which tests the floating pose without painting water.
    bench->ReleaseCharacter();
    lapin->inWater = true;
    EXPECT_EQ(CharacterPose::PoseOf(*lapin), CharacterPose::Pose::Floating);
}

// The check is a function per case, because the buildings are looked up by different component
// types while the test body stays shared.
struct BuildingCase {
    const char* path;
    std::function<bool(engine::SceneObject&)> check;
};

class BuildingTemplate : public ContentTest, public ::testing::WithParamInterface<BuildingCase> {};

TEST_P(BuildingTemplate, IsTaggedAndCarriesItsInteraction) {
    const std::size_t errors = Errors();
    engine::SceneObject* object = Make(GetParam().path);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Errors(), errors);
    // Needed for a drop to take hold: a character dropped on a bench tagged "Untagged" stays free.
    EXPECT_EQ(object->tag, "InteractionWithCharacter");
    EXPECT_NE(object->GetComponent<InteractionWithCharacter>(), nullptr);
    EXPECT_EQ(object->children().front()->name(), "Model");
    // Body must not hang directly under the root; the model's parts belong below Model, the first
    // child.
    EXPECT_EQ(object->transform().Find("Body"), nullptr);
    EXPECT_TRUE(GetParam().check(*object));
}

// The size is compared because all_of is true for an empty list. With n = 3, a list of two set
// references fails on size, and a list of three with one unset fails in all_of.
template <class T> bool AllSet(const std::vector<engine::Ref<T>>& refs, std::size_t n) {
    return refs.size() == n && std::all_of(refs.begin(), refs.end(), [](const auto& r) { return static_cast<bool>(r); });
}

// The test name is what follows the slash: "Decorations/Banc" becomes "Banc", since gtest names
// cannot hold a slash. Two paths with the same last part would clash.
INSTANTIATE_TEST_SUITE_P(
    Content, BuildingTemplate,
    ::testing::Values(
        BuildingCase{"Decorations/Banc",
                     [](engine::SceneObject& o) {
                         // Every check tests the component pointer first, so a missing component
                         // gives false and is never dereferenced.
                         auto* bench = o.GetComponent<InteractionWithCharacterPlacement>();
                         return bench && bench->placeholder && bench->releaseOnTouch;
                     }},
        BuildingCase{"Vehicules/Jeep",
                     [](engine::SceneObject& o) {
                         auto* car = o.GetComponent<InteractionWithCharacterPlacementMultipleEject>();
                         // The jeep sends the message to its own object: the target is compared
                         // with the address of this instance, so a reference to another object
                         // fails.
                         return car && AllSet(car->placeholder, 3) && car->animator && o.GetComponent<IATrigger>() &&
                                car->sendMessageOnCharacterEnter && car->onEnter.toSend == "TriggerStart" &&
                                car->onEnter.target.get() == &o;
                     }},
        BuildingCase{"Batiments/Maison",
                     [](engine::SceneObject& o) {
                         auto* house = o.GetComponent<InteractionWithCharacterSpecialHome>();
                         // Its box stays on in edit mode, where the house is moved and deleted.
                         return house && house->putCharacterAsChild && house->animator && house->characterEnter &&
                                house->characterExit && house->characterEjectAnother && !house->disableColliderWithMe;
                     }},
        BuildingCase{"Batiments/CabaneArbre",
                     [](engine::SceneObject& o) {
                         auto* home = o.GetComponent<InteractionWithCharacterSpecialHomeMultiplesChars>();
                         // A second box stays on in edit mode, where the tree house is moved and deleted.
                         const auto boxes = o.GetComponents<engine::BoxCollider>();
                         // The size is tested before boxes[0] is read. The order of the two
                         // colliders matters: hit must be the first, so the extra box has to come
                         // after it.
                         return home && AllSet(home->hotspots, 3) && home->animator && home->hit &&
                                boxes.size() == 2 && home->hit.get() == boxes[0];
                     }},
        BuildingCase{"Batiments/Scene",
                     [](engine::SceneObject& o) {
                         auto* stage = o.GetComponent<LaunchAnimationWithCharacter>();
                         // The same name must exist as a state in the stage's controller, which
                         // the last test here plays.
                         return stage && stage->animator && stage->animationDefault == "Applause";
                     }},
        BuildingCase{"Vehicules/Bateau",
                     [](engine::SceneObject& o) {
                         auto* boat = o.GetComponent<InteractionWithCharacterPlacementMultiple>();
                         auto* wake = o.GetComponent<WaterFx>();
                         return boat && AllSet(boat->placeholder, 2) && wake && wake->fx();
                     }}),
    [](const auto& info) { std::string n = info.param.path; return n.substr(n.find('/') + 1); });

// The stage plays a state named after each character, and the house and the
// car show their occupancy, without a warning from the controllers.
TEST_F(ContentTest, BuildingControllersKnowTheirStatesAndParameters) {
    engine::SceneObject* stage = Make("Batiments/Scene");
    engine::SceneObject* house = Make("Batiments/Maison");
    engine::SceneObject* car = Make("Vehicules/Jeep");
    ASSERT_TRUE(stage && house && car);
    const std::size_t warnings = Warnings();
    auto* stageAnimator = stage->GetComponent<engine::Animator>();
    for (const char* n : {"Tobble", "Cochon", "Lapin", "Renard", "Ecureil", "Applause"}) {
        stageAnimator->Play(n);
        world.Step();
        EXPECT_EQ(stageAnimator->GetCurrentAnimatorStateInfo(0).name, n);
    }
    house->GetComponent<engine::Animator>()->SetBool("isHouseOccupy", true);
    // The house is driven through a parameter and the car by playing its state, so one warning
    // count covers both ways of naming something the controller lacks.
    car->GetComponent<engine::Animator>()->Play("isOccupy");
    // A parameter takes effect as the controller updates, so the window light is looked at after
    // these steps.
    world.Step(3);
    EXPECT_TRUE(house->transform().Find("Model/Window/WindowLight")->sceneObject().activeSelf());
    EXPECT_EQ(Warnings(), warnings);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
