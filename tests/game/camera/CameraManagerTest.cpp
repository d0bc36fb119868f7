/*
 * Drives a CameraManager frame by frame through its opening zoom, quarter turns, zoom steps, pitch
 * changes and glides. A test opens a new CameraRig, or calls DelayStart() when the opening itself
 * is being checked, makes a request and steps until the camera rests. The current status decides
 * what becomes of a request: turns are dropped while a zoom runs, a pitch change waits behind the
 * opening, a turn or a glide, and a glide takes over from what is running. Turns and pitch changes
 * are judged by the board point under the screen's centre, which has to stay put.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/camera/CameraManager.h"
#include "tests/game/camera/CameraRig.h"

using namespace Marrowick::Wildmere;
using namespace Marrowick::Wildmere::testing;
using Status = CameraManager::EStatus;

namespace {

// Default slack in world units, for points that carry rounding from ray casts and repeated turns.
// Several checks of camera positions pass 1e-5 or 1e-6 instead.
constexpr float kPositionTolerance = 1e-3f;

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance = kPositionTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// The board point under the screen's centre (fails the test when there is none).
engine::Vector3 BoardPointAtCentre(const CameraRig& rig) {
    engine::RaycastHit hit;
    const engine::Vector3 centre(160.0f, 120.0f, 0.0f);
    // The mask limits the ray to the board's layer, so objects standing on the board do not block
    // it. EXPECT is used because ASSERT returns without a value and cannot stand in this function;
    // after a miss the caller gets the default hit's point.
    EXPECT_TRUE(engine::Physics::Raycast(rig.camera->ScreenPointToRay(centre), hit, 100.0f,
                                         engine::LayerMask::GetMask({"Grid"})));
    return hit.point;
}

// The rig is left unopened here, so that each test can adjust the scene and choose how to start
// the camera.
struct CameraManagerTest : ::testing::Test {
    CameraRig rig;
    CameraManager& manager() { return *rig.manager; }
};

// --- Opening zoom ---

TEST_F(CameraManagerTest, DelayStartPreparesTheBoardAndRunsTheOpeningZoom) {
    // Both edges start on the wrong layer for quarter 0, so the checks below pass only if
    // DelayStart() sets the layers itself: edges 0 and 1 take part in ray casts, 2 and 3 do not.
    rig.edges[0]->layer = engine::LayerMask::kIgnoreRaycast;
    rig.edges[3]->layer = engine::LayerMask::kDefault;
    manager().DelayStart();

    EXPECT_EQ(CameraManager::instance(), rig.manager);
    EXPECT_EQ(manager().st(), Status::ZoomingIntro);
    EXPECT_TRUE(rig.camera->orthographic);
    // Directly after the call the size is already the zoomed-out one; the values starting at
    // zoomInit appear once frames are stepped.
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, manager().cameraZoomLevel[0]);
    EXPECT_EQ(rig.edges[0]->layer, engine::LayerMask::kDefault);
    EXPECT_EQ(rig.edges[1]->layer, engine::LayerMask::kDefault);
    EXPECT_EQ(rig.edges[2]->layer, engine::LayerMask::kIgnoreRaycast);
    EXPECT_EQ(rig.edges[3]->layer, engine::LayerMask::kIgnoreRaycast);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Error, can't find floor"), 0u);

    // zoomInitSpeed 4: half-way after 1/8 s, where the smoothstep is at its middle.
    rig.world.Step(7);
    // During the opening the zoom level serves as progress from 0 to 1. It is read back from the
    // manager, so the expected size does not depend on the exact length of a frame.
    const float p = manager().currentZoomLevel();
    // The smoothstep curve: a progress of 0.5 gives 0.75 - 0.25 = 0.5, and the slope is zero at
    // both ends, so the zoom starts and stops gently.
    const float s = 3 * p * p - 2 * p * p * p;
    EXPECT_NEAR(rig.camera->orthographicSize, manager().zoomInit + (manager().cameraZoomLevel[0] - manager().zoomInit) * s,
                1e-4f);
    EXPECT_GT(rig.camera->orthographicSize, manager().cameraZoomLevel[0]);
    EXPECT_LT(rig.camera->orthographicSize, manager().zoomInit);

    ASSERT_TRUE(rig.Settle());
    EXPECT_FLOAT_EQ(manager().currentZoomLevel(), 1.0f);
    EXPECT_FLOAT_EQ(rig.camera->orthographicSize, manager().cameraZoomLevel[0]);
    EXPECT_EQ(manager().rotation(), 0);
}

TEST_F(CameraManagerTest, OpeningWithoutFloorLogsAndStillZooms) {
    // Moves the board far from the camera's centre ray. The missing floor must be logged once but
    // must not stop the opening.
    rig.board->transform().setPosition({500.0f, 0.0f, 500.0f});
    manager().DelayStart();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Error, can't find floor"), 1u);
    EXPECT_EQ(manager().st(), Status::ZoomingIntro);
    ASSERT_TRUE(rig.Settle());
    EXPECT_FLOAT_EQ(manager().currentZoomLevel(), 1.0f);
}

TEST_F(CameraManagerTest, DuringTheOpeningTurnsAreDroppedAndAPitchChangeWaits) {
    manager().DelayStart();
    rig.world.Step(2);
    manager().TurnClockSide();
    manager().RotationEdit();
    EXPECT_EQ(manager().st(), Status::ZoomingIntro);
    EXPECT_EQ(manager().rotation(), 0);

    // Stepping stops at the first frame with another status, so the pitch change has to follow the
    // opening directly, with no Waiting frame between them.
    ASSERT_TRUE(rig.world.StepUntil([&] { return manager().st() != Status::ZoomingIntro; }));
    EXPECT_EQ(manager().st(), Status::RotatingX);
    ASSERT_TRUE(rig.Settle());
    EXPECT_NEAR(rig.pitch(), manager().cameraOrientationX_Edit, kAngleTolerance);
    // An unchanged yaw at the end shows that the turn was dropped for good and not queued like the
    // pitch change.
    EXPECT_NEAR(rig.yaw(), 0.0f, kAngleTolerance);
}

// --- Quarter turns ---

struct TurnCase {
    std::string name;
    std::vector<bool> reverses; // one entry per turn: true turns the other way than clockwise
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

struct QuarterTurnTest : ::testing::TestWithParam<TurnCase> {
    CameraRig rig;
};

TEST_P(QuarterTurnTest, EachTurnEndsOnAnExactQuarterAboutTheCentrePoint) {
    ASSERT_TRUE(rig.Open());
    CameraManager& manager = *rig.manager;
    const engine::Vector3 startPosition = rig.cameraTransform().position();
    // Measured once before the first turn and compared after each one, so a drift that builds up
    // over a sequence is caught too.
    const engine::Vector3 pivot = BoardPointAtCentre(rig);
    int expected = 0;
    for (bool reverse : GetParam().reverses) {
        if (reverse) manager.TurnUnClockSide();
        else manager.TurnClockSide();
        ASSERT_EQ(manager.st(), Status::Turning);
        ASSERT_TRUE(rig.Settle());
        // Adding 3 modulo 4 is one step back without a negative value: 0 goes to 3, and 3 goes to
        // 2.
        expected = (expected + (reverse ? 3 : 1)) % 4;
        SCOPED_TRACE("after turning to quarter " + std::to_string(expected));

        EXPECT_EQ(manager.rotation(), expected);
        // Compared as an angle and not by plain difference, because a yaw just below 360 degrees
        // is close to 0.
        EXPECT_LE(AngleBetween(rig.yaw(), 90.0f * static_cast<float>(expected)), kAngleTolerance);
        EXPECT_NEAR(rig.pitch(), CameraRig::kPlayPitch, kAngleTolerance);
        ExpectNear(BoardPointAtCentre(rig), pivot);
        for (int e = 0; e < 4; ++e) {
            // Two neighbouring edges take part in ray casts at each quarter, and the index wraps:
            // at quarter 3 they are edges 3 and 0.
            const bool inRayCasts = e == expected || e == (expected + 1) % 4;
            EXPECT_EQ(rig.edges[static_cast<std::size_t>(e)]->layer,
                      inRayCasts ? engine::LayerMask::kDefault : engine::LayerMask::kIgnoreRaycast)
                << "edge " << e;
        }
    }
    // The camera circles the pivot, so its position can be compared with the start only when the
    // sequence ends on quarter 0.
    if (expected == 0) ExpectNear(rig.cameraTransform().position(), startPosition);
}

// Forty clockwise turns make ten full circles, so a small error per turn would add up and show in
// the final position. The mixed sequence has four clockwise turns and five the other way and so
// ends on quarter 3. The names become parts of test names, where GoogleTest accepts no spaces.
INSTANTIATE_TEST_SUITE_P(
    Sequences, QuarterTurnTest,
    ::testing::Values(TurnCase{"FourClockwise", {false, false, false, false}},
                      TurnCase{"FourTheOtherWay", {true, true, true, true}},
                      TurnCase{"ClockwiseThenBack", {false, true}},
                      TurnCase{"BackThenClockwise", {true, false}},
                      TurnCase{"Mixed", {true, true, false, true, false, false, false, true, true}},
                      TurnCase{"FortyClockwise", std::vector<bool>(40, false)}),
    [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST_F(CameraManagerTest, TurnsAreRefusedOffTheBoardAndWhileBusy) {
    ASSERT_TRUE(rig.Open());
    manager().ZoomIn();
    // Asked for while the zoom is running: the turn is dropped and the zoom carries on.
    manager().TurnClockSide();
    EXPECT_EQ(manager().st(), Status::Zooming);
    EXPECT_EQ(manager().rotation(), 0);
    ASSERT_TRUE(rig.Settle());

    // Without a board under the screen's centre there is no point to turn about, so the request
    // logs an error and leaves the status and the quarter as they were.
    rig.board->transform().setPosition({500.0f, 0.0f, 500.0f});
    manager().TurnUnClockSide();
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Error, can't find floor"), 1u);
    EXPECT_EQ(manager().st(), Status::Waiting);
    EXPECT_EQ(manager().rotation(), 0);
    EXPECT_EQ(rig.edges[2]->layer, engine::LayerMask::kIgnoreRaycast);
}

TEST_F(CameraManagerTest, WithoutAMainCameraTurnsAreRefusedAndNoFloorIsSeen) {
    ASSERT_TRUE(rig.Open());
    EXPECT_TRUE(manager().IsFloorNextToCenter());
    // The main camera is found by its tag. Removing the tag takes effect on the very next call, so
    // the manager looks the camera up again and does not rely on the one it found earlier.
    rig.cameraObject->tag = "Untagged";
    EXPECT_FALSE(manager().IsFloorNextToCenter());
    manager().TurnClockSide();
    EXPECT_EQ(manager().st(), Status::Waiting);
    // With no camera the turn is refused before a floor is looked for, so the floor error must not
    // appear.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Error, can't find floor"), 0u);
}

TEST_F(CameraManagerTest, FloorNextToCentreFollowsTheCamera) {
    ASSERT_TRUE(rig.Open());
    EXPECT_TRUE(manager().IsFloorNextToCenter());
    // Shifts the point under the screen's centre 30 units sideways, which is off the board.
    rig.cameraTransform().setPosition(rig.cameraTransform().position() + engine::Vector3(30.0f, 0.0f, 0.0f));
    EXPECT_FALSE(manager().IsFloorNextToCenter());
}

// --- Zoom ---

enum class ZoomOp { In, Out };

// The three lists run in parallel: the test walks them with the index of ops, so zoomAfter and
// accepted need an entry for each op.
struct ZoomCase {
    std::string name;
    float zoomSpeed;
    std::vector<ZoomOp> ops;
    std::vector<float> zoomAfter; // the zoom position after each op has run
    std::vector<bool> accepted;   // whether each op started a step
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

struct ZoomLimitTest : ::testing::TestWithParam<ZoomCase> {
    CameraRig rig;
};

TEST_P(ZoomLimitTest, StepsStayWithinTheZoomLevels) {
    const ZoomCase& c = GetParam();
    CameraManager& manager = *rig.manager;
    manager.zoomSpeed = c.zoomSpeed;
    ASSERT_TRUE(rig.Open());
    const engine::Vector3 position = rig.cameraTransform().position();
    for (std::size_t i = 0; i < c.ops.size(); ++i) {
        SCOPED_TRACE("op " + std::to_string(i));
        if (c.ops[i] == ZoomOp::In) manager.ZoomIn();
        else manager.ZoomOut();
        // A step at the limit is refused outright: the status stays at Waiting, and no zoom of
        // zero length is started.
        EXPECT_EQ(manager.st(), c.accepted[i] ? Status::Zooming : Status::Waiting);
        ASSERT_TRUE(rig.Settle());
        EXPECT_NEAR(manager.currentZoomLevel(), c.zoomAfter[i], 1e-5f);
        // The size is linear in the zoom position, from cameraZoomLevel[1] at 0 to
        // cameraZoomLevel[0] at 1. With levels of 10 and 4, position 0.5 gives 4 + 6 x 0.5 = 7.
        const float size = manager.cameraZoomLevel[1] +
                           (manager.cameraZoomLevel[0] - manager.cameraZoomLevel[1]) * c.zoomAfter[i];
        EXPECT_NEAR(rig.camera->orthographicSize, size, 1e-4f);
        // Zooming changes the size of the view and must leave the camera where it is.
        ExpectNear(rig.cameraTransform().position(), position, 1e-6f);
    }
}

// Steps are cut off at 0 and 1, and the next step counts from there. With 0.4 the way in is 0.6,
// 0.2 and then 0 instead of -0.2, and the way out is 0.4, 0.8 and then 1 instead of 1.2. A speed
// of 2 covers the whole range in one step.
INSTANTIATE_TEST_SUITE_P(
    Steps, ZoomLimitTest,
    ::testing::Values(ZoomCase{"InGoesStraightToZoomedIn", 2.0f, {ZoomOp::In}, {0.0f}, {true}},
                      ZoomCase{"OutGoesStraightBack", 2.0f, {ZoomOp::In, ZoomOp::Out}, {0.0f, 1.0f}, {true, true}},
                      ZoomCase{"InAtZeroDoesNothing", 2.0f, {ZoomOp::In, ZoomOp::In}, {0.0f, 0.0f}, {true, false}},
                      ZoomCase{"OutAtOneDoesNothing", 2.0f, {ZoomOp::Out}, {1.0f}, {false}},
                      ZoomCase{"HalfSteps", 0.5f, {ZoomOp::In, ZoomOp::In, ZoomOp::In, ZoomOp::Out},
                               {0.5f, 0.0f, 0.0f, 0.5f}, {true, true, false, true}},
                      ZoomCase{"UnevenStepsStopAtTheEnds", 0.4f,
                               {ZoomOp::In, ZoomOp::In, ZoomOp::In, ZoomOp::Out, ZoomOp::Out, ZoomOp::Out},
                               {0.6f, 0.2f, 0.0f, 0.4f, 0.8f, 1.0f}, {true, true, true, true, true, true}}),
    [](const ::testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

TEST_F(CameraManagerTest, ZoomingInMovesTheListenerTowardsTheBoard) {
    engine::SceneObject* listener = engine::SceneObject::Create("Listener");
    manager().audioListener = listener;
    ASSERT_TRUE(rig.Open());
    manager().ZoomIn();
    ASSERT_TRUE(rig.Settle());
    // From the camera by (camera - board centre) x (0 - 1): onto the board's centre.
    ExpectNear(listener->transform().position(), {0.0f, 0.0f, 0.0f});
}

TEST_F(CameraManagerTest, AZoomRequestDuringAStepRestartsFromTheCurrentPosition) {
    manager().zoomSpeed = 0.5f;
    ASSERT_TRUE(rig.Open());
    manager().ZoomIn();
    // Three frames leave the step from 1.0 to 0.5 unfinished; the assertions below make sure of
    // it, as the test would prove nothing otherwise.
    rig.world.Step(3);
    const float midway = manager().currentZoomLevel();
    ASSERT_GT(midway, 0.5f);
    ASSERT_LT(midway, 1.0f);
    manager().ZoomOut();
    EXPECT_EQ(manager().st(), Status::Zooming);
    ASSERT_TRUE(rig.Settle());
    // From a position between 0.5 and 1, half a step out would pass 1, so the zoom ends exactly on
    // the limit.
    EXPECT_FLOAT_EQ(manager().currentZoomLevel(), 1.0f);
}

// --- Pitch ---

TEST_F(CameraManagerTest, PitchChangeKeepsTheCentrePointInView) {
    ASSERT_TRUE(rig.Open());
    // Tilting alone would swing the view off this point, so the camera has to move along with its
    // pitch to keep it centred, on the way there and on the way back.
    const engine::Vector3 pivot = BoardPointAtCentre(rig);
    manager().RotationEdit();
    EXPECT_EQ(manager().st(), Status::RotatingX);
    ASSERT_TRUE(rig.Settle());
    EXPECT_NEAR(rig.pitch(), manager().cameraOrientationX_Edit, kAngleTolerance);
    ExpectNear(BoardPointAtCentre(rig), pivot);

    manager().RotationPlay();
    ASSERT_TRUE(rig.Settle());
    EXPECT_NEAR(rig.pitch(), manager().cameraOrientationX_Play, kAngleTolerance);
    ExpectNear(BoardPointAtCentre(rig), pivot);
}

TEST_F(CameraManagerTest, PitchChangeToTheCurrentPitchEndsAtOnce) {
    ASSERT_TRUE(rig.Open());
    const engine::Vector3 position = rig.cameraTransform().position();
    const engine::Quaternion rotation = rig.cameraTransform().rotation();
    // The rig opens at the play pitch already, so this request has no angle to cover and must end
    // within one frame without disturbing the pose.
    manager().RotationPlay();
    rig.world.Step(1);
    EXPECT_EQ(manager().st(), Status::Waiting);
    ExpectNear(rig.cameraTransform().position(), position, 1e-5f);
    // The dot product of two unit quaternions is 1 when they are equal, so one number compares the
    // whole rotation.
    EXPECT_NEAR(glm::dot(rig.cameraTransform().rotation(), rotation), 1.0f, 1e-6f);
}

TEST_F(CameraManagerTest, ARepeatedPitchRequestDoesNotOvershoot) {
    ASSERT_TRUE(rig.Open());
    manager().RotationEdit();
    rig.world.Step(10);
    // Sent part-way through the first change. The second request must cover just the angle that is
    // left; adding the full angle again would carry the pitch past its target.
    manager().RotationEdit();
    ASSERT_TRUE(rig.Settle());
    EXPECT_NEAR(rig.pitch(), manager().cameraOrientationX_Edit, kAngleTolerance);
}

TEST_F(CameraManagerTest, APitchRequestDuringATurnWaitsAndLeavesTheTurnsPivot) {
    // Something standing on the board's centre: the pitch request's ray meets
    // it, not the board, so its pivot differs from the turn's.
    engine::SceneObject* box = engine::SceneObject::Create("Animal");
    box->transform().setPosition({0.0f, 2.0f, 0.0f});
    // Four units high and placed at height 2, the box reaches from the board up to 4 and covers
    // the board's centre.
    box->AddComponent<engine::BoxCollider>()->setSize({2.0f, 4.0f, 2.0f});
    ASSERT_TRUE(rig.Open());
    // This helper's ray meets only the board's layer, so it still returns the point on the board
    // beneath the box.
    const engine::Vector3 pivot = BoardPointAtCentre(rig);

    manager().TurnClockSide();
    rig.world.Step(10);
    manager().RotationEdit();
    EXPECT_EQ(manager().st(), Status::Turning);
    ASSERT_TRUE(rig.world.StepUntil([&] { return manager().st() != Status::Turning; }));
    EXPECT_EQ(manager().st(), Status::RotatingX);
    EXPECT_LE(AngleBetween(rig.yaw(), 90.0f), kAngleTolerance);
    // If the waiting request had replaced the pivot at once, the rest of the turn would have run
    // about a point on the box and this board point would have moved.
    ExpectNear(BoardPointAtCentre(rig), pivot);

    ASSERT_TRUE(rig.Settle());
    // The pitch change pivots on the box and not on the board, so just the angles are checked from
    // here on.
    EXPECT_NEAR(rig.pitch(), manager().cameraOrientationX_Edit, kAngleTolerance);
    EXPECT_LE(AngleBetween(rig.yaw(), 90.0f), kAngleTolerance);
}

// --- Glides ---

TEST_F(CameraManagerTest, AGlideReachesItsPointAndReplacesAZoom) {
    ASSERT_TRUE(rig.Open());
    manager().ZoomIn();
    rig.world.Step(2);
    const engine::Vector3 target = rig.cameraTransform().position() + engine::Vector3(3.0f, 0.0f, -2.0f);
    manager().MoveToEdge(target);
    EXPECT_EQ(manager().st(), Status::MoveToEdge);
    // The glide is still under way after six frames, so it takes time and does not jump to its
    // target.
    rig.world.Step(6);
    EXPECT_EQ(manager().st(), Status::MoveToEdge);
    ASSERT_TRUE(rig.Settle(20));
    ExpectNear(rig.cameraTransform().position(), target, 1e-5f);
}

TEST_F(CameraManagerTest, AGlideFinishesAnInterruptedTurnAndKeepsTheQueuedPitch) {
    ASSERT_TRUE(rig.Open());
    manager().TurnClockSide();
    rig.world.Step(10);
    manager().RotationEdit();
    const engine::Vector3 target(1.0f, 20.0f, -30.0f);
    // The turn is completed within this call: no frame is stepped before the yaw is found at 90
    // degrees. The camera therefore never glides at an angle between quarters, and its yaw agrees
    // with rotation().
    manager().MoveToEdge(target);
    EXPECT_LE(AngleBetween(rig.yaw(), 90.0f), kAngleTolerance);
    EXPECT_EQ(manager().rotation(), 1);

    ASSERT_TRUE(rig.world.StepUntil([&] { return manager().st() != Status::MoveToEdge; }));
    // Checked in the frame where the glide gives way to the waiting pitch change, before that
    // change moves the camera about its own pivot.
    ExpectNear(rig.cameraTransform().position(), target, 1e-5f);
    EXPECT_EQ(manager().st(), Status::RotatingX);
    ASSERT_TRUE(rig.Settle());
    EXPECT_NEAR(rig.pitch(), manager().cameraOrientationX_Edit, kAngleTolerance);
    EXPECT_LE(AngleBetween(rig.yaw(), 90.0f), kAngleTolerance);
}

TEST_F(CameraManagerTest, AGlideReplacesARunningPitchChangeWhereItIs) {
    ASSERT_TRUE(rig.Open());
    manager().RotationEdit();
    rig.world.Step(5);
    const float midway = rig.pitch();
    // The pitch has to be clearly short of its end here, or a change left half-way could not be
    // told from one that was completed.
    ASSERT_GT(std::abs(midway - manager().cameraOrientationX_Edit), 1.0f);
    const engine::Vector3 target = rig.cameraTransform().position() + engine::Vector3(2.0f, 0.0f, 1.0f);
    manager().MoveToEdge(target);
    EXPECT_NEAR(rig.pitch(), midway, kAngleTolerance);
    ASSERT_TRUE(rig.Settle());
    // Unlike a turn, a replaced pitch change is neither completed nor resumed: the camera keeps
    // the half-way pitch after the glide.
    EXPECT_NEAR(rig.pitch(), midway, kAngleTolerance);
    ExpectNear(rig.cameraTransform().position(), target, 1e-5f);
}

TEST_F(CameraManagerTest, NextStatusStartsTheQueuedMovementOnce) {
    ASSERT_TRUE(rig.Open());
    // A glide to the present position keeps the manager busy without moving the camera, so the
    // pitch request that follows has to wait.
    manager().MoveToEdge(rig.cameraTransform().position());
    manager().RotationEdit();
    // Called by hand with no frame in between, which tests the hand-over alone. The first call
    // takes the waiting request out of the queue; the second finds nothing and falls back to
    // Waiting.
    manager().NextStatus();
    EXPECT_EQ(manager().st(), Status::RotatingX);
    manager().NextStatus();
    EXPECT_EQ(manager().st(), Status::Waiting);
}

} // namespace
