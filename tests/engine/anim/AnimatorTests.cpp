// The Animator running machine.json (tests/data/anim) on a small hierarchy
// Hero/Body/Head, stepped by the test world at 60 frames a second.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// The length of one step in seconds, as a float to match the times and poses compared below.
constexpr float kFrame = static_cast<float>(testing::TestWorld::kFrame);

std::shared_ptr<const AnimationController> Machine() {
    // Loaded on the first call and then shared by the tests of this program, so the controller can
    // be compared by pointer.
    static auto controller = AnimationController::Load(WM_TEST_DATA_DIR "/anim/machine.json");
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its controller.
        ASSERT_TRUE(Machine());
        // The object names matter: the controller animates the child by the path Body/Head.
        SceneObject* body = SceneObject::Create("Body", &hero->transform());
        head = SceneObject::Create("Head", &body->transform());
        animator = hero->AddComponent<Animator>();
        animator->setRuntimeAnimatorController(Machine());
    }

    std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }
    float Time(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }
    float HeadY() const { return head->transform().localPosition().y; }
    float HeroScale() const { return hero->transform().localScale().x; }

    // Members are initialised in the order of declaration, so the world exists before Hero is
    // created. Moving it below hero would break that.
    testing::TestWorld world;
    SceneObject* hero = SceneObject::Create("Hero");
    SceneObject* head = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(State(), "Idle");
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Idle"));
    // A state answers to its short name and to its path with the layer name in front.
    EXPECT_TRUE(info.IsName("Base Layer.Idle"));
    EXPECT_FALSE(info.IsName("Jump"));
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);
    // This default lies below the 1.5 that Pace must exceed to reach Fast, so the tests stay in
    // Idle until they raise it.
    EXPECT_FLOAT_EQ(animator->GetFloat("Pace"), 0.5f);
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetInteger("Variant"), 0);
    EXPECT_EQ(animator->layerCount(), 1);
    EXPECT_EQ(animator->runtimeAnimatorController(), Machine());
}

struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> act;
    const char* expected;
};

class AnimatorTransitions : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

// 40 frames: long enough for the 0.5 s cross-fade to Opened, shorter than
// the 1 s states that would leave again by exit time.
TEST_P(AnimatorTransitions, ReachesState) {
    GetParam().act(*animator);
    world.Step(40);
    EXPECT_EQ(State(), GetParam().expected);
}

// IntEquals and IntGreater use one parameter: 2 leads to Second, 5 to Third, and 1 meets neither
// condition. Pace at exactly 1.5 stays in Idle because the comparison is strict. Nothing is the
// control case, showing that 40 frames alone cause no transition.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorTransitions,
    ::testing::Values(TransitionCase{"Trigger", [](Animator& a) { a.SetTrigger("Go"); }, "Jump"},
                      TransitionCase{"BoolIf", [](Animator& a) { a.SetBool("Open", true); }, "Opened"},
                      TransitionCase{"IntEquals", [](Animator& a) { a.SetInteger("Variant", 2); }, "Second"},
                      TransitionCase{"IntGreater", [](Animator& a) { a.SetInteger("Variant", 5); }, "Third"},
                      TransitionCase{"IntMatchingNothing", [](Animator& a) { a.SetInteger("Variant", 1); }, "Idle"},
                      TransitionCase{"FloatGreater", [](Animator& a) { a.SetFloat("Pace", 2.0f); }, "Fast"},
                      TransitionCase{"FloatAtThresholdIsNotGreater", [](Animator& a) { a.SetFloat("Pace", 1.5f); },
                                     "Idle"},
                      TransitionCase{"AnyState", [](Animator& a) { a.SetTrigger("Panic"); }, "Scared"},
                      TransitionCase{"Nothing", [](Animator&) {}, "Idle"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, LeavesAtExitTime) {
    animator->SetTrigger("Go");
    // The step that takes the transition enters Jump at time 0, so the steps after it are the ones
    // that count towards its time.
    world.Step(1);
    ASSERT_EQ(State(), "Jump");
    // 58 / 60 = 0.967 of the 1 s state, just short of its end.
    world.Step(58);
    EXPECT_EQ(State(), "Jump");
    EXPECT_NEAR(Time(), 58 * kFrame, 1e-4f);
    // Makes 61 frames in Jump, one more than the 60 that fill its second.
    world.Step(3);
    EXPECT_EQ(State(), "Idle");
}

// Idle loops every 2 s; Idle -> Rest needs Tired and exit time 0.5, which
// on a looping state comes round once per cycle.
TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopIsMetOncePerCycle) {
    world.Step(72); // normalized 0.6: this cycle's exit time has gone by
    animator->SetBool("Tired", true);
    world.Step(100); // 0.6 + 100 / 120 = 1.43
    EXPECT_EQ(State(), "Idle");
    // 182 frames in all, and 182 / 120 = 1.517.
    world.Step(10); // passes 1.5
    EXPECT_EQ(State(), "Rest");
}

