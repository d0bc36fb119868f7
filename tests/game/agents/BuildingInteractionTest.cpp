/*
 * Tests how buildings take in, show and let out characters, on top of a shared world with four
 * characters. Each fixture makes one building, sets its seats, exit and animator, and steps the
 * world once before the test body runs. Characters arrive either through Carry, which drags and
 * drops them, or straight through CharacterReleaseOn. They leave by a touch, a newcomer, a
 * pick-up, a direct release or the end of play mode. The results are read from the character's
 * parent, attachment, body and visibility, and from the building's animator. Several tests also
 * switch modes, since a hidden or seated character must survive edit mode and even the deletion of
 * its building.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "game/agents/ChangeCharacterTexture.h"
#include "game/agents/CharacterDump.h"
#include "game/agents/IATrigger.h"
#include "game/agents/InteractionWithCharacterPlacement.h"
#include "game/agents/InteractionWithCharacterPlacementMultipleEject.h"
#include "game/agents/InteractionWithCharacterSpecialHome.h"
#include "game/agents/InteractionWithCharacterSpecialHomeMultiplesChars.h"
#include "game/agents/LaunchAnimationWithCharacter.h"
#include "game/agents/PlayAnimationTouch.h"
#include "game/agents/SquashTouch.h"
#include "game/construction/CyclingDecoration.h"
#include "engine/render/Mesh.h"
#include "tests/game/agents/CharacterWorld.h"

namespace Marrowick::Wildmere::testing {
namespace {

using engine::Vector3;

// The states have neither clips nor transitions. "isOccupy" is both a parameter and a state, so
// tests read GetBool for the first and StateOf for the second. "Lapin" and "Renard" match
// character names, which the stage uses to choose a state.
constexpr const char* kController = R"({
  "parameters": [ { "name": "isOccupy", "type": "bool" }, { "name": "isHouseOccupy", "type": "bool" } ],
  "layers": [ { "states": [ { "name": "Idle" }, { "name": "isOccupy" }, { "name": "isNotOccupy" },
                            { "name": "Lapin" }, { "name": "Renard" }, { "name": "Dance" } ] } ]
})";

class BuildingTest : public CharacterWorld {
protected:
    void SetUp() override {
        CharacterWorld::SetUp();
        for (int i = 0; i < 4; ++i) {
            // The characters wait at x = -10, -8, -6 and -4 with z = -10, well away from the
            // buildings at (5, 0, 5).
            chars.push_back(MakeCharacter(kNames[i], {-10.0f + 2.0f * static_cast<float>(i), 0, -10}));
        }
    }
    static engine::Animator* AddAnimator(engine::SceneObject& object) {
        auto* animator = object.AddComponent<engine::Animator>();
        // The controller is parsed anew for each call, so two buildings do not share one.
        animator->setRuntimeAnimatorController(engine::AnimationController::Parse(kController, "building"));
        return animator;
    }
    static std::string StateOf(const engine::Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }
    /// The number of child objects of `o` that are not being destroyed.
    static int LiveChildren(const engine::SceneObject& o) {
        int n = 0;
        // An object marked for destruction can still be in the child list, so it is skipped; a
        // replaced copy then counts as gone at once.
        for (const auto& c : o.children()) n += c->destroying() ? 0 : 1;
        return n;
    }
    static bool Shown(const DragCharacter* c) { return c->sceneObject().activeSelf(); }

    // The order matters: tests take chars[0] as Lapin and chars[1] as Renard and expect the stage
    // to play the states of those names.
    static constexpr const char* kNames[] = {"Lapin", "Renard", "Cochon", "Tobble"};
    std::vector<DragCharacter*> chars;
};

// --- One seat ---

class BenchTest : public BuildingTest {
protected:
    // The seat and the animator are set before the step, so the bench is complete when the world
    // first runs it.
    void SetUp() override {
        BuildingTest::SetUp();
        bench = MakeBuilding<InteractionWithCharacterPlacement>("Banc", {5, 0, 5}, {2, 0.5f, 1});
        bench->placeholder = Child(bench->sceneObject(), "Seat", {0.3f, 0.5f, 0});
        bench->animator = AddAnimator(bench->sceneObject());
        world.Step();
    }
    InteractionWithCharacterPlacement* bench = nullptr;
};

TEST_F(BenchTest, SeatsADroppedCharacterAtThePlaceholder) {
    Carry(*chars[0], {5, 0, 5});
    EXPECT_EQ(chars[0]->attachTo(), bench);
    EXPECT_EQ(chars[0]->transform().parent(), &bench->placeholder->transform());
    EXPECT_TRUE(chars[0]->rigidBody()->isKinematic());
    EXPECT_FALSE(chars[0]->rigidBody()->useGravity());
    // The bench stands at x = 5 and the seat is 0.3 to the side, hence 5.3; the height 0.5 comes
    // from the seat as well.
    EXPECT_NEAR(chars[0]->transform().position().x, 5.3f, 1e-4f);
    EXPECT_NEAR(chars[0]->transform().position().y, 0.5f, 1e-4f);
    EXPECT_EQ(StateOf(*bench->animator), "isOccupy");
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Info, "Release Char on"), 1u);
}

// Refusal leaves the newcomer unattached with a non-kinematic body, so physics moves it, and the
// first character keeps the seat.
TEST_F(BenchTest, ATakenSeatRefusesTheNextCharacterWhichFalls) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    EXPECT_EQ(chars[1]->attachTo(), nullptr);
    EXPECT_FALSE(chars[1]->rigidBody()->isKinematic());
    EXPECT_EQ(bench->heldCharacter(), chars[0]);
}

TEST_F(BenchTest, ATouchWithReleaseOnTouchLetsItGoWhereItSat) {
    bench->releaseOnTouch = true;
    Carry(*chars[0], {5, 0, 5});
    // The point is on the bench but at x = 4.5, away from the character sitting at 5.3, so the
    // touch is meant for the bench.
    Tap({4.5f, 0.5f, 5.2f});
    EXPECT_EQ(bench->heldCharacter(), nullptr);
    EXPECT_EQ(chars[0]->attachTo(), nullptr);
    EXPECT_EQ(chars[0]->transform().parent(), nullptr);
    EXPECT_TRUE(chars[0]->rigidBody()->isKinematic()); // stays at the seat until picked up
    EXPECT_EQ(StateOf(*bench->animator), "isNotOccupy");
}

TEST_F(BenchTest, ReleasingAnEmptySeatLogsAndChangesNothing) {
    bench->ReleaseCharacter();
    EXPECT_EQ(engine::testing::TestWorld::LogCount(engine::LogLevel::Info, "Try to release no-one"), 1u);
    EXPECT_EQ(bench->heldCharacter(), nullptr);
}

TEST_F(BenchTest, EnterAndExitMessagesReachTheirTarget) {
    // EnableOrDisable flips the toggle's enabled flag: one flip per message.
    auto* toggle = engine::SceneObject::Create("Lamp")->AddComponent<PlayAnimationTouch>();
    world.Step();
    // The starting value is kept because the message flips the flag instead of setting it: one
    // flip on entry must differ from it, and a second on exit must restore it.
    const bool before = toggle->enabled();
    bench->sendMessageOnCharacterEnter = true;
    bench->sendMessageOnCharacterExit = true;
    bench->onEnter = {"EnableOrDisable", &toggle->sceneObject()};
    bench->onExit = {"EnableOrDisable", &toggle->sceneObject()};
    Carry(*chars[0], {5, 0, 5}, 0);
    EXPECT_NE(toggle->enabled(), before);
    bench->ReleaseCharacter();
    EXPECT_EQ(toggle->enabled(), before);
}

TEST_F(BenchTest, RemoteTouchPassesTheTouchOn) {
    auto* lamp = engine::SceneObject::Create("Lamp")->AddComponent<SquashTouch>();
    world.Step();
    bench->useRemoteTouch = true;
    bench->toNotify = lamp;
    Tap({4.5f, 0.5f, 5.2f});
    EXPECT_TRUE(lamp->run);
}

TEST_F(BenchTest, OnlyPlayModeEnablesIt) {
    SwitchTo(GameMode::States::EditMode);
    EXPECT_FALSE(bench->enabled());
    SwitchTo(GameMode::States::PlayMode);
    EXPECT_TRUE(bench->enabled());
}

// --- Several seats, ejecting ---

class CarTest : public BuildingTest {
protected:
    // The three seats lie at local z = 1, 0 and -1. The exit and the push are given in the car's
    // own axes, and the quarter turn makes a mix-up with world axes visible.
    void SetUp() override {
        BuildingTest::SetUp();
        car = MakeBuilding<InteractionWithCharacterPlacementMultipleEject>("Jeep", {5, 0, 5}, {2, 1, 3});
        for (int i = 0; i < 3; ++i)
            car->placeholder.push_back(Child(car->sceneObject(), "Seat" + std::to_string(i), {0, 1, 1.0f - static_cast<float>(i)}));
        car->positionOfRelease = {2, 0, 0};
        car->forceOnRelease = {3, 0, 0};
        car->animator = AddAnimator(car->sceneObject());
        car->sceneObject().transform().setEulerAngles({0, 90, 0});
        world.Step();
    }
    void Fill(int n) {
        // Calls the building directly, without dragging, so seats fill from index 0 in the order
        // of chars. A failed ASSERT leaves this helper but not the test that called it.
        for (int i = 0; i < n; ++i) ASSERT_TRUE(car->CharacterReleaseOn(chars[static_cast<std::size_t>(i)]));
    }
    InteractionWithCharacterPlacementMultipleEject* car = nullptr;
};

TEST_F(CarTest, TakesTheFirstFreeSeatAndStaysEnabledInEveryMode) {
    Carry(*chars[0], {5, 0, 5});
    // allChars runs parallel to placeholder: the index of a character is the index of its seat.
    EXPECT_EQ(car->allChars[0].get(), chars[0]);
    EXPECT_EQ(car->CurrentCharacterNumber(), 1);
    EXPECT_EQ(car->HeldCharacterCount(), 1);
    EXPECT_EQ(StateOf(*car->animator), "isOccupy");
    SwitchTo(GameMode::States::EditMode);
    EXPECT_TRUE(car->enabled());
}

// With no free seat the last one is cleared and reused, so the count stays at 3 and the car must
// not show its empty state in between.
TEST_F(CarTest, AFourthPassengerThrowsOutTheThirdSeatAtTheExitWithThePush) {
    Fill(3);
    ASSERT_TRUE(car->CharacterReleaseOn(chars[3]));
    EXPECT_EQ(car->allChars[2].get(), chars[3]);
    EXPECT_EQ(car->CurrentCharacterNumber(), 3);
    EXPECT_TRUE(car->IsEjected());
    EXPECT_EQ(StateOf(*car->animator), "isOccupy");
    DragCharacter* out = chars[2];
    EXPECT_EQ(out->transform().parent(), nullptr);
    EXPECT_FALSE(out->rigidBody()->isKinematic());
    // The car is turned a quarter: its local +x is world -z.
    EXPECT_NEAR(out->transform().position().x, 5.0f, 1e-4f);
    // The exit is 2 along the car's local +x, which points to world -z: 5 - 2 = 3.
    EXPECT_NEAR(out->transform().position().z, 3.0f, 1e-4f);
    world.Step();
    // Checked after a step, so that the push has reached the body's velocity; it is 3 along local
    // +x and must show up as motion towards -z.
    EXPECT_LT(out->rigidBody()->velocity().z, -1.0f);
}

TEST_F(CarTest, TouchesEmptyItFromTheLastSeatAndOnlyThenShowEmpty) {
    car->releaseOnTouch = true;
    Fill(3);
    // The number left is also the index just emptied: after the first touch two passengers remain
    // and allChars[2] is null. The animator may show "isNotOccupy" once the count reaches 0, not
    // before.
    for (int left = 2; left >= 0; --left) {
        Tap({5.5f, 1, 5.5f});
        EXPECT_EQ(car->CurrentCharacterNumber(), left);
        EXPECT_EQ(car->allChars[static_cast<std::size_t>(left)].get(), nullptr);
        EXPECT_EQ(StateOf(*car->animator), left ? "isOccupy" : "isNotOccupy");
    }
}

TEST_F(CarTest, WithTheBooleanItDrivesIsOccupy) {
    // Set before anyone boards, so that entry and exit both go through the parameter instead of a
    // state.
    car->useAnimatorBoolean = true;
    Fill(1);
    EXPECT_TRUE(car->animator->GetBool("isOccupy"));
    car->ReleaseCharacter();
    EXPECT_FALSE(car->animator->GetBool("isOccupy"));
}

TEST_F(CarTest, AFullOneSeatCarSwapsWithoutShowingEmpty) {
    // Both lists shrink together because they share their indices.
    car->placeholder.resize(1);
    car->allChars.resize(1);
    car->useAnimatorBoolean = true;
    Fill(1);
    int offs = 0;
    // Samples the parameter at the moment a passenger is released. A swap has to keep it true
    // there, or the car would flash its empty look between two passengers.
    car->OnCharacterRelease.AddListener([&](DragCharacter*) { offs += car->animator->GetBool("isOccupy") ? 0 : 1; });
    ASSERT_TRUE(car->CharacterReleaseOn(chars[1]));
    EXPECT_EQ(offs, 0);
    EXPECT_EQ(car->allChars[0].get(), chars[1]);
}

// The other passenger stays where it is: seat 0 becomes null and is not filled from seat 1, so a
// null entry can come before a taken one.
TEST_F(CarTest, PickingAPassengerUpFreesItsSeat) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    ASSERT_EQ(car->CurrentCharacterNumber(), 2);
    PickUp(*chars[0]);
    EXPECT_EQ(car->allChars[0].get(), nullptr);
    EXPECT_EQ(car->CurrentCharacterNumber(), 1);
    EXPECT_TRUE(chars[0]->isDragged());
}

TEST_F(CarTest, LeavingPlayModeLetsEveryPassengerOut) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    SwitchTo(GameMode::States::EditMode);
    EXPECT_EQ(car->CurrentCharacterNumber(), 0);
    EXPECT_EQ(chars[0]->attachTo(), nullptr);
    EXPECT_EQ(chars[1]->transform().parent(), nullptr);
}

TEST_F(CarTest, TheTriggerDrivesOnlyWhileSomeoneSits) {
    // The holder count the vehicle's IATrigger reads.
    const ICharacterHolder* holder = car->GetComponent<ICharacterHolder>();
    ASSERT_EQ(holder, car);
    Fill(2);
    EXPECT_EQ(holder->HeldCharacterCount(), 2);
    car->ReleaseCharacter();
    car->ReleaseCharacter();
    EXPECT_EQ(holder->HeldCharacterCount(), 0);
}

// --- Cycling looks with characters ---

TEST_F(CarTest, ACarCyclesOnlyWhenEmptyAndTheStepAfterAnEjectionIsUsedUp) {
    auto* looks = car->sceneObject().AddComponent<CyclingDecoration>();
    // Three looks with empty entries are enough, since the test follows the position and not what
    // is displayed.
    looks->toEnable.resize(3);
    world.Step();
    Fill(1);
    looks->GoNext();
    EXPECT_EQ(looks->currentCyclingPosition(), 0) << "someone is seated";
    car->ReleaseCharacter();
    // The car is empty now, but the ejection flag is still set: this call clears it and does not
    // move. The next call is the first that advances, from 0 to 1.
    looks->GoNext();
    EXPECT_EQ(looks->currentCyclingPosition(), 0) << "the ejection uses up this step";
    EXPECT_FALSE(car->IsEjected());
    looks->GoNextPingPong();
    EXPECT_EQ(looks->currentCyclingPosition(), 1);
}

TEST_F(BenchTest, ALookLetsTheCharactersOfItsSpotsOut) {
    auto* seats = MakeBuilding<InteractionWithCharacterPlacementMultiple>("Boat", {-5, 0, 5}, {1, 0.5f, 2});
    seats->placeholder = {Child(seats->sceneObject(), "Seat1", {0, 0.5f, 0}), Child(seats->sceneObject(), "Seat2", {0, 0.5f, 1})};
    auto* looks = engine::SceneObject::Create("Kiosk")->AddComponent<CyclingDecoration>();
    looks->toEnable.resize(2);
    // The spots belong to look 1, the one being switched to, and mix a single seat with a building
    // of several; both kinds must be emptied by the same step.
    looks->toEnable[1].interactionWithCharacter = {bench, seats};
    world.Step();
    Carry(*chars[0], {5, 0, 5});
    ASSERT_TRUE(seats->CharacterReleaseOn(chars[1]));
    ASSERT_TRUE(seats->CharacterReleaseOn(chars[2]));
    looks->GoNext();
    EXPECT_EQ(looks->currentCyclingPosition(), 1);
    EXPECT_EQ(bench->HeldCharacterCount(), 0);
    EXPECT_EQ(seats->HeldCharacterCount(), 0);
    EXPECT_EQ(chars[0]->attachTo(), nullptr);
}

// --- A home for one ---

class HouseTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        house = MakeBuilding<InteractionWithCharacterSpecialHome>("Maison", {5, 0, 5}, {3, 2, 3});
        house->putCharacterAsChild = Child(house->sceneObject(), "Window", {0, 1, -1.5f});
        // The exit is 2.5 in front of the house, at world z = 5 - 2.5 = 2.5, and the push points
        // the same way.
        house->positionOfRelease = {0, 0, -2.5f};
        house->forceOnRelease = {0, 0, -2};
        house->animator = AddAnimator(house->sceneObject());
        // Entry, exit and ejection get separate clips so that a test can tell which of them is
        // sounding.
        house->characterEnter = Tone("in", 5);
        house->characterExit = Tone("out", 5);
        house->characterEjectAnother = Tone("eject", 5);
        world.Step();
    }
    InteractionWithCharacterSpecialHome* house = nullptr;
};

// The real character is deactivated and stays attached to the house, while the window shows a
// clone of its model. The dump must still list the hidden character with its holder.
TEST_F(HouseTest, HidesTheCharacterAndShowsACopyInTheWindow) {
    Carry(*chars[0], {5, 0, 5});
    EXPECT_FALSE(Shown(chars[0]));
    EXPECT_EQ(chars[0]->attachTo(), house);
    EXPECT_EQ(LiveChildren(*house->putCharacterAsChild), 1);
    EXPECT_EQ(house->putCharacterAsChild->children().front()->name(), "Model (Clone)");
    EXPECT_TRUE(house->animator->GetBool("isHouseOccupy"));
    EXPECT_TRUE(Sounding(house->characterEnter));
    EXPECT_EQ(CharacterDump::Characters()[0]["holder"], "Maison");
}

TEST_F(HouseTest, ATouchLetsTheOccupantOutAtTheDoor) {
    Carry(*chars[0], {5, 0, 5});
    Tap({5, 2, 5});
    EXPECT_TRUE(Shown(chars[0]));
    EXPECT_EQ(chars[0]->attachTo(), nullptr);
    // The tolerance is wider than in the tree house tests because this home also pushes the
    // character as it leaves.
    EXPECT_NEAR(chars[0]->transform().position().z, 2.5f, 0.1f);
    EXPECT_EQ(LiveChildren(*house->putCharacterAsChild), 0);
    EXPECT_FALSE(house->animator->GetBool("isHouseOccupy"));
    EXPECT_TRUE(Sounding(house->characterExit));
    world.Step();
    EXPECT_LT(chars[0]->rigidBody()->velocity().z, -0.5f);
}

TEST_F(HouseTest, ANewcomerSendsTheOccupantOutWithTheEjectSound) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5}, 0);
    EXPECT_TRUE(Shown(chars[0]));
    EXPECT_EQ(chars[0]->attachTo(), nullptr);
    EXPECT_FALSE(Shown(chars[1]));
    EXPECT_EQ(house->heldCharacter(), chars[1]);
    EXPECT_TRUE(Sounding(house->characterEjectAnother));
    // The first occupant's copy must be gone or marked for destruction by now, leaving the
    // newcomer's copy as the one that counts.
    EXPECT_EQ(LiveChildren(*house->putCharacterAsChild), 1);
}

TEST_F(HouseTest, PassesTouchesAndDropsOnToItsRemoteButNeverToItself) {
    auto* bell = engine::SceneObject::Create("Bell")->AddComponent<SquashTouch>();
    // The bell is told to react in play mode, the mode these touches happen in.
    bell->gameState = {GameMode::States::PlayMode};
    world.Step();
    house->remoteTouch = &bell->sceneObject();
    Carry(*chars[0], {5, 0, 5}, 0);
    EXPECT_FALSE(bell->run) << "a drop rings only with remoteTouchOnDrop";
    house->remoteTouchOnDrop = true;
    Carry(*chars[1], {5, 0, 5}, 0);
    EXPECT_TRUE(bell->run);
    // Cleared by hand so that the next check proves a new touch and not the earlier drop.
    bell->run = false;
    Tap({5, 2, 5});
    EXPECT_TRUE(bell->run);
    // Forwarding a touch to its own object would call the same handler again without end. Getting
    // past the tap is the whole check.
    house->remoteTouch = &house->sceneObject();
    Tap({5, 2, 5}); // its own object: no endless touch
    SUCCEED();
}

TEST_F(HouseTest, CollidersFollowPlayMode) {
    auto* box = house->GetComponent<engine::BoxCollider>();
    SwitchTo(GameMode::States::EditMode);
    EXPECT_FALSE(box->enabled());
    SwitchTo(GameMode::States::PlayMode);
    EXPECT_TRUE(box->enabled());
}

// Leaving play empties the house but keeps the former occupant hidden during edit mode. Returning
// to play shows it again, enabled and on the grid, with the number of characters unchanged.
TEST_F(HouseTest, LeavingPlayHidesTheOccupantAndPlayBringsItBack) {
    Carry(*chars[0], {5, 0, 5});
    SwitchTo(GameMode::States::EditMode);
    EXPECT_FALSE(Shown(chars[0]));
    EXPECT_EQ(chars[0]->attachTo(), nullptr);
    EXPECT_EQ(LiveChildren(*house->putCharacterAsChild), 0);
    SwitchTo(GameMode::States::PlayMode);
    EXPECT_TRUE(Shown(chars[0]));
    EXPECT_TRUE(chars[0]->enabled());
    EXPECT_TRUE(engine::SceneObject::FindObjectsOfType<DragCharacter>().size() == chars.size());
    EXPECT_TRUE(Grid::instance()->IsOnGrid(chars[0]->transform().position()));
}

// The occupant has to be off the house before the deletion, since destroying an object takes its
// children along. Its return in play mode must not depend on the house either.
TEST_F(HouseTest, AHouseDeletedInEditModeLeavesItsOccupant) {
    Carry(*chars[0], {5, 0, 5});
    SwitchTo(GameMode::States::EditMode);
    engine::Object::Destroy(&house->sceneObject());
    world.Step();
    SwitchTo(GameMode::States::PlayMode);
    ASSERT_TRUE(chars[0]);
    EXPECT_TRUE(Shown(chars[0]));
}

// --- A home for several ---

class TreeHouseTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        home = MakeBuilding<InteractionWithCharacterSpecialHomeMultiplesChars>("CabaneArbre", {5, 0, 5}, {3, 3, 3});
        // Two hotspots make this a home for two, so a third character forces someone out.
        home->hotspots = {Child(home->sceneObject(), "Spot0", {-1, 2, -1.5f}),
                          Child(home->sceneObject(), "Spot1", {1, 2, -1.5f})};
        home->positionOfRelease = {0, 0, -2.5f};
        home->animator = AddAnimator(home->sceneObject());
        world.Step();
    }
    InteractionWithCharacterSpecialHomeMultiplesChars* home = nullptr;
};

TEST_F(TreeHouseTest, EachCharacterTakesTheNextHotspot) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    // currentNbOfChars is also the index of the next free hotspot: 0 for the first character, 1
    // for the second, then 2 when full.
    EXPECT_EQ(home->currentNbOfChars, 2);
    EXPECT_EQ(LiveChildren(*home->hotspots[0]), 1);
    EXPECT_EQ(LiveChildren(*home->hotspots[1]), 1);
    EXPECT_FALSE(Shown(chars[0]));
    EXPECT_FALSE(Shown(chars[1]));
    EXPECT_TRUE(home->animator->GetBool("isHouseOccupy"));
}

// Characters 0 and 1 take both places, then character 2 replaces character 1 at index 1. The count
// ends at 2, not 3, and character 0 is left alone.
TEST_F(TreeHouseTest, WhenFullTheNewestPlaceIsEmptiedFirst) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(home->CharacterReleaseOn(chars[static_cast<std::size_t>(i)]));
    EXPECT_EQ(home->allChars[1].get(), chars[2]);
    EXPECT_TRUE(Shown(chars[1]));
    EXPECT_EQ(chars[1]->attachTo(), nullptr);
    EXPECT_EQ(home->currentNbOfChars, 2);
}

// Exits run in reverse order of entry, and the occupancy flag stays true while one character
// remains.
TEST_F(TreeHouseTest, TouchesLetThemOutHighestFirstAndTheLastExitEndsOccupancy) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    Tap({5, 3, 5});
    EXPECT_TRUE(Shown(chars[1]));
    EXPECT_FALSE(Shown(chars[0]));
    EXPECT_TRUE(home->animator->GetBool("isHouseOccupy"));
    // No push is set for this home, so the character must be exactly at the exit, 5 - 2.5 = 2.5.
    EXPECT_NEAR(chars[1]->transform().position().z, 2.5f, 1e-4f);
    Tap({5, 3, 5});
    EXPECT_TRUE(Shown(chars[0]));
    EXPECT_FALSE(home->animator->GetBool("isHouseOccupy"));
    EXPECT_EQ(home->currentNbOfChars, 0);
}

// Both characters must come back, so the home has to remember all of its former occupants and not
// just the newest.
TEST_F(TreeHouseTest, LeavingPlayEmptiesItAndPlayBringsEveryoneBack) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    SwitchTo(GameMode::States::EditMode);
    EXPECT_EQ(home->currentNbOfChars, 0);
    EXPECT_EQ(LiveChildren(*home->hotspots[0]), 0);
    EXPECT_FALSE(home->GetComponent<engine::BoxCollider>()->enabled());
    SwitchTo(GameMode::States::PlayMode);
    EXPECT_TRUE(Shown(chars[0]));
    EXPECT_TRUE(Shown(chars[1]));
}

// --- A stage ---

class StageTest : public BuildingTest {
protected:
    void SetUp() override {
        BuildingTest::SetUp();
        stage = MakeBuilding<LaunchAnimationWithCharacter>("Scene", {5, 0, 5}, {3, 1, 3});
        stage->animator = AddAnimator(stage->sceneObject());
        // Named after a state of the test controller that is not a character's name, so it cannot
        // be mistaken for a character's own animation.
        stage->animationDefault = "Dance";
        world.Step();
    }
    LaunchAnimationWithCharacter* stage = nullptr;
};

TEST_F(StageTest, PlaysTheCharactersOwnAnimationAndHidesItOnStage) {
    Carry(*chars[1], {5, 0, 5});
    // The state is picked by the character's name: chars[1] is Renard.
    EXPECT_EQ(StateOf(*stage->animator), "Renard");
    EXPECT_FALSE(Shown(chars[1]));
    // The actor hangs directly under the stage, which is why deleting a stage needs the care
    // tested below.
    EXPECT_EQ(chars[1]->transform().parent(), &stage->transform());
}

// The first actor keeps the stage and its animation goes on; the second stays visible and
// unattached.
TEST_F(StageTest, RefusesASecondCharacter) {
    Carry(*chars[0], {5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    EXPECT_EQ(chars[1]->attachTo(), nullptr);
    EXPECT_TRUE(Shown(chars[1]));
    EXPECT_EQ(StateOf(*stage->animator), "Lapin");
}

TEST_F(StageTest, ATouchPlaysTheDefaultAnimation) {
    Tap({5, 1, 5});
    EXPECT_EQ(StateOf(*stage->animator), "Dance");
}

// Release here differs from the seats and homes: the stage no longer holds the character, yet the
// actor remains hidden and still its child.
TEST_F(StageTest, ReleasingOnlyForgetsTheCharacter) {
    stage->releaseOnTouch = true;
    Carry(*chars[0], {5, 0, 5});
    Tap({5, 1, 5});
    EXPECT_EQ(stage->heldCharacter(), nullptr);
    EXPECT_FALSE(Shown(chars[0]));
    EXPECT_EQ(chars[0]->transform().parent(), &stage->transform());
}

TEST_F(StageTest, AStageDeletedInEditModeNeverTakesItsActorAlong) {
    // Runs the same round twice, because a released actor is still a child of the stage without
    // being its held character. Detaching the held character alone would miss that second case.
    for (bool forgotten : {false, true}) {
        SCOPED_TRACE(forgotten ? "forgotten by the stage" : "held by the stage");
        stage->releaseOnTouch = forgotten;
        Carry(*chars[0], {5, 0, 5});
        if (forgotten) Tap({5, 1, 5});
        SwitchTo(GameMode::States::EditMode);
        // Edit mode must cut the link itself, since the stage can be deleted from here on.
        EXPECT_EQ(chars[0]->transform().parent(), nullptr);
        SwitchTo(GameMode::States::PlayMode);
        ASSERT_TRUE(Shown(chars[0]));
    }
    SwitchTo(GameMode::States::EditMode);
    engine::Object::Destroy(&stage->sceneObject());
    world.Step();
    SwitchTo(GameMode::States::PlayMode);
    // The count is taken over the whole scene, so an actor destroyed along with the stage would
    // show as one character too few.
    EXPECT_EQ(engine::SceneObject::FindObjectsOfType<DragCharacter>().size(), chars.size());
}

// --- Dressing ---

TEST_F(BuildingTest, ChangeCharacterTextureDressesTheMatchingCharacterOnEntry) {
    auto* bench = MakeBuilding<InteractionWithCharacterPlacement>("Banc", {5, 0, 5}, {2, 0.5f, 1});
    auto* dresser = bench->sceneObject().AddComponent<ChangeCharacterTexture>();
    // Empty meshes are enough, as the checks compare pointers and not geometry.
    auto body = std::make_shared<engine::Mesh>();
    auto eyes = std::make_shared<engine::Mesh>();
    // The single entry is for Renard, with a body and eyes and null for the other parts.
    dresser->datas = {{body, nullptr, nullptr, eyes, nullptr, GameSettings::ECharacters::Renard}};
    world.Step();
    // Set before the character is carried in, because the dresser matches on this value at entry.
    chars[1]->character = GameSettings::ECharacters::Renard;
    Carry(*chars[0], {5, 0, 5}); // a Lapin: not listed
    // The model is the character's first child, and the eyes are the first child of that model.
    const auto model = [](const DragCharacter* c) { return c->sceneObject().children().front().get(); };
    EXPECT_NE(model(chars[0])->GetComponent<engine::MeshFilter>()->sharedMesh, body);
    // The bench has one seat, so the first visitor is released and carried off before the second
    // can enter.
    bench->ReleaseCharacter();
    Carry(*chars[0], {-5, 0, 5});
    Carry(*chars[1], {5, 0, 5});
    EXPECT_EQ(model(chars[1])->GetComponent<engine::MeshFilter>()->sharedMesh, body);
    EXPECT_EQ(model(chars[1])->children().front()->GetComponent<engine::MeshFilter>()->sharedMesh, eyes);
}

} // namespace
} // namespace Marrowick::Wildmere::testing
