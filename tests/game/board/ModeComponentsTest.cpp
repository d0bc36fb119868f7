/*
 * Checks how components on scene objects react when the shared game mode changes: colliders,
 * behaviours and whole objects going on or off, animator triggers firing, and animations freezing.
 * Each test builds an object, fills in the modes its component listens for, and steps the world
 * once so that the component settles for the starting mode. Later changes go through the fixture's
 * helper, which sets the mode and steps again before the test reads the component, the animator or
 * the clip player. The mode lives in a singleton that outlives a test, so the fixture puts it back
 * to PlayMode first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/board/EnableComponentWithGameState.h"
#include "game/board/EnableGameObjectWithGameState.h"
#include "game/board/ForceStopAnimation.h"
#include "game/board/GameMode.h"
#include "game/board/GameModeAnimations.h"
#include "tests/support/TestWorld.h"

using namespace Marrowick::Wildmere;
using engine::testing::TestWorld;
using S = GameMode::States;

namespace {

/// Records, each time it is enabled, whether the listed collider and the
/// switching component were already on.
struct OrderProbe : engine::Behaviour {
    engine::Ref<engine::Collider> collider;
    engine::Ref<EnableComponentWithGameState> switcher;
    std::vector<std::string> seen;

protected:
    void OnEnable() override {
        // Skips an enable that happens before the test has filled in the references. The test sets
        // collider before switcher, so a set switcher means the collider can be read below.
        if (!switcher) return;
        seen.push_back(std::string(collider->enabled() ? "collider on" : "collider off") + "," +
                       (switcher->enabled() ? "switch on" : "switch off"));
    }
};

// Both triggers leave from "Any State", so a trigger shows its effect whatever state is playing.
// No transition leads to "Frozen": finding the animator there means it was played by name.
constexpr const char* kController = R"({
  "parameters": [ { "name": "Open", "type": "trigger" }, { "name": "Close", "type": "trigger" } ],
  "layers": [ {
    "states": [ { "name": "Idle" }, { "name": "Opened" }, { "name": "Closed" }, { "name": "Frozen" } ],
    "transitions": [
      { "from": "Any State", "to": "Opened", "conditions": [ { "parameter": "Open", "mode": "If" } ] },
      { "from": "Any State", "to": "Closed", "conditions": [ { "parameter": "Close", "mode": "If" } ] } ] } ]
})";

// Builds a looping clip that holds the scale at 1, so playing it changes nothing visible and it
// does not run out during a test. The name is pasted into the JSON unescaped and must not contain
// quotes or backslashes.
std::shared_ptr<const engine::Clip> StillClip(const std::string& name) {
    return engine::Clip::Parse(R"({"name": ")" + name + R"(", "length": 1, "loop": true, "tracks": [
        { "path": "", "property": "localScale",
          "keys": [ { "time": 0, "value": [1, 1, 1] }, { "time": 1, "value": [1, 1, 1] } ] } ] })",
                               name);
}

struct ModeComponentsTest : ::testing::Test {
    void SetUp() override { GameMode::instance().ChangeState(S::PlayMode); }
    // The step gives components a frame to notice the new mode; reading them straight after
    // ChangeState could still show the old state.
    void Change(S mode) {
        GameMode::instance().ChangeState(mode);
        world.Step(1);
    }
    // The animator starts in "Idle", the first state listed in the controller.
    engine::Animator* AddAnimator(engine::SceneObject& object) {
        auto* animator = object.AddComponent<engine::Animator>();
        animator->setRuntimeAnimatorController(engine::AnimationController::Parse(kController, "test controller"));
        return animator;
    }
    static std::string StateOf(const engine::Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; }

    TestWorld world;
};

} // namespace

TEST_F(ModeComponentsTest, EnableComponentSwitchesCollidersThenComponentsThenItself) {
    auto* object = engine::SceneObject::Create("Gate");
    auto* collider = object->AddComponent<engine::BoxCollider>();
    auto* probe = object->AddComponent<OrderProbe>();
    auto* switcher = object->AddComponent<EnableComponentWithGameState>();
    // PlayMode, the starting mode, is left out on purpose, so the first step has to switch
    // everything off.
    switcher->statesOnEnable = {S::EditMode, S::DragMode};
    switcher->collider = {collider};
    switcher->behaviour = {probe};
    switcher->disableGameObjectWithMe = true; // overridden: the object stays active
    probe->collider = collider;
    probe->switcher = switcher;
    world.Step(1);

    // The mask has one bit per listed mode: EditMode gives bit 1 and DragMode bit 6, so 2 + 64 =
    // 66.
    EXPECT_EQ(switcher->state(), (1 << 1) + (1 << 6));
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(probe->enabled());
    EXPECT_FALSE(switcher->enabled());
    EXPECT_TRUE(object->activeSelf());

    // The switcher has disabled itself by now, so this also shows that it still follows mode
    // changes while disabled.
    Change(S::EditMode);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(probe->enabled());
    EXPECT_TRUE(switcher->enabled());
    // A single entry proves the probe was enabled once, after the collider and before the switcher
    // turned itself on.
    EXPECT_EQ(probe->seen, std::vector<std::string>{"collider on,switch off"});

    Change(S::PaintMode);
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(probe->enabled());
    EXPECT_FALSE(switcher->enabled());
}

TEST_F(ModeComponentsTest, EnableComponentSkipsListedComponentsThatAreGone) {
    auto* object = engine::SceneObject::Create("Gate");
    auto* switcher = object->AddComponent<EnableComponentWithGameState>();
    // The collider sits on its own object, so destroying that object leaves the switcher alive
    // with a dead entry in its list.
    auto* extra = engine::SceneObject::Create("Extra")->AddComponent<engine::BoxCollider>();
    switcher->statesOnEnable = {S::EditMode};
    switcher->collider = {extra};
    world.Step(1);
    engine::Object::Destroy(&extra->sceneObject());
    world.Step(1);
    Change(S::EditMode);
    // The switcher enables itself after the listed parts, so being on shows that it got past the
    // dead entry.
    EXPECT_TRUE(switcher->enabled());
}

TEST_F(ModeComponentsTest, EnableGameObjectShowsTheObjectOnlyInItsModes) {
    auto* object = engine::SceneObject::Create("Sign");
    auto* child = engine::SceneObject::Create("Board", &object->transform());
    auto* switcher = object->AddComponent<EnableGameObjectWithGameState>();
    switcher->statesOnEnable = {S::DeleteMode};
    world.Step(1);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // The component sits on the object it deactivated, yet it must still react in order to bring
    // that object back. The child is never switched itself; it follows its parent through
    // activeInHierarchy.
    Change(S::DeleteMode);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_TRUE(switcher->enabled());

    Change(S::EditMode);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(ModeComponentsTest, GameModeAnimationsFiresTheTriggerOfTheModeEntered) {
    auto* object = engine::SceneObject::Create("Door");
    auto* animator = AddAnimator(*object);
    auto* animations = object->AddComponent<GameModeAnimations>();
    animations->stateEnable = {{S::PlayMode, 0, "Open"}, {S::EditMode, 1, "Close"}};
    world.Step(1);
    EXPECT_EQ(animations->animator.get(), animator); // found on the same object
    // Bits 2 and 1 come from PlayMode and EditMode. Bit 13 is present whatever the entries are, as
    // the test without a controller shows too: 8192 + 4 + 2 = 8198.
    EXPECT_EQ(animations->state(), (1 << 13) + (1 << 2) + (1 << 1));
    EXPECT_TRUE(animations->enabled());
    // PlayMode has an entry, but the component started in that mode rather than entering it, so it
    // is enabled without "Open" being fired.
    EXPECT_EQ(StateOf(*animator), "Idle");

    Change(S::EditMode);
    // One more step after the one in Change, so the animator has a frame to act on the trigger
    // before its state is read.
    world.Step(1);
    EXPECT_EQ(StateOf(*animator), "Closed");

    Change(S::PlayMode);
    world.Step(1);
    EXPECT_EQ(StateOf(*animator), "Opened");

    // Leaving for a mode with no entry fires nothing and switches it off.
    Change(S::PaintMode);
    world.Step(1);
    EXPECT_EQ(StateOf(*animator), "Opened");
    EXPECT_FALSE(animations->enabled());
}

TEST_F(ModeComponentsTest, GameModeAnimationsWithoutAControllerOnlySwitches) {
    // There is no animator on this object, so firing "Close" has no target; the enabled flag must
    // follow the modes all the same.
    auto* animations = engine::SceneObject::Create("Door")->AddComponent<GameModeAnimations>();
    animations->stateEnable = {{S::EditMode, 0, "Close"}};
    world.Step(1);
    EXPECT_EQ(animations->state(), (1 << 13) + (1 << 1));
    EXPECT_FALSE(animations->enabled());
    Change(S::EditMode);
    EXPECT_TRUE(animations->enabled());
    Change(S::PlayMode);
    EXPECT_FALSE(animations->enabled());
}

TEST_F(ModeComponentsTest, ForceStopAnimationWithAClipPlayer) {
    struct Case {
        const char* name;
        bool forcing;
        std::string clipAfterLeaving;
    };
    // Every clip state must stop at speed 0 in both cases; forcing only decides which clip is
    // current when that happens.
    const Case cases[] = {{"forcing plays the named clip", true, "Stop"}, {"not forcing keeps the clip", false, "Idle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMode::instance().ChangeState(S::PlayMode);
        auto* object = engine::SceneObject::Create("Fountain");
        auto* player = object->AddComponent<engine::ClipPlayer>();
        player->AddClip(StillClip("Idle"));
        player->AddClip(StillClip("Stop"));
        player->Play("Idle");
        auto* stopper = object->AddComponent<ForceStopAnimation>();
        stopper->gameStateEnable = {S::PlayMode};
        stopper->animation = player;
        stopper->isForcingAnimation = c.forcing;
        stopper->animationToForceOnDisable = "Stop";
        world.Step(1);
        ASSERT_TRUE(stopper->enabled());

        Change(S::EditMode);
        EXPECT_EQ(player->currentClipName(), c.clipAfterLeaving);
        for (const auto& state : player->states()) EXPECT_EQ(state.speed, 0.0f);
        EXPECT_FALSE(stopper->enabled());

        // Coming back to a listed mode restores the speed of every clip state, including the one
        // that was not playing.
        Change(S::PlayMode);
        for (const auto& state : player->states()) EXPECT_EQ(state.speed, 1.0f);
        EXPECT_TRUE(stopper->enabled());
        // The destroyed object needs a step to go away, so that its stopper does not react to the
        // mode changes of the next case.
        engine::Object::Destroy(object);
        world.Step(1);
    }
}

TEST_F(ModeComponentsTest, ForceStopAnimationWithAController) {
    struct Case {
        const char* name;
        bool forcing;
        float speedAfterLeaving;
    };
    // With a controller, forcing decides the speed and not the state: "Frozen" is played in both
    // cases, but only forcing sets the animator's speed to 0.
    const Case cases[] = {{"forcing freezes", true, 0.0f}, {"not forcing keeps running", false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMode::instance().ChangeState(S::PlayMode);
        auto* object = engine::SceneObject::Create("Windmill");
        auto* animator = AddAnimator(*object);
        auto* stopper = object->AddComponent<ForceStopAnimation>();
        stopper->gameStateEnable = {S::PlayMode};
        stopper->animator = animator;
        stopper->isForcingAnimation = c.forcing;
        stopper->animationToForceOnDisable = "Frozen";
        world.Step(1);

        Change(S::EditMode);
        EXPECT_EQ(StateOf(*animator), "Frozen"); // the named state plays either way
        EXPECT_EQ(animator->speed, c.speedAfterLeaving);
        EXPECT_FALSE(stopper->enabled());

        Change(S::PlayMode);
        EXPECT_EQ(animator->speed, 1.0f);
        EXPECT_TRUE(stopper->enabled());
        engine::Object::Destroy(object);
        world.Step(1);
    }
}

TEST_F(ModeComponentsTest, ForceStopAnimationPrefersTheClipPlayer) {
    auto* object = engine::SceneObject::Create("Both");
    auto* player = object->AddComponent<engine::ClipPlayer>();
    player->AddClip(StillClip("Idle"));
    auto* animator = AddAnimator(*object);
    auto* stopper = object->AddComponent<ForceStopAnimation>();
    stopper->gameStateEnable = {S::PlayMode};
    stopper->animation = player;
    stopper->animator = animator;
    stopper->isForcingAnimation = true;
    // Only the controller knows "Frozen"; the player has just "Idle". Had the stopper used the
    // animator, its state would read "Frozen" and its speed 0, so the checks below tell the two
    // paths apart.
    stopper->animationToForceOnDisable = "Frozen";
    world.Step(1);
    Change(S::EditMode);
    EXPECT_EQ(animator->speed, 1.0f);
    EXPECT_EQ(StateOf(*animator), "Idle");
    for (const auto& state : player->states()) EXPECT_EQ(state.speed, 0.0f);
}
