/*
 * Builds small scenes of box-shaped bodies, runs simulated time and compares the resulting
 * position, velocity and sleep state with values worked out by hand. The fixture holds the world,
 * and its helpers place a static slab and unit cubes in it. Settings made on a body come before
 * the stepping call, which carries them into the simulation, and the checks then read back the
 * transform and the body. Rays cast through Physics confirm in some tests that the colliders are
 * where the transforms say.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {

// The expected velocities and distances below are computed from this step length, so it has to
// equal the step the engine really uses.
constexpr float kFixedStep = 0.02f;

struct RigidbodyTest : ::testing::Test {
    // GoogleTest constructs a new fixture for each test, so each one begins with its own world.
    TestWorld world;

    // A 10 x 1 x 10 static slab whose top is at y = 0.
    SceneObject* MakeGround() {
        SceneObject* ground = SceneObject::Create("ground");
        ground->transform().setPosition({0, -0.5f, 0});
        // No Rigidbody is added, and that is what leaves the slab static. The tests that slide or
        // teleport a body stay within its x range of -5 to 5.
        ground->AddComponent<BoxCollider>()->setSize({10, 1, 10});
        return ground;
    }

    // A unit cube body at `position`.
    Rigidbody* MakeCube(const Vector3& position, const std::string& name = "cube") {
        SceneObject* cube = SceneObject::Create(name);
        cube->transform().setPosition(position);
        // The size is left at its default. The landing tests rely on that being 1, since they
        // expect a resting centre half a unit above the ground.
        cube->AddComponent<BoxCollider>();
        return cube->AddComponent<Rigidbody>();
    }

    // Two 1/60 s frames hold exactly one 0.02 s fixed step.
    void OneFixedStep() { world.Step(2); }
};

TEST_F(RigidbodyTest, FallsByExactFixedSteps) {
    Rigidbody* body = MakeCube({0, 100, 0});
    world.StepSeconds(0.5); // 30 frames: 25 fixed steps
    // Bullet integrates velocity first, then position, once per step.
    const int steps = 25;
    // 25 steps of 0.02 s give -9.81 * 0.5 = -4.905.
    EXPECT_NEAR(body->velocity().y, -9.81f * kFixedStep * steps, 1e-3f);
    // Velocity grows before each move, so step n falls n * g * h * h and the sum is g * h * h * 25
    // * 26 / 2, about 1.275. The continuous formula g * t * t / 2 gives about 1.226, which the
    // tolerance of 0.001 tells apart from it.
    const float fallen = 9.81f * kFixedStep * kFixedStep * steps * (steps + 1) / 2.0f;
    EXPECT_NEAR(body->transform().position().y, 100.0f - fallen, 1e-3f);
}

TEST_F(RigidbodyTest, LandsOnBoxAndIsFoundThereByRays) {
    MakeGround();
    Rigidbody* body = MakeCube({0, 3, 0});
    world.StepSeconds(2.0);
    // The slab's top is at 0 and the cube is 1 high, so its centre rests at 0.5. The tolerance
    // leaves room for the small gap or overlap of a settled contact.
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 0.05f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{0, 10, 0}, {0, -1, 0}}, hit));
    // The slab lies under the cube on the same ray, so comparing the object's address shows that
    // the nearer of the two was reported.
    EXPECT_EQ(&hit.collider->sceneObject(), &body->sceneObject());
    // Measured from the body's actual position, not from the ideal 0.5, so the settling error
    // drops out and the tolerance can be much tighter.
    EXPECT_NEAR(hit.point.y, body->transform().position().y + 0.5f, 1e-4f);
}

TEST_F(RigidbodyTest, GravitySettingAndUseGravity) {
    Rigidbody* floating = MakeCube({0, 10, 0}, "floating");
    floating->setUseGravity(false);
    // Gravity changes after the first body exists and before the second, so the floating one also
    // shows that a later change does not bring gravity back to it.
    Physics::setGravity({0, -2, 0});
    Rigidbody* falling = MakeCube({5, 10, 0}, "falling");
    world.StepSeconds(0.5);
    EXPECT_EQ(floating->transform().position(), Vector3(0, 10, 0));
    EXPECT_NEAR(falling->velocity().y, -2.0f * 0.5f, 1e-3f);
    EXPECT_EQ(Physics::gravity(), Vector3(0, -2, 0));
}

struct ForceCase {
    std::string name;
    ForceMode mode;
    float expectedSpeed; // after one fixed step, 2 kg body pushed by (10, 0, 0)
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityByMode) {
    Rigidbody* body = MakeCube({0, 10, 0});
    body->setUseGravity(false);
    // A mass other than 1 separates the modes that divide by mass from those that don't. The four
    // expected speeds are 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and 10 for
    // VelocityChange.
    body->setMass(2.0f);
    body->AddForce({10, 0, 0}, GetParam().mode);
    OneFixedStep();
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
    OneFixedStep(); // a force lasts one step only
    EXPECT_NEAR(body->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// The lambda turns each case's name into the test's suffix, so names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2.0f * kFixedStep},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * kFixedStep},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(RigidbodyTest, ImpulseMovesTheBodyOverTime) {
    Rigidbody* body = MakeCube({0, 10, 0});
    body->setUseGravity(false);
    body->AddForce({3, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(body->velocity().x, 3.0f, 1e-5f); // an impulse acts at once
    world.StepSeconds(1.0);
    // A mass of 1 turns an impulse of 3 into a speed of 3, hence 3 units in one second. Noticeable
    // damping would leave the body short of that.
    EXPECT_NEAR(body->transform().position().x, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheTransform) {
    Rigidbody* body = MakeCube({0, 10, 0});
    body->setUseGravity(false);
    body->setAngularVelocity({0, 1, 0});
    world.StepSeconds(1.0); // 50 fixed steps: one radian
    // Euler angles are read in degrees, and one radian is 57.2958 of them.
    EXPECT_NEAR(body->transform().eulerAngles().y, 57.2958f, 0.1f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransform) {
    MakeGround();
    Rigidbody* body = MakeCube({0, 5, 0});
    body->setIsKinematic(true);
    world.StepSeconds(0.5);
    EXPECT_EQ(body->transform().position(), Vector3(0, 5, 0)); // no gravity on a kinematic body

    body->transform().setPosition({2, 4, 0});
    world.StepSeconds(0.5);
    EXPECT_EQ(body->transform().position(), Vector3(2, 4, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray{{2, 10, 0}, {0, -1, 0}}, hit));
    // The cube's top is at 4 + 0.5 = 4.5 and the ray starts at 10, which leaves 5.5. The collider
    // must have followed the transform for this to hold.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicSwitchBackStartsAtRestAndFalls) {
    MakeGround();
    Rigidbody* body = MakeCube({0, 5, 0});
    body->setIsKinematic(true);
    for (int i = 1; i <= 10; ++i) { // carried sideways fast
        // The ten moves end at x = 3. At 0.3 units per two frames of 1/60 s the body is carried at
        // about 9 units per second, so leftover speed would take it well away from there.
        body->transform().setPosition({0.3f * i, 5, 0});
        OneFixedStep();
    }
    body->setIsKinematic(false);
    // Checked before the next step, so the switch itself has to clear the velocity.
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
    world.StepSeconds(2.0);
    EXPECT_NEAR(body->transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);

    body->setIsKinematic(true); // and kinematic again: it stays where it is put
    body->transform().setPosition({0, 3, 0});
    world.StepSeconds(0.5);
    EXPECT_EQ(body->transform().position(), Vector3(0, 3, 0));
}

TEST_F(RigidbodyTest, KinematicBodyPushesDynamicOne) {
    Rigidbody* pusher = MakeCube({-2, 10, 0}, "pusher");
    pusher->setIsKinematic(true);
    Rigidbody* pushed = MakeCube({0, 10, 0}, "pushed");
    pushed->setUseGravity(false);
    for (int i = 1; i <= 20; ++i) {
        // The pusher travels from x = -2 to 0. Unit cubes touch when their centres are 1 apart,
        // which happens halfway, at x = -1. By the end the other cube has to be near x = 1 to make
        // room, so 0.5 is a loose lower bound.
        pusher->transform().setPosition({-2.0f + 0.1f * i, 10, 0});
        OneFixedStep();
    }
    EXPECT_GT(pushed->transform().position().x, 0.5f);
}

TEST_F(RigidbodyTest, SleepHoldsTheBodyUntilWoken) {
    Rigidbody* body = MakeCube({0, 10, 0});
    // Given a speed first, so the zero read after Sleep shows that sleeping discards it.
    body->setVelocity({0, -3, 0});
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
    world.StepSeconds(0.5);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(body->transform().position(), Vector3(0, 10, 0));

    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    world.StepSeconds(0.5);
    // Half a second of falling from rest covers about 1.28 units, so the body should be near 8.7.
    EXPECT_LT(body->transform().position().y, 9.0f);
}

TEST_F(RigidbodyTest, VelocityOrForceWakesASleepingBody) {
    Rigidbody* byVelocity = MakeCube({0, 10, 0}, "byVelocity");
    Rigidbody* byForce = MakeCube({5, 10, 0}, "byForce");
    byVelocity->Sleep();
    byForce->Sleep();
    byVelocity->setVelocity({1, 0, 0});
    byForce->AddForce({0, 1, 0}, ForceMode::Impulse);
    // No step is run in this test: setting a velocity or adding an impulse has to wake the body
    // immediately.
    EXPECT_FALSE(byVelocity->IsSleeping());
    EXPECT_FALSE(byForce->IsSleeping());
}

TEST_F(RigidbodyTest, BodyAtRestFallsAsleepByItself) {
    MakeGround();
    // Starts 0.1 above its resting height, so it is awake and falls briefly before it settles. The
    // four seconds cover both the drop and the quiet time needed for sleep.
    Rigidbody* body = MakeCube({0, 0.6f, 0});
    EXPECT_FALSE(body->IsSleeping());
    world.StepSeconds(4.0);
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
    MakeGround();
    Rigidbody* body = MakeCube({0, 3, 0});
    world.StepSeconds(2.0);
    body->transform().setPosition({3, 6, 0});
    world.StepSeconds(0.1);
    EXPECT_NEAR(body->transform().position().x, 3.0f, 1e-4f);
    // Five steps of falling take roughly 0.06 off the height if the body starts from rest. The two
    // bounds check that it neither hangs at 6 nor returns to the ground where it lay.
    EXPECT_LT(body->transform().position().y, 6.0f);
    EXPECT_GT(body->transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, DisabledBodyHoldsStillAndKeepsItsVelocity) {
    Rigidbody* body = MakeCube({0, 10, 0});
    body->setUseGravity(false);
    body->setVelocity({1, 0, 0});
    body->setEnabled(false);
    EXPECT_TRUE(body->IsSleeping());
    world.StepSeconds(0.5);
    EXPECT_EQ(body->transform().position(), Vector3(0, 10, 0));
    // Unlike Sleep, disabling keeps the velocity, although the body reports itself as sleeping in
    // both states.
    EXPECT_EQ(body->velocity(), Vector3(1, 0, 0));

    body->setVelocity({2, 0, 0}); // set while out of the world, used on return
    body->setEnabled(true);
    world.StepSeconds(0.5);
    EXPECT_NEAR(body->transform().position().x, 2.0f * 0.5f, 1e-3f);
}

TEST_F(RigidbodyTest, BodyOnDeactivatedObjectLeavesTheWorld) {
    Rigidbody* body = MakeCube({0, 10, 0});
    body->sceneObject().SetActive(false);
    world.StepSeconds(0.5);
    EXPECT_EQ(body->transform().position(), Vector3(0, 10, 0));
    body->sceneObject().SetActive(true);
    world.StepSeconds(0.5);
    // Gravity is on here, so any drop shows that the body takes part in the simulation again.
    EXPECT_LT(body->transform().position().y, 10.0f);
}

TEST_F(RigidbodyTest, BodyAddedBeforeItsColliderStillLands) {
    MakeGround();
    SceneObject* cube = SceneObject::Create("late collider");
    cube->transform().setPosition({0, 3, 0});
    // Components arrive in the reverse of MakeCube's order. The body first has no shape and must
    // take up the box added later, or it would fall through the slab.
    auto* body = cube->AddComponent<Rigidbody>();
    cube->AddComponent<BoxCollider>();
    world.StepSeconds(2.0);
    EXPECT_NEAR(body->transform().position().y, 0.5f, 0.02f);
}

} // namespace
