/*
 * Drives one character through picking up, carrying, dropping, landing, floating and changes of
 * game mode, and checks the state it is left in. The shared fixture makes the character and lets
 * it settle at the origin; a test then moves it by touches or by setting its position, steps the
 * world and reads the character, its sounds or the JSON dump. Buildings are added after that and
 * get a step before the character is carried to them. Water is painted before the drop that should
 * find it.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/agents/CharacterDump.h"
#include "game/agents/InteractionWithCharacterPlacement.h"
#include "tests/game/agents/CharacterWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

using engine::Vector3;

class CharacterTest : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        lapin = MakeCharacter("Lapin", {0, 0, 0});
        // Lets the character come to rest first, so a landing from its creation cannot mix with
        // what a test measures.
        world.Step(30);
    }
    Vector3 Where() const { return lapin->transform().position(); }

    DragCharacter* lapin = nullptr;
};

TEST_F(CharacterTest, StartsFreeInPlayModeWithItsCamera) {
    EXPECT_TRUE(lapin->enabled());
    EXPECT_TRUE(lapin->characterCamera);
    EXPECT_EQ(lapin->attachTo(), nullptr);
    EXPECT_NEAR(Where().y, 0.0f, 0.05f);
    SwitchTo(GameMode::States::EditMode);
    EXPECT_FALSE(lapin->enabled());
}

TEST_F(CharacterTest, PickUpMakesItKinematicAndInvisibleToRays) {
    PickUp(*lapin);
    EXPECT_TRUE(lapin->isDragged());
    EXPECT_TRUE(lapin->rigidBody()->isKinematic());
    EXPECT_EQ(lapin->sceneObject().layer, engine::LayerMask::kIgnoreRaycast);
    EXPECT_TRUE(dispatcher->touchingADragable);
    EXPECT_TRUE(Sounding(pickUp));
}

TEST_F(CharacterTest, HangsSevenPercentOfTheScreenAboveTheFinger) {
    PickUp(*lapin);
    const Vector3 finger{5, 0, -3};
    Frame({engine::InputEvent::TouchMove(0, ScreenOf(finger))});
    // 7 % of a 40-unit-high view is 2.8 units further north (screen up = +z).
    EXPECT_NEAR(Where().x, 5.0f, 0.05f);
    // The finger is at z = -3, so the character hangs at -3 + 2.8 = -0.2; x is not shifted.
    EXPECT_NEAR(Where().z, -3.0f + 2.8f, 0.05f);
}

TEST_F(CharacterTest, CarriedOverNothingStaysWhereItLastWas) {
    PickUp(*lapin);
    Frame({engine::InputEvent::TouchMove(0, FingerFor({4, 0, 4}))});
    const Vector3 last = Where();
    // Beyond the board's collider nothing is hit.
    Frame({engine::InputEvent::TouchMove(0, FingerFor({30, 0, 4}))});
    EXPECT_EQ(Where(), last);
}

TEST_F(CharacterTest, DroppedOnGroundFallsFreeAndPlaysTheDropSound) {
    world.StepSeconds(0.3); // the pick-up sound of 0.2 s is over by the drop
    Carry(*lapin, {6, 0, 6}, 0);
    EXPECT_FALSE(lapin->isDragged());
    EXPECT_FALSE(lapin->rigidBody()->isKinematic());
    EXPECT_EQ(lapin->sceneObject().layer, engine::LayerMask::kDefault);
    EXPECT_FALSE(dispatcher->touchingADragable);
    EXPECT_EQ(lapin->attachTo(), nullptr);
    EXPECT_EQ(GameMode::instance().currentState(), GameMode::States::PlayMode);
    // The flags above are checked at the drop itself; the place is read after 60 more steps, which
    // give the fall time to end.
    world.Step(60);
    EXPECT_NEAR(Where().x, 6.0f, 0.1f);
    EXPECT_NEAR(Where().z, 6.0f, 0.1f);
}

TEST_F(CharacterTest, NoDropSoundWhileThePickUpSoundStillPlays) {
    // Five seconds are meant to outlast the whole carry, so the pick-up sound is still playing at
    // the drop.
    lapin->soundToPlayOnDrag = {Tone("long pick-up", 5.0f)};
    Carry(*lapin, {6, 0, 6}, 0);
    EXPECT_FALSE(Sounding(drop));
}

TEST_F(CharacterTest, FallingOffTheWorldBringsItBackToItsLastPlace) {
    // Beside the board and below it; a single step must be enough to bring the character back to
    // popArea().
    lapin->transform().setPosition({40, -6, 40});
    world.Step();
    EXPECT_EQ(Where(), lapin->popArea());
    EXPECT_NEAR(Where().x, 0.0f, 0.01f);
}

struct WaterCase {
    std::string name;
    // Both corners are included: 20 to 24 paints five squares a side, world 4 to 8.
    int x0, y0, x1, y1; // the painted water, global squares
    Vector3 drop;
    bool floats;
};

class CharacterWater : public CharacterTest, public ::testing::WithParamInterface<WaterCase> {};

// Floating needs water around the character, a splash does not. World x = 6 is square 22, whose
// neighbours 21 and 23 are painted, so it floats. World x = 4 is square 20, and 19 is dry, so it
// splashes without floating. At the corner, square 0 has -1 beside it, which counts as water.
TEST_P(CharacterWater, SplashesAndFloatsOnlyWithWaterAllRound) {
    const WaterCase& c = GetParam();
    Paint(c.x0, c.y0, c.x1, c.y1, GameSettings::waterColor);
    auto* splashFx = engine::SceneObject::Create("Splash FX")->AddComponent<engine::ParticleSystem>();
    lapin->FxSplash = splashFx;
    auto* source = lapin->sceneObject().AddComponent<engine::SoundSource>();
    source->playOnAwake = false;
    lapin->audioSource3D = source;
    lapin->soundToPlayOnHitWater = Tone("water", 1.0f);
    const Vector3 centre = lapin->collider->center();
    Carry(*lapin, c.drop);
    EXPECT_TRUE(splashFx->isPlaying());
    EXPECT_EQ(source->clip, lapin->soundToPlayOnHitWater);
    EXPECT_EQ(lapin->inWater, c.floats);
    EXPECT_EQ(lapin->FxHalo->activeSelf(), c.floats);
    // The box moves up by 0.3 when floating and must come back on pick-up, or the shift would add
    // up over repeated drops.
    EXPECT_NEAR(lapin->collider->center().y, centre.y + (c.floats ? 0.3f : 0.0f), 1e-5f);
    EXPECT_EQ(CharacterDump::Characters()[0]["floating"], c.floats);
    if (!c.floats) return;
    // Picked up again: the halo goes and the box comes down.
    PickUp(*lapin);
    EXPECT_FALSE(lapin->inWater);
    EXPECT_FALSE(lapin->FxHalo->activeSelf());
    EXPECT_NEAR(lapin->collider->center().y, centre.y, 1e-5f);
}

// Square (X, Y) lies at world (X - 16, Z - 16).
INSTANTIATE_TEST_SUITE_P(Character, CharacterWater,
                         ::testing::Values(WaterCase{"OpenWater", 20, 20, 24, 24, {6, 0, 6}, true},
                                           WaterCase{"BesideTheShore", 20, 20, 24, 24, {4, 0, 6}, false},
                                           WaterCase{"BoardCornerCountsOutsideAsWater", 0, 0, 1, 1, {-16, 0, -16}, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CharacterTest, SoftLandingOnGroundIsSilentAndAHardOneSounds) {
    auto* source = lapin->sceneObject().AddComponent<engine::SoundSource>();
    source->playOnAwake = false;
    lapin->audioSource3D = source;
    lapin->soundToPlayOnHitFloor = Tone("thud", 1.0f);
    // velocity acts as a limit here, not as a speed given to the character: the same fall from
    // height 3 is silent at 50 and sounds at 1.
    lapin->velocity = 50.0f;
    lapin->transform().setPosition({2, 3, 2});
    world.Step(90);
    EXPECT_FALSE(source->isPlaying());
    lapin->velocity = 1.0f;
    lapin->transform().setPosition({2, 3, 2});
    world.Step(90);
    EXPECT_EQ(source->clip, lapin->soundToPlayOnHitFloor);
}

// A suite name of its own, because gtest does not let TEST and TEST_F share one.
TEST(CharacterWaterTest, SquaresBeyondTheBoardCountAsWater) {
    engine::testing::TestWorld world;
    EXPECT_TRUE(DragCharacter::IsWaterOrOut({-1, 4})); // no board at all
}

TEST_F(CharacterTest, WaterOrOutReadsThePaintAndTheEdges) {
    Paint(3, 4, 3, 4, GameSettings::waterColor);
    EXPECT_TRUE(DragCharacter::IsWaterOrOut({3, 4}));
    // The painted square with its coordinates swapped, so mixing up X and Y fails the test.
    EXPECT_FALSE(DragCharacter::IsWaterOrOut({4, 3}));
    EXPECT_TRUE(DragCharacter::IsWaterOrOut({-1, 0}));
    EXPECT_TRUE(DragCharacter::IsWaterOrOut({33, 5}));
    EXPECT_TRUE(DragCharacter::IsWaterOrOut({5, 33}));
}

TEST_F(CharacterTest, DroppedOnAnUntaggedObjectStaysFree) {
    auto* bench = MakeBuilding<InteractionWithCharacterPlacement>("Bench", {5, 0, 5}, {2, 0.5f, 1});
    // The bench is otherwise set up like the ones that do hold a character; the tag makes the
    // difference.
    bench->sceneObject().tag = "Untagged";
    world.Step();
    Carry(*lapin, {5, 0, 5});
    EXPECT_EQ(lapin->attachTo(), nullptr);
    EXPECT_EQ(lapin->transform().parent(), nullptr);
}

TEST_F(CharacterTest, DumpListsNameHolderPositionAndFloating) {
    auto* bench = MakeBuilding<InteractionWithCharacterPlacement>("Banc", {5, 0, 5}, {2, 0.5f, 1});
    world.Step();
    Carry(*lapin, {5, 0, 5});
    const nlohmann::json dump = CharacterDump::Characters();
    ASSERT_EQ(dump.size(), 1u);
    EXPECT_EQ(dump[0]["name"], "Lapin");
    EXPECT_EQ(dump[0]["holder"], "Banc");
    EXPECT_EQ(dump[0]["floating"], false);
    EXPECT_NEAR(dump[0]["position"][0].get<float>(), 5.0f, 0.01f);
    bench->ReleaseCharacter();
    // With no holder the entry is still there, as JSON null.
    EXPECT_TRUE(CharacterDump::Characters()[0]["holder"].is_null());
}

TEST_F(CharacterTest, LeavingPlayOnABenchFreesItAndPlayBringsItBackThere) {
    MakeBuilding<InteractionWithCharacterPlacement>("Banc", {5, 0, 5}, {2, 0.5f, 1});
    world.Step();
    Carry(*lapin, {5, 0, 5});
    ASSERT_NE(lapin->attachTo(), nullptr);
    SwitchTo(GameMode::States::EditMode);
    EXPECT_EQ(lapin->attachTo(), nullptr);
    EXPECT_EQ(lapin->transform().parent(), nullptr);
    SwitchTo(GameMode::States::PlayMode);
    EXPECT_FALSE(lapin->rigidBody()->isKinematic());
    EXPECT_NEAR(Where().x, 5.0f, 0.01f);
    EXPECT_NEAR(Where().z, 5.0f, 0.01f);
}

TEST_F(CharacterTest, PickedUpFromABuildingLeavesIt) {
    auto* bench = MakeBuilding<InteractionWithCharacterPlacement>("Banc", {5, 0, 5}, {2, 0.5f, 1});
    world.Step();
    Carry(*lapin, {5, 0, 5});
    ASSERT_EQ(bench->heldCharacter(), lapin);
    Carry(*lapin, {-5, 0, -5});
    // Bench and character each keep their side of the link, so both must be cleared; otherwise the
    // bench would still name a character that has left.
    EXPECT_EQ(bench->heldCharacter(), nullptr);
    EXPECT_EQ(lapin->attachTo(), nullptr);
    EXPECT_NEAR(Where().x, -5.0f, 0.1f);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
