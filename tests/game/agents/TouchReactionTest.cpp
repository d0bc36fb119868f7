/*
 * Checks the reactions objects show when touched: squash, wobble, spin, swing, animation, sound
 * and messages. The squash and wobble formulas are tested first as plain functions of time, then
 * the components run in a stepped world. A reaction is given the game states it works in, gets a
 * step to set itself up, and is then started by OnTouch; later steps move the transform until it
 * ends or is stopped. The fixture puts the shared GameMode into play before each test, because the
 * reactions here are set up for that mode.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/audio/SoundSource.h"
#include "game/agents/PlayAnimationTouch.h"
#include "game/agents/MultOscillationTouch.h"
#include "game/agents/MultRotateTouch.h"
#include "game/agents/PlayAudioTouch.h"
#include "game/agents/RemoteTouch.h"
#include "game/agents/SendMessage.h"
#include "game/agents/RotateTouch.h"
#include "game/agents/TouchCafe.h"
#include "game/agents/SquashTouch.h"
#include "game/board/GameMode.h"
#include "tests/support/TestWorld.h"

namespace Marrowick::Wildmere {
namespace {

using V3 = engine::Vector3;
using M = SquashTouch::MouvementType;

// The single-axis cases add each axis's own difference: OnlyY gives 2 + (2 - 1.5) = 2.5 and OnlyZ
// gives 3 + (3 - 2) = 4. The XYZ case uses the x result, 1 + (1 - 0.8) = 1.2, on all three axes.
// The pairs set 1.2 against 2 / 1.2, so that the product of the two stays 2.
struct SquashCase {
    std::string name;
    M type;
    V3 expected; // at t = 0 with resting scale (1, 2, 3) and minimum (0.8, 1.5, 2)
};

class SquashShape : public ::testing::TestWithParam<SquashCase> {};

// At t = 0, k = 1: stretched by (M - m) beyond rest; e = M.x M.y / d.
TEST_P(SquashShape, StartsStretchedByTheDifferenceOfTheAmplitudes) {
    const V3 s = SquashTouch::ScaleAt(0.0f, 2.0f, {1, 2, 3}, {0.8f, 1.5f, 2.0f}, GetParam().type);
    EXPECT_NEAR(s.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(s.y, GetParam().expected.y, 1e-5f);
    EXPECT_NEAR(s.z, GetParam().expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Touch, SquashShape,
                         ::testing::Values(SquashCase{"XYZ", M::XYZ, {1.2f, 1.2f, 1.2f}},
                                           SquashCase{"XY", M::XY, {1.2f, 2.0f / 1.2f, 1.0f}},
                                           SquashCase{"XZ", M::XZ, {1.2f, 1.0f, 2.0f / 1.2f}},
                                           SquashCase{"YZ", M::YZ, {1.0f, 1.2f, 2.0f / 1.2f}},
                                           SquashCase{"OnlyX", M::OnlyX, {1.2f, 2.0f, 3.0f}},
                                           SquashCase{"OnlyY", M::OnlyY, {1.0f, 2.5f, 3.0f}},
                                           SquashCase{"OnlyZ", M::OnlyZ, {1.0f, 2.0f, 4.0f}}),
                         [](const auto& info) { return info.param.name; });

// The squash is expected at 1 - 0.2 * 0.607, about 0.879. The wobble is sampled at the peak of its
// first swing, where the sine is 1: 10 + 50 * 0.779 is about 48.9. Its x has no share in the axis
// and stays exactly 0.
TEST(TouchMotion, TheSquashDiesOutAndTheWobbleSwingsWithTheFormula) {
    // Half a swing in: cos(pi) e^(-2 * 0.25) below rest.
    const V3 squash = SquashTouch::ScaleAt(0.25f, 2.0f, {1, 1, 1}, {0.8f, 0.8f, 0.8f}, M::XYZ);
    EXPECT_NEAR(squash.x, 1.0f - 0.2f * std::exp(-0.5f), 1e-5f);
    const V3 wobble = RotateTouch::AnglesAt(0.125f, 2.0f, 50.0f, {0, 0, 1}, {0, 0, 10});
    EXPECT_NEAR(wobble.z, 10.0f + 50.0f * std::exp(-0.25f), 1e-4f);
    EXPECT_EQ(wobble.x, 0.0f);
}

class TouchReactionTest : public ::testing::Test {
protected:
    void SetUp() override { GameMode::instance().ChangeState(GameMode::States::PlayMode); }
    // The scale is set before the component is added and stepped, because the reaction takes its
    // resting scale and amplitudes from the transform. Setting it afterwards would leave the
    // reaction working from the old scale.
    template <class T>
    T* Make(const V3& scale) {
        auto* object = engine::SceneObject::Create("Bench");
        object->transform().setLocalScale(scale);
        auto* reaction = object->AddComponent<T>();
        reaction->gameState = {GameMode::States::PlayMode};
        world.Step();
        return reaction;
    }

    engine::testing::TestWorld world;
};

// The first step shows 1 + (1 - 0.8) = 1.2. The decay alone never quite reaches zero, so the exact
// comparison at the end holds only if the reaction writes the resting scale back when it finishes.
TEST_F(TouchReactionTest, ASquashLastsItsElasticityAndSettlesOnTheRestingScale) {
    auto* squash = Make<SquashTouch>({1, 1, 1});
    squash->OnTouch();
    world.Step();
    EXPECT_NEAR(squash->transform().localScale().x, 1.2f, 1e-4f);
    world.StepSeconds(2.1);
    EXPECT_FALSE(squash->run);
    EXPECT_EQ(squash->transform().localScale(), (V3{1, 1, 1}));
}

// The minimum keeps the sign of the scale, -1 * 0.8 = -0.8, so the stretch goes outwards on the
// mirrored side: -1 + (-1 + 0.8) = -1.2. A positive minimum would give -2.8.
TEST_F(TouchReactionTest, AMirroredObjectSquashesAroundItsMirroredScale) {
    auto* squash = Make<SquashTouch>({-1, 1, 1});
    EXPECT_EQ(squash->amplitudeMin, (V3{-0.8f, 0.8f, 0.8f}));
    squash->OnTouch();
    world.Step();
    EXPECT_NEAR(squash->transform().localScale().x, -1.2f, 1e-4f);
}

// After five steps the object is still in mid-squash. Reading its scale again would make that
// distorted size the new resting scale, and repeated touches would change the object for good.
// Only the time goes back to 0.
TEST_F(TouchReactionTest, ASecondTouchRestartsWithoutRereadingTheRestingScale) {
    auto* squash = Make<SquashTouch>({1, 1, 1});
    squash->OnTouch();
    world.Step(5);
    squash->OnTouch();
    EXPECT_EQ(squash->amplitudeMax, (V3{1, 1, 1}));
    EXPECT_EQ(squash->t, 0.0f);
}

// The sign flips at the touch, before any motion, so 50 becomes -50 and then 50 again. Wrapped
// angles run from 0 to 360, so a swing to -40 reads as 320, which is why a value above 180 means
// the negative direction. The first wobble is left to finish before the second touch.
TEST_F(TouchReactionTest, EachWobbleStartsTheOtherWay) {
    auto* wobble = Make<RotateTouch>({1, 1, 1});
    wobble->amplitude = 50.0f;
    wobble->OnTouch();
    EXPECT_EQ(wobble->amplitude, -50.0f);
    world.Step(4);
    const float z = engine::math::WrapDegrees(wobble->transform().localEulerAngles().z);
    EXPECT_GT(z, 180.0f) << "towards smaller angles";
    world.StepSeconds(2.1);
    EXPECT_FALSE(wobble->run);
    wobble->OnTouch();
    EXPECT_EQ(wobble->amplitude, 50.0f);
}

// With isTrigger off, each touch flips the open state. The toggle finds the animator on its own
// object during the first step. Edit mode freezes the animation by setting its speed to 0 and play
// mode sets it back to 1, each checked one step after the change.
TEST_F(TouchReactionTest, AnAnimationToggleAlternatesAndFreezesInEditMode) {
    auto* object = engine::SceneObject::Create("Door");
    auto* animator = object->AddComponent<engine::Animator>();
    auto* toggle = object->AddComponent<PlayAnimationTouch>();
    toggle->gameState = {GameMode::States::PlayMode};
    toggle->isTrigger = false;
    world.Step();
    EXPECT_EQ(toggle->pAnim.get(), animator);
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        toggle->OnTouch();
        seen.push_back(toggle->IsOpen());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    GameMode::instance().ChangeState(GameMode::States::EditMode);
    world.Step();
    EXPECT_EQ(animator->speed, 0.0f);
    GameMode::instance().ChangeState(GameMode::States::PlayMode);
    world.Step();
    EXPECT_EQ(animator->speed, 1.0f);
}

// Twenty touches give the random pitch several chances to leave its range of 0.8 to 1.2.
TEST_F(TouchReactionTest, ASoundPlaysAtARandomPitchInItsRange) {
    auto* object = engine::SceneObject::Create("Bell");
    auto* source = object->AddComponent<engine::SoundSource>();
    auto* audio = object->AddComponent<PlayAudioTouch>();
    audio->gameState = {GameMode::States::PlayMode};
    world.Step();
    for (int i = 0; i < 20; ++i) {
        audio->OnTouch();
        EXPECT_GE(source->pitch, 0.8f);
        EXPECT_LE(source->pitch, 1.2f);
    }
}

// The switches and game states must be set before Compose, which passes them on to the reactions
// it adds. The results are read without a step, so they are the composed values. Turning pitch off
// makes both ends of the range 1, and the animation reaction stays absent because it was not asked
// for.
TEST_F(TouchReactionTest, TheComposerAddsTheReactionsItIsAskedFor) {
    auto* object = engine::SceneObject::Create("Tree");
    auto* cafe = object->AddComponent<TouchCafe>();
    EXPECT_EQ(object->GetComponent<SquashTouch>(), nullptr) << "nothing switched on";
    cafe->useSquash = cafe->useRotation = cafe->useSound = true;
    cafe->pitch = false;
    cafe->gameState = {GameMode::States::PlayMode};
    cafe->Compose();
    const auto* squash = object->GetComponent<SquashTouch>();
    const auto* rotate = object->GetComponent<RotateTouch>();
    const auto* audio = object->GetComponent<PlayAudioTouch>();
    ASSERT_TRUE(squash && rotate && audio);
    EXPECT_EQ(object->GetComponent<PlayAnimationTouch>(), nullptr);
    EXPECT_EQ(squash->amplitudeMin, (V3{0.9f, 0.9f, 0.9f}));
    EXPECT_EQ(squash->Target.get(), object);
    EXPECT_EQ(rotate->amplitude, 50.0f);
    EXPECT_EQ(rotate->axies, (V3{0, 0, 1}));
    EXPECT_EQ(audio->pitchMin, 1.0f);
    EXPECT_EQ(audio->pitchMax, 1.0f);
    EXPECT_EQ(audio->gameState, cafe->gameState);
}

// The second argument is the force flag: the same disabled squash ignores the first call and
// starts on the second.
TEST_F(TouchReactionTest, ARemoteTouchReachesDisabledReactionsOnlyWhenForced) {
    auto* squash = Make<SquashTouch>({1, 1, 1});
    squash->setEnabled(false);
    RemoteTouch::Notify(&squash->sceneObject(), false);
    EXPECT_FALSE(squash->run);
    RemoteTouch::Notify(&squash->sceneObject(), true);
    EXPECT_TRUE(squash->run);
}

// The door's EnableOrDisable is the message; it toggles the door's reaction.
TEST_F(TouchReactionTest, AMessageGoesOnReleaseUnlessTheTouchWasCancelled) {
    auto* door = engine::SceneObject::Create("Door");
    auto* toggle = door->AddComponent<PlayAnimationTouch>();
    toggle->gameState = {GameMode::States::PlayMode};
    auto* sender = engine::SceneObject::Create("Button")->AddComponent<SendMessage>();
    sender->gameState = {GameMode::States::PlayMode};
    sender->target = door;
    sender->toCall = "EnableOrDisable";
    world.Step();
    // OnTouch returns true when it waits for the release and sends nothing yet. ResetRelease
    // cancels that touch, so the OnRelease after it still returns true but leaves the toggle
    // enabled.
    EXPECT_TRUE(sender->OnTouch()) << "asks for the release";
    sender->ResetRelease();
    EXPECT_TRUE(sender->OnRelease());
    EXPECT_TRUE(toggle->enabled());
    sender->OnTouch();
    sender->OnRelease();
    EXPECT_FALSE(toggle->enabled());
    // With isOnTouch set, the message goes out at the touch itself and OnTouch returns false, as
    // no release is needed. The toggle was off, so this call turns it on again.
    sender->isOnTouch = true;
    EXPECT_FALSE(sender->OnTouch());
    EXPECT_TRUE(toggle->enabled());
}

// The last value in the target asks for the reversal. The speed changes sign at the touch that
// stops the wheel, so -90 is already stored while it stands still, ready for the next start.
TEST_F(TouchReactionTest, ASpinStartsAndStopsOnTouchesAndReversesWhenAsked) {
    auto* wheel = engine::SceneObject::Create("Wheel");
    auto* spin = Make<MultRotateTouch>({1, 1, 1});
    spin->targets.push_back({wheel, 90.0f, {0, 1, 0}, true});
    spin->OnTouch();
    world.StepSeconds(1.0);
    EXPECT_NEAR(wheel->transform().localEulerAngles().y, 90.0f, 2.0f);
    spin->OnTouch();
    EXPECT_FALSE(spin->isMoving);
    EXPECT_EQ(spin->targets[0].angularSpeed, -90.0f);
    const float stopped = wheel->transform().localEulerAngles().y;
    world.Step(10);
    EXPECT_EQ(wheel->transform().localEulerAngles().y, stopped);
}

// The swing follows a cosine, so the rest angle of 0 matches a progress of acos(0), a quarter
// turn; starting at 0 would make the seat jump to its highest angle. The second touch only asks
// for a stop: the motion dies out over the following seconds, and the exact zero at the end needs
// a final snap.
TEST_F(TouchReactionTest, AStoppedPendulumDiesOutAndSnapsBackToRest) {
    auto* swing = engine::SceneObject::Create("Swing");
    auto* pendulum = Make<MultOscillationTouch>({1, 1, 1});
    MultOscillationTouch::ToOscillate seat;
    seat.target = swing;
    seat.angularSpeed = 3.0f;
    seat.heighestAngle = 30.0f;
    pendulum->targets.push_back(seat);
    pendulum->OnTouch();
    EXPECT_NEAR(pendulum->targets[0].progress, std::acos(0.0f), 1e-5f) << "from the pose at rest";
    world.StepSeconds(0.5);
    EXPECT_TRUE(pendulum->isMoving);
    // Adding 180 before wrapping and taking it off afterwards gives a signed angle: 330 becomes
    // 150 and then -30. Without it, a tiny negative angle such as 359.9 would pass as a large
    // swing.
    EXPECT_GT(std::abs(engine::math::WrapDegrees(swing->transform().localEulerAngles().x + 180.0f) - 180.0f), 1.0f);
    pendulum->OnTouch();
    EXPECT_TRUE(pendulum->askStop);
    world.StepSeconds(8.0);
    EXPECT_FALSE(pendulum->isMoving);
    EXPECT_EQ(swing->transform().localEulerAngles(), (V3{0, 0, 0}));
}

} // namespace
} // namespace Marrowick::Wildmere