TEST_F(AnimatorTest, TransitionConsumesItsTrigger) {
    animator->SetTrigger("Go");
    world.Step(1);
    ASSERT_EQ(State(), "Jump");
    // Longer than Jump's 60 frames, so the state has left by its exit time.
    world.Step(70);
    ASSERT_EQ(State(), "Idle");
    // Ten further frames in Idle would start a second jump if the trigger were still set, since
    // Idle takes Go on the next step.
    world.Step(10);
    EXPECT_EQ(State(), "Idle") << "the trigger was used by the first jump";
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionTakesIt) {
    animator->SetBool("Open", true);
    world.Step(40);
    ASSERT_EQ(State(), "Opened");
    animator->SetTrigger("Go"); // Opened has no transition on Go
    world.Step(5);
    EXPECT_EQ(State(), "Opened");
    // Clearing Open lets Opened go back to Idle on the next step. The waiting Go is taken one step
    // later, which shows that these two transitions do not share a frame.
    animator->SetBool("Open", false);
    world.Step(1);
    EXPECT_EQ(State(), "Idle");
    world.Step(1);
    EXPECT_EQ(State(), "Jump");
}

TEST_F(AnimatorTest, ResetTriggerClearsIt) {
    animator->SetBool("Open", true);
    world.Step(40);
    animator->SetTrigger("Go");
    animator->ResetTrigger("Go");
    animator->SetBool("Open", false);
    // If Go were still set, two steps would be enough to reach Jump, as in the test above.
    world.Step(5);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateLeavesOtherStatesButDoesNotRestartItsTarget) {
    animator->SetTrigger("Go");
    world.Step(1);
    ASSERT_EQ(State(), "Jump");
    animator->SetTrigger("Panic");
    world.Step(1);
    ASSERT_EQ(State(), "Scared");
    // Lets Scared build up some time, so that a restart would show as a drop.
    world.Step(30);
    float before = Time();
    animator->SetTrigger("Panic");
    world.Step(1);
    EXPECT_EQ(State(), "Scared");
    // The state name alone could not tell a restart from staying; a time that keeps growing can.
    EXPECT_GT(Time(), before);
}

TEST_F(AnimatorTest, PlayCutsToAStateAtANormalizedTime) {
    animator->Play("Jump", 0, 0.5f);
    // Read without a step in between: Play takes effect at once.
    EXPECT_EQ(State(), "Jump");
    EXPECT_FLOAT_EQ(Time(), 0.5f);
    world.Step(1);
    // The scale follows 1 + seconds in Jump, so 0.5 s and one more frame give 1.5 + 1 / 60 =
    // 1.517.
    EXPECT_NEAR(HeroScale(), 1.5f + kFrame, 1e-4f);

    animator->Play("Base Layer.Opened");
    EXPECT_EQ(State(), "Opened");
    // Without a time argument, a state other than the current one starts at 0.
    EXPECT_FLOAT_EQ(Time(), 0.0f);
}

TEST_F(AnimatorTest, PlayWithoutTimeKeepsTheCurrentStatesTime) {
    // 30 of Idle's 120 frames, a normalized time of 0.25, which is clear of the 0.2 checked below.
    world.Step(30);
    float playing = Time();
    ASSERT_GT(playing, 0.2f);
    animator->Play("Idle");
    EXPECT_FLOAT_EQ(Time(), playing);
    // An explicit time of 0 restarts the state although it is already playing.
    animator->Play("Idle", -1, 0.0f);
    EXPECT_FLOAT_EQ(Time(), 0.0f);
}

