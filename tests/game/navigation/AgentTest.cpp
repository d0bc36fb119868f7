/*
 * Drives a walking agent over an empty board and checks where it stands, what curve it plans and
 * which state it is in. Each test creates the agent, gives it the map with LoadLevel, orders a
 * move with InitiateMove, then steps the world so that the agent advances frame by frame. The map
 * has to come first, since an agent without one ignores the order. The second argument of
 * InitiateMove decides whether the walk starts or is only planned, and a finished walk shows as
 * CANCEL, not STANDBY.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/navigation/BaseAgent.h"
#include "tests/game/navigation/NavBoard.h"
#include "tests/support/TestWorld.h"

namespace {

using namespace nav_test;
using Tools::PathState;
using V3 = engine::Vector3;

float Length(const V3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

class AgentTest : public ::testing::Test {
protected:
    // The size goes into the agent's rule as the clearance it asks of the ground. The agent has no
    // map yet, so the caller still has to call LoadLevel.
    BaseAgent* MakeAgent(int size, const V3& at, float speed = 2.0f) {
        auto* object = engine::SceneObject::Create("Walker");
        object->transform().setPosition(at);
        auto* agent = object->AddComponent<BaseAgent>();
        agent->rule_ = CheckRule{size, RuleGroundCapability::Ground};
        agent->defaulSpeed = speed;
        return agent;
    }

    // Declared before the map, so it is built first and destroyed last. Each test gets a new world
    // and a new map.
    engine::testing::TestWorld world;
    std::shared_ptr<Map> map = BuildMap(NoSquares());
};

TEST_F(AgentTest, LoadingAMapSnapsTheAgentToItsNodeWithTheOffsetOfItsSize) {
    // Size 2 means an offset of half a square on x and z. The snap takes it off first: (0.8, 0.4)
    // becomes (0.3, -0.1), whose nearest node is the origin, and the body then rests at (0.5,
    // 0.5). Snapping the raw position would have chosen the node at x = 1.
    BaseAgent* agent = MakeAgent(2, {0.8f, 0.0f, 0.4f});
    EXPECT_FALSE(agent->Ready());
    agent->LoadLevel(map);
    EXPECT_TRUE(agent->Ready());
    EXPECT_EQ(agent->transform().position(), (V3{0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(agent->AgentPos(), (V3{0.0f, 0.0f, 0.0f}));
    // Loading a null map is allowed and takes the agent out of service: the order that follows
    // leaves it in STANDBY.
    agent->LoadLevel(nullptr);
    EXPECT_FALSE(agent->Ready());
    agent->InitiateMove({5, 0, 5}, true);
    EXPECT_EQ(agent->State(), PathState::STANDBY);
}

TEST_F(AgentTest, AOneSquareStepIsAStraightWalkOfSevenPointsThatEndsTheWalk) {
    BaseAgent* agent = MakeAgent(1, {0, 0, 0});
    agent->LoadLevel(map);
    agent->InitiateMove({1, 0, 0}, true);
    EXPECT_EQ(agent->EffectiveDestination(), (V3{1, 0, 0}));
    // A single step has no inner node, so the five samples per inner node used on longer routes
    // would leave just its two ends; it gets seven points instead.
    ASSERT_EQ(agent->CurvePoints().size(), 7u);
    EXPECT_EQ(agent->State(), PathState::MOVING);
    EXPECT_NEAR(agent->GetDistanceRemaining(), 1.0f, 1e-5f);
    world.StepUntil([&] { return agent->State() == PathState::CANCEL; }, 120);
    EXPECT_EQ(agent->transform().position(), (V3{1, 0, 0}));
}

TEST_F(AgentTest, ADestinationBeyondTheGoalNodeEndsHalfASquarePastIt) {
    BaseAgent* agent = MakeAgent(1, {0, 0, 0});
    agent->LoadLevel(map);
    agent->InitiateMove({18.0f, 0.0f, 0.0f}, false); // node (32, 16) is at x = 16
    EXPECT_NEAR(agent->EffectiveDestination().x, 16.5f, 1e-5f);
    EXPECT_EQ(agent->State(), PathState::STANDBY);
    // From x = 0 to x = 16 the route has 17 nodes, 15 of them inner, so 75 samples plus the two
    // ends make 77 points.
    EXPECT_EQ(agent->CurvePoints().size(), 5u * 15u + 2u) << "five samples per inner node";
}

TEST_F(AgentTest, AFastAgentStillVisitsEveryPointOneAFrame) {
    BaseAgent* agent = MakeAgent(1, {0, 0, 0}, 1000.0f);
    agent->LoadLevel(map);
    agent->InitiateMove({1, 0, 0}, true);
    int frames = 0;
    // The frame cap turns an agent that never arrives into a failed check instead of an endless
    // loop.
    while (agent->State() == PathState::MOVING && frames < 20) {
        world.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 7) << "seven points, one a frame";
}

TEST_F(AgentTest, PauseHoldsTheAgentAndResumeGoesOnAlongTheSameCurve) {
    // The low speed keeps the agent partway along its curve after 30 steps, so the pause
    // interrupts a walk that is still going.
    BaseAgent* agent = MakeAgent(1, {0, 0, 0}, 0.5f);
    agent->LoadLevel(map);
    agent->InitiateMove({1, 0, 0}, true);
    world.Step(30);
    agent->Pause();
    const V3 held = agent->transform().position();
    world.Step(30);
    EXPECT_EQ(agent->transform().position(), held);
    agent->Resume();
    EXPECT_EQ(agent->State(), PathState::MOVING);
    world.StepUntil([&] { return agent->State() == PathState::CANCEL; }, 600);
    EXPECT_EQ(agent->transform().position(), (V3{1, 0, 0}));
}

// Without smoothing the body turns in one frame, by whole degrees, to face
// the next point.
TEST_F(AgentTest, AnUnsmoothedTurnFacesTheWayAtOnce) {
    BaseAgent* agent = MakeAgent(1, {0, 0, 0}, 1.0f);
    agent->smooth = false;
    agent->LoadLevel(map);
    agent->InitiateMove({0, 0, 1}, true);
    world.Step(20);
    const V3 facing = agent->transform().forward();
    // The absolute value accepts either direction along z; only the axis is checked here.
    EXPECT_NEAR(std::abs(facing.z), 1.0f, 1e-3f);
    EXPECT_EQ(agent->angle(), 0.0f);
    EXPECT_NEAR(Length(facing), 1.0f, 1e-4f);
}

} // namespace