TEST_F(AnimatorTest, PlayOfAMissingStateWarnsAndChangesNothing) {
    animator->Play("Nope");
    // Jump exists, but the controller has a single layer, so looking for it in layer 3 gives the
    // same warning as an unknown name.
    animator->Play("Jump", 3);
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(world.LogCount(LogLevel::Warning, "State 'Nope' does not exist."), 1u);
    EXPECT_EQ(world.LogCount(LogLevel::Warning, "State 'Jump' does not exist."), 1u);
}

TEST_F(AnimatorTest, CrossFadeBlendsAndReportsTheTransition) {
    animator->SetBool("Open", true);
    world.Step(1);
    EXPECT_TRUE(animator->IsInTransition(0));
    // During the fade the state being left remains the current one, and the target is reported as
    // the next one.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Opened"));

    // Half way through the 0.5 s fade from Idle (head rising 2 units a
    // second) to Opened (which leaves the head at its default height 0).
    world.Step(15);
    ASSERT_TRUE(animator->IsInTransition(0));
    // Idle has run for 16 frames, which puts its head at 2 * 16 / 60 = 0.533. The fade began on
    // the first of them and is 15 / 30 done, so half of that remains: 0.267.
    EXPECT_NEAR(HeadY(), 0.5f * 2.0f * 16 * kFrame, 1e-3f);

    world.Step(16); // one spare frame: the fade's seconds add up in floats
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "Opened");
    // Once the fade is over there is no next state, which shows as an empty name.
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).name.empty());
    EXPECT_FLOAT_EQ(HeadY(), 0.0f);
}

TEST_F(AnimatorTest, PlayEndsATransition) {
    animator->SetBool("Open", true);
    world.Step(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    // Cuts the fade off: neither Idle nor Opened plays on.
    animator->Play("Jump");
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(State(), "Jump");
}

TEST_F(AnimatorTest, SpeedZeroFreezesTimePoseAndExitTimes) {
    animator->SetTrigger("Go");
    // One step to enter Jump and 30 in it, so it stops half way, with half a second left.
    world.Step(31);
    ASSERT_EQ(State(), "Jump");
    float time = Time();
    float scale = HeroScale();
    animator->speed = 0.0f;
    // Two seconds of world time, enough to pass Jump's exit time if the animator were still
    // running.
    world.Step(120);
    EXPECT_EQ(State(), "Jump");
    EXPECT_FLOAT_EQ(Time(), time);
    EXPECT_FLOAT_EQ(HeroScale(), scale);
    animator->speed = 1.0f;
    // Time goes on from 0.5, not from 0: another 40 / 60 s takes it past 1. A restarted Jump would
    // still be playing after 40 frames.
    world.Step(40);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    animator->speed = 2.0f;
    world.Step(30);
    EXPECT_NEAR(Time(), 0.5f, 1e-4f); // 1 s of Idle's 2 s at double speed

    // Back to normal, so that the next part measures the state's own speed alone.
    animator->speed = 1.0f;
    animator->SetFloat("Pace", 2.0f);
    world.Step(1);
    ASSERT_EQ(State(), "Fast");
    // The reported length includes the state's speed: a 1 s clip at speed 2 lasts 0.5 s.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);
    world.Step(15);
    EXPECT_NEAR(Time(), 0.5f, 1e-4f); // a quarter second of a 1 s clip at state speed 2
}

TEST_F(AnimatorTest, LoopingStateWrapsItsClipWhileTimeGrows) {
    world.Step(180);
    EXPECT_NEAR(Time(), 1.5f, 1e-3f);
    // 180 frames are 3 s. The normalized time grows to 1.5, while the 2 s clip is sampled at 1 s,
    // where the head stands at 2 * 1 = 2.
    EXPECT_NEAR(HeadY(), 2.0f, 1e-2f);
}

TEST_F(AnimatorTest, StatesNotAnimatingAPropertyRestoreItsValue) {
    // Set before the first step, so this is the value the animator has to give back later. The x
    // of 1 makes it differ from anything Idle writes.
    head->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    world.Step(30);
    EXPECT_NEAR(HeadY(), 1.0f, 1e-4f);
    // Idle's track drives the whole position, not y alone, so the x set above is overwritten.
    EXPECT_FLOAT_EQ(head->transform().localPosition().x, 0.0f);
    animator->SetTrigger("Go");
    world.Step(30);
    ASSERT_EQ(State(), "Jump");
    // Jump does not animate the head, so the position from before the animation returns, x
    // included.
    EXPECT_EQ(head->transform().localPosition(), Vector3(1.0f, 0.0f, 0.0f));
    // 29 frames after entering Jump the scale is 1 + 29 / 60 = 1.483.
    EXPECT_GT(HeroScale(), 1.4f);
    world.Step(40);
    ASSERT_EQ(State(), "Idle");
    // The same rule the other way round: Idle has no scale track, so Hero goes back to 1.
    EXPECT_FLOAT_EQ(HeroScale(), 1.0f);
}

struct MissingParameterCase {
    const char* name;
    std::function<void(Animator&)> call;
    const char* warning;
};

class AnimatorMissingParameter : public AnimatorTest, public ::testing::WithParamInterface<MissingParameterCase> {};

TEST_P(AnimatorMissingParameter, WarnsAndChangesNothing) {
    // The getter cases also check inside the call that an unknown name reads as false or 0.
    GetParam().call(*animator);
    // As many frames as the transition tests use, so a wrongly set parameter would have time to
    // change the state.
    world.Step(40);
    EXPECT_EQ(world.LogCount(LogLevel::Warning, GetParam().warning), 1u);
    EXPECT_EQ(State(), "Idle");
}

// Two kinds of misuse: a name the controller does not have, and a known name used with the wrong
// type. The second kind has its own text that names the expected type. TriggerOnBool would lead to
// Opened if the call set the bool after all.
INSTANTIATE_TEST_SUITE_P(
    Animator, AnimatorMissingParameter,
    ::testing::Values(
        MissingParameterCase{"SetTrigger", [](Animator& a) { a.SetTrigger("Nope"); }, "Parameter 'Nope' does not exist."},
        MissingParameterCase{"ResetTrigger", [](Animator& a) { a.ResetTrigger("Nope"); },
                             "Parameter 'Nope' does not exist."},
        MissingParameterCase{"SetBool", [](Animator& a) { a.SetBool("Nope", true); }, "Parameter 'Nope' does not exist."},
        MissingParameterCase{"GetBool", [](Animator& a) { EXPECT_FALSE(a.GetBool("Nope")); },
                             "Parameter 'Nope' does not exist."},
        MissingParameterCase{"SetInteger", [](Animator& a) { a.SetInteger("Nope", 2); },
                             "Parameter 'Nope' does not exist."},
        MissingParameterCase{"GetInteger", [](Animator& a) { EXPECT_EQ(a.GetInteger("Nope"), 0); },
                             "Parameter 'Nope' does not exist."},
        MissingParameterCase{"SetFloat", [](Animator& a) { a.SetFloat("Nope", 2.0f); }, "Parameter 'Nope' does not exist."},
        MissingParameterCase{"GetFloat", [](Animator& a) { EXPECT_EQ(a.GetFloat("Nope"), 0.0f); },
                             "Parameter 'Nope' does not exist."},
        MissingParameterCase{"BoolOnTrigger", [](Animator& a) { a.SetBool("Go", true); }, "Parameter 'Go' is not a bool."},
        MissingParameterCase{"TriggerOnBool", [](Animator& a) { a.SetTrigger("Open"); },
                             "Parameter 'Open' is not a trigger."},
        MissingParameterCase{"IntegerOnFloat", [](Animator& a) { a.SetInteger("Pace", 2); },
                             "Parameter 'Pace' is not an int."},
        MissingParameterCase{"FloatOnInteger", [](Animator& a) { a.SetFloat("Variant", 2.0f); },
                             "Parameter 'Variant' is not a float."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, WithoutControllerEverythingIsQuiet) {
    animator->setRuntimeAnimatorController(nullptr);
    world.Step(2);
    // With no controller there are no states, and the query gives an info with an empty name
    // instead of failing.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).name.empty());
    EXPECT_FALSE(animator->IsInTransition(0));
    animator->SetTrigger("Go");
    // The parameters went with the controller, so even Go is now unknown.
    EXPECT_EQ(world.LogCount(LogLevel::Warning, "Parameter 'Go' does not exist."), 1u);
}

TEST_F(AnimatorTest, ParametersReadBack) {
    animator->SetBool("Open", true);
    animator->SetInteger("Variant", -3);
    animator->SetFloat("Pace", 0.25f);
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetInteger("Variant"), -3);
    EXPECT_FLOAT_EQ(animator->GetFloat("Pace"), 0.25f);
    // Asking for a layer that does not exist gives an empty info too.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "") << "no second layer";
}

TEST_F(AnimatorTest, DeactivationStartsItOverUnlessAskedToKeepState) {
    for (bool keep : {false, true}) {
        animator->keepStateOnDisable = keep;
        // Puts both passes in Idle at time 0, so the second does not rest on what the first left
        // behind.
        animator->Play("Idle", 0, 0.0f);
        animator->SetBool("Open", true);
        world.Step(40);
        ASSERT_EQ(State(), "Opened");
        hero->SetActive(false);
        world.Step(1);
        hero->SetActive(true);
        // No step follows the activation, so the reset or kept state has to be visible at once.
        EXPECT_EQ(State(), keep ? "Opened" : "Idle") << "keep " << keep;
        // Parameters follow the same flag: without it Open falls back to its default of false,
        // otherwise it stays true.
        EXPECT_EQ(animator->GetBool("Open"), keep) << "keep " << keep;
    }
}

TEST_F(AnimatorTest, MissingAnimatedChildIsReportedOnceAndSkipped) {
    // Destroys Body, the parent of Head, so the path no longer resolves. The rest of the test
    // reads Hero alone and must not use `head`.
    Object::DestroyImmediate(&head->transform().parent()->sceneObject());
    world.Step(5);
    // Five steps sample the missing child again and again, yet a single warning is expected.
    EXPECT_EQ(world.LogCount(LogLevel::Warning, "'Hero': animated child 'Body/Head' does not exist."), 1u);
    animator->SetTrigger("Go");
    world.Step(30);
    // The lost child does not stop the other tracks: Hero still grows to 1 + 29 / 60 = 1.483.
    EXPECT_GT(HeroScale(), 1.4f);
}

TEST(AnimatorLayers, LaterLayersOverrideWhatTheirStatesAnimate) {
    testing::TestWorld world;
    // Both layers can write localScale. Off has no clip and so leaves the value of the first layer
    // in place, while Tall has a track of its own for it.
    auto controller = AnimationController::Parse(R"({ "layers": [
        { "states": [ { "name": "Big", "loop": true, "clip": { "tracks": [
            { "property": "localScale", "keys": [ { "time": 0, "value": [2, 2, 2] } ] } ] } } ] },
        { "name": "Stretch", "states": [ { "name": "Off" }, { "name": "Tall", "clip": { "tracks": [
            { "property": "localScale", "keys": [ { "time": 0, "value": [1, 3, 1] } ] } ] } } ] } ] })",
                                                  "layers.json");
    ASSERT_TRUE(controller);
    SceneObject* object = SceneObject::Create("Box");
    Animator* animator = object->AddComponent<Animator>();
    animator->setRuntimeAnimatorController(controller);
    world.Step(1);
    EXPECT_EQ(object->transform().localScale(), Vector3(2.0f));
    // Play is given no layer and finds Tall in the second one.
    animator->Play("Tall");
    world.Step(1);
    // The later layer replaces the value outright: neither a sum nor a mix with (2, 2, 2).
    EXPECT_EQ(object->transform().localScale(), Vector3(1.0f, 3.0f, 1.0f));
    // Playing a state in the second layer leaves the first one where it was.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Big");
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).fullPath, "Stretch.Tall");
}

} // namespace
} // namespace engine
